#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace zemor::report {

// What the fill needs of a data source. The fill asks for the row count each
// time a (sub-)report starts to walk the source, so a source that is re-opened
// between two prints is read afresh. Field names match without regard to case.
class DataPipeline {
public:
    virtual ~DataPipeline() = default;

    virtual QStringList fieldNames() const = 0;
    virtual int rowCount() const = 0;
    virtual QVariant value(int row, const QString& field) const = 0;
    // The fill moves the source to the row it is printing before any event
    // fires, so that handlers reading the source see that row.
    virtual void setCurrentRow(int row) { (void)row; }
};

// Rows held in memory; for tests, samples and small lists.
class MemoryPipeline : public DataPipeline {
public:
    explicit MemoryPipeline(QStringList fields = {});

    void setFields(const QStringList& fields);
    void clear();
    void addRow(const QVariantList& values);  // in field order; throws std::invalid_argument on a count mismatch

    QStringList fieldNames() const override { return fields_; }
    int rowCount() const override { return static_cast<int>(rows_.size()); }
    QVariant value(int row, const QString& field) const override;  // throws std::out_of_range
    void setCurrentRow(int row) override { current_ = row; }

    int currentRow() const { return current_; }
    QVariant current(const QString& field) const { return value(current_, field); }

private:
    QStringList fields_;
    QHash<QString, int> index_;  // upper-cased name -> column
    std::vector<QVariantList> rows_;
    int current_ = -1;
};

}  // namespace zemor::report
