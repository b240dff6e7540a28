/*
 * Shows a fixed set of columns over whatever rows the query holds. The table in colunas ties each
 * column to a field name, and data looks that field up in the query for each cell, so the order of
 * fields in the SELECT does not matter. Opening and closing the query reset the model, which then
 * takes its row count from the query again.
 */
#include "inconsistencia_model.h"

#include <QDateTime>

#include "zemor/db/query.h"
#include "zemor/app/format_settings.h"

namespace zemor::forms {

namespace {

// The short date, and the time when it is not midnight.
QString textoDataHora(const QDateTime& valor)
{
    QString texto = valor.date().toString(app::formatSettings().shortDateFormat);
    if (valor.time() != QTime(0, 0)) texto += valor.time().toString(QStringLiteral(" hh:mm:ss"));
    return texto;
}

}  // namespace

const std::vector<InconsistenciaModel::Coluna>& InconsistenciaModel::colunas()
{
    // Built on the first call and shared afterwards. The position in this list is the column
    // number in the grid, so moving an entry moves the column.
    static const std::vector<Coluna> c = {
        {QStringLiteral("Empresa"), QStringLiteral("CODIGO_EMPRESA"), 76},
        {QStringLiteral("Data"), QStringLiteral("DATA"), 74},
        {QStringLiteral("Chave"), QStringLiteral("CHAVE"), 69},
        {QStringLiteral("Espécie"), QStringLiteral("ESPECIE"), 126},
        {QStringLiteral("Documento"), QStringLiteral("DOCUMENTO"), 146},
        {QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 0},
    };
    return c;
}

InconsistenciaModel::InconsistenciaModel(db::Query* query, QObject* parent) : QAbstractTableModel(parent), query_(query)
{
    auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(query, &db::Query::opened, this, reset);
    connect(query, &db::Query::closed, this, reset);
}

int InconsistenciaModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !query_ || !query_->isOpen()) return 0;
    return query_->rowCount();
}

int InconsistenciaModel::columnCount(const QModelIndex& parent) const
{
    // The columns exist even while the query is closed, which lets the form set their widths
    // before opening it.
    return parent.isValid() ? 0 : static_cast<int>(colunas().size());
}

QVariant InconsistenciaModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !query_ || !query_->isOpen()) return {};
    const QString& campo = colunas()[static_cast<size_t>(index.column())].campo;
    const int coluna = query_->fieldIndex(campo);
    // A field the query does not have leaves its cells empty.
    if (coluna < 0) return {};
    const QVariant valor = query_->valueAt(index.row(), coluna);
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the cell's text, so a long description can be read when its column is
    // too narrow.
    case Qt::ToolTipRole:
        if (valor.isNull()) return QString();
        if (valor.typeId() == QMetaType::QDateTime) return textoDataHora(valor.toDateTime());
        if (valor.typeId() == QMetaType::QDate) return valor.toDate().toString(app::formatSettings().shortDateFormat);
        return valor.toString();
    case Qt::TextAlignmentRole:
        // The side is chosen by the value's own type, cell by cell: integers and doubles go right,
        // everything else left.
        if (valor.typeId() == QMetaType::LongLong || valor.typeId() == QMetaType::Double ||
            valor.typeId() == QMetaType::Int)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant InconsistenciaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column titles are given; row headers get nothing.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return colunas()[static_cast<size_t>(section)].titulo;
    if (role == Qt::TextAlignmentRole) return QVariant(Qt::AlignCenter);
    return {};
}

}  // namespace zemor::forms
