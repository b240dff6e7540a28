/*
 * Keeps a combo box and a query in step, with entry i standing for query row i. Opening or closing
 * the query runs fill, which rebuilds the entries and then looks for wantedKey_ again. That key
 * outlives an empty list, so a key set before the query opens is chosen once its row arrives.
 */
#include "zemor/forms/query_combo_box.h"

#include <QSignalBlocker>

#include "zemor/db/query.h"

namespace zemor::forms {

QueryComboBox::QueryComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(false);
    // Qt emits activated only for the user's choice, so setKeyValue and fill do not cause closeUp.
    connect(this, &QComboBox::activated, this, [this](int) { emit closeUp(); });
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) { followCurrentRow(index); });
}

void QueryComboBox::setQuery(db::Query* query, const QString& keyField, const QString& listField)
{
    if (query_ != nullptr) disconnect(query_, nullptr, this, nullptr);
    query_ = query;
    keyField_ = keyField;
    listField_ = listField;
    if (query_ != nullptr) {
        connect(query_, &db::Query::opened, this, &QueryComboBox::fill);
        connect(query_, &db::Query::closed, this, &QueryComboBox::fill);
    }
    fill();
}

QVariant QueryComboBox::keyValue() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void QueryComboBox::setKeyValue(const QVariant& key)
{
    wantedKey_ = key;
    // Keys arrive as int or as 64-bit integers depending on the engine.
    int found = -1;
    for (int i = 0; i < count() && found < 0 && !key.isNull(); ++i)
        if (itemData(i) == key) found = i;
    setCurrentIndex(found);
}

void QueryComboBox::fill()
{
    {
        // Filling an empty combo box selects its first entry; unblocked, that would overwrite
        // wantedKey_ and move the query.
        const QSignalBlocker quiet(this);
        clear();
        if (query_ != nullptr && query_->isOpen()) {
            const int key = query_->fieldIndex(keyField_);
            const int list = query_->fieldIndex(listField_);
            for (int row = 0; row < query_->rowCount(); ++row)
                addItem(query_->valueAt(row, list).toString(), query_->valueAt(row, key));
        }
    }
    setKeyValue(wantedKey_);
    // Called directly because no change is signalled when the wanted key is in the first row,
    // already selected while signals were blocked.
    followCurrentRow(currentIndex());
}

void QueryComboBox::followCurrentRow(int index)
{
    if (index >= 0) wantedKey_ = itemData(index);
    if (query_ != nullptr && query_->isOpen() && index >= 0 && index < query_->rowCount()) query_->setRecNo(index);
}

}  // namespace zemor::forms
