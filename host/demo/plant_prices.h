#pragma once

#include <QDate>

namespace zemor::db {
class Connection;
}

namespace zemor::host::demo {

// The companies' price lists of the plant's products: a list from three
// months before `endDate`, and a revision of the prime cuts two days before
// it, so that a week's report takes the price in force on its last day.
void insertPrices(db::Connection& connection, const QDate& endDate);

}  // namespace zemor::host::demo
