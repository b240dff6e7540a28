#pragma once

namespace zemor::db {

class Connection;

// A transaction written by hand, as a guard: begins on construction, commits
// on commit(), rolls back when it goes out of scope uncommitted. The rollback
// of a guard left by an exception never throws: the engine may already have
// ended the transaction (a full disk, a dying server), and the exception in
// flight is the one that says what went wrong.
//
// A guard opened while another guard holds the same connection joins the
// outer transaction: its commit and rollback are the outer guard's business.
class Transaction {
public:
    explicit Transaction(Connection& connection);  // throws DbError when BEGIN fails
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();  // throws DbError; the guard then rolls back on leaving scope

private:
    Connection& connection_;
    bool outer_ = false;
    bool done_ = false;
};

}  // namespace zemor::db
