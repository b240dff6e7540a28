/*
 * Answers small questions about companies, server time and session rows, and fills the table
 * zemor.clausula_in with values grouped under a key. Each routine opens its own query on the
 * module's database and keeps no state between calls. Values are bound as parameters, while table
 * and column names are put into the SQL text. The inserting routines add to a key without clearing
 * it, so a caller that wants a fresh list calls LimpaClausulaIn first.
 */
#include "zemor/data/rotinas_banco.h"

#include <QStringList>

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "zemor/db/query.h"

namespace zemor::data {

namespace {

enum class ColunaClausulaIn { Numero, Data, Caracter, Nenhuma };

ColunaClausulaIn colunaPara(const QVariant& valor)
{
    // The exact stored type decides; nothing is converted to fit. The 64-bit
    // kinds are what the engine returns for integer columns.
    switch (valor.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar: return ColunaClausulaIn::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime: return ColunaClausulaIn::Data;
    case QMetaType::QString: return ColunaClausulaIn::Caracter;
    // An invalid variant ends here, but a null QString inside a variant keeps its type and counts
    // as text.
    default: return ColunaClausulaIn::Nenhuma;
    }
}

}  // namespace

QString NomeEmpresa(double codigoEmpresa)
{
    // Zero and negative codes stand for all companies and need no query.
    if (codigoEmpresa <= 0) return QStringLiteral("<Todas>");

    db::Query q(db::moduleDatabaseName());
    q.setSql(QStringLiteral("select RAZAO_SOCIAL NOME from ZEMOR_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.bindNumber(QStringLiteral("empresa"), codigoEmpresa);
    q.open();
    // An unknown company gives a null string, distinct from "<Todas>".
    if (q.isEmpty()) return {};
    // The loop below turns "ação" into "AçãO": a, code 97, less 32 is 65, which is A.
    QString nome = q.value(QStringLiteral("NOME")).toString();
    // Only a to z: accented letters keep their case.
    for (QChar& c : nome)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return nome;
}

QVariant EmpresaAtual()
{
    db::Query q(db::moduleDatabaseName());
    q.setSql(QStringLiteral("select zemor_get_empresa() EMPRESA from dual"));
    q.open();
    const QVariant empresa = q.isEmpty() ? QVariant() : q.value(QStringLiteral("EMPRESA"));
    // No row or a NULL gives 0, so the result holds an int in every case.
    return QVariant(static_cast<int>(empresa.toLongLong()));
}

QDateTime DataHoraServidor()
{
    db::Query q(db::moduleDatabaseName());
    // The quotes keep the alias in mixed case on PostgreSQL, which folds unquoted names to lower
    // case.
    q.setSql(QStringLiteral("SELECT zemor_sysdate() \"Data\" FROM dual"));
    q.open();
    return q.value(QStringLiteral("Data")).toDateTime();
}

void LimpaClausulaIn(std::int32_t chave)
{
    db::Query q(db::moduleDatabaseName());
    q.setSql(QStringLiteral("DELETE FROM zemor.clausula_in WHERE CHAVE = :Chave"));
    q.bindInt(QStringLiteral("Chave"), chave);
    q.execute();
}

void InsereClausulaIn(std::int32_t chave, const QVariant& valor)
{
    const QVariant dado = valor;
    QString coluna;
    // The column name goes into the SQL text, so it comes from this fixed set. An unsupported type
    // throws before a query exists.
    switch (colunaPara(dado)) {
    case ColunaClausulaIn::Numero: coluna = QStringLiteral("NUMERO"); break;
    case ColunaClausulaIn::Data: coluna = QStringLiteral("DATA"); break;
    case ColunaClausulaIn::Caracter: coluna = QStringLiteral("CARACTER"); break;
    case ColunaClausulaIn::Nenhuma: throw std::runtime_error("Tipo de dado inválido!");
    }

    db::Query q(db::moduleDatabaseName());
    q.setSql(QStringLiteral("INSERT INTO zemor.clausula_in ( CHAVE , %1 ) VALUES ( :CHAVE , :DADOS )").arg(coluna));
    q.bindInt(QStringLiteral("CHAVE"), chave);
    // Bound with its own type: the column gets a number, a date or a text, not
    // a text that each engine would convert its own way.
    switch (colunaPara(dado)) {
    case ColunaClausulaIn::Numero:
        // An unsigned value above LLONG_MAX does not fit a signed 64-bit integer and goes as a
        // double, which may round it: 9223372036854775809 becomes 9223372036854775808.
        if (dado.typeId() == QMetaType::Float || dado.typeId() == QMetaType::Double ||
            (dado.typeId() == QMetaType::ULongLong && dado.toULongLong() > quint64(LLONG_MAX)))
            q.bindNumber(QStringLiteral("DADOS"), dado.toDouble());
        else
            q.bind(QStringLiteral("DADOS"), dado);  // integers stay exact
        break;
    case ColunaClausulaIn::Data:
        if (dado.typeId() == QMetaType::QDate)
            q.bindDate(QStringLiteral("DADOS"), dado.toDate());
        else
            q.bindDateTime(QStringLiteral("DADOS"), dado.toDateTime());
        break;
    // Only text gets here, since unsupported types have thrown above.
    default: q.bindText(QStringLiteral("DADOS"), dado.toString()); break;
    }
    q.execute();
}

void InsereNumerosClausulaIn(std::int32_t chave, const QList<qlonglong>& numeros)
{
    // Few enough parameters a statement for either engine's limit.
    constexpr qsizetype linhasPorComando = 500;
    db::Query q(db::moduleDatabaseName());
    // No block has -1 rows, so the first pass prepares the statement.
    qsizetype preparadas = -1;
    // 1200 numbers go as blocks of 500, 500 and 200; an empty list runs nothing. The blocks are
    // separate statements, so a caller that needs all or nothing must hold a transaction.
    for (qsizetype inicio = 0; inicio < numeros.size(); inicio += linhasPorComando) {
        const qsizetype linhas = std::min(linhasPorComando, numeros.size() - inicio);
        // Full blocks share one prepared statement. In the example it is prepared twice, for 500
        // rows and for 200.
        if (linhas != preparadas) {
            QStringList valores;
            for (qsizetype i = 0; i < linhas; ++i) valores << QStringLiteral("(:CHAVE, :N%1)").arg(i);
            q.setSql(QStringLiteral("INSERT INTO zemor.clausula_in ( CHAVE , NUMERO ) VALUES ") +
                     valores.join(QLatin1String(", ")));
            q.prepare();
            preparadas = linhas;
        }
        // The key is one named parameter repeated in every row, so a full block has 501 names to
        // bind.
        q.bindInt(QStringLiteral("CHAVE"), chave);
        for (qsizetype i = 0; i < linhas; ++i) q.bindInt(QStringLiteral("N%1").arg(i), numeros[inicio + i]);
        q.execute();
    }
}

QVariant BuscaValor(const QString& tabela, const QString& coluna, const QString& colunaChave, const QString& condicao,
                    const QVariant& valorChave, const QVariantMap& parametrosCondicao)
{
    // Table, columns and condition are program text; the key value is always bound.
    QStringList linhas{QStringLiteral("SELECT ") + coluna + QStringLiteral(" FROM ") + tabela +
                       QStringLiteral(" WHERE ") + colunaChave + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from bypassing the key test.
    if (!condicao.isEmpty()) linhas << QStringLiteral("AND (") + condicao + QStringLiteral(")");

    db::Query q(db::moduleDatabaseName());
    q.setSql(linhas);
    // The name "1" belongs to the key value; the condition must not use it for a parameter of its
    // own.
    q.bind(QStringLiteral("1"), valorChave);
    q.bind(parametrosCondicao);
    q.open();
    // A row whose column is NULL also gives a null value, so callers can't tell it from a missing
    // row.
    if (q.isEmpty()) return {};
    return q.value(0);
}

QString LeParametrosBDE()
{
    const QString prefixo = QStringLiteral("*BDE*");
    QStringList parametros;
    {
        // The inner block ends the reading query before the rows are deleted.
        db::Query q(db::moduleDatabaseName());
        q.setSql(QStringLiteral("select * from zemor.zemor_session where name like '*BDE*%' order by n_value"));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QString nome = q.value(QStringLiteral("name")).toString();
            // The row "*BDE*USER NAME" with c_value "X" becomes "USER NAME=X".
            nome.remove(prefixo, Qt::CaseSensitive);
            parametros << nome + u'=' + q.value(QStringLiteral("c_value")).toString();
        }
    }
    // Deleted only after a successful read; a failure above leaves the rows in place.
    db::Query apaga(db::moduleDatabaseName());
    apaga.setSql(QStringLiteral("delete from zemor.zemor_session where name like '*BDE*%'"));
    apaga.execute();
    // No rows gives an empty string, which AdotaConexaoHost turns into an empty parameter list.
    return parametros.join(QStringLiteral("\r\n"));
}

}  // namespace zemor::data
