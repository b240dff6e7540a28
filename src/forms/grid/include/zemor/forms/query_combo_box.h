#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

namespace zemor::db {
class Query;
}

namespace zemor::forms {

// A drop-down list over a query's rows: it shows one field and is keyed by
// another. It follows the query: filled again whenever the query opens (the
// chosen key kept when the new rows still have it), emptied when it closes.
// The chosen entry is the query's current row.
class QueryComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit QueryComboBox(QWidget* parent = nullptr);

    void setQuery(db::Query* query, const QString& keyField, const QString& listField);
    db::Query* query() const { return query_; }

    // The key of the chosen entry; null when none is chosen.
    QVariant keyValue() const;
    // Chooses the entry with this key; a key no row has leaves none chosen.
    void setKeyValue(const QVariant& key);

signals:
    // The user chose an entry, from the list or with the keys.
    void closeUp();

private:
    void fill();
    void followCurrentRow(int index);

    db::Query* query_ = nullptr;
    QString keyField_;
    QString listField_;
    QVariant wantedKey_;
};

}  // namespace zemor::forms
