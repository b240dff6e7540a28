/*
 * Turns a column, an operator, a case mode and a text into a WHERE line with a bound value, and
 * places that line in a marked statement. condicaoPesquisa folds the text and wraps the column,
 * then Predicado adds the comparison; comCondicao puts the finished line between the markers.
 */
#include "zemor/lookup/pesquisa_sql.h"

#include <stdexcept>

#include "zemor/forms/sql_markers.h"

namespace zemor::lookup {

const QStringList& operadoresPesquisa()
{
    // Predicado relies on this order: the entries from index 3 on are SQL operators, the three
    // before them are LIKE patterns.
    static const QStringList lista = {
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>"),
    };
    return lista;
}

const QStringList& operadoresPesquisaGlobal2()
{
    static const QStringList lista = {
        QStringLiteral("Contendo"), QStringLiteral("Iniciado"), QStringLiteral("Finalizado"),
        QStringLiteral("="),        QStringLiteral("<"),        QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),       QStringLiteral("<>"),
    };
    return lista;
}

QString aparado(const QString& texto)
{
    // Cuts everything up to U+0020; a no-break space stays. Text of blanks alone becomes empty.
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= u' ') ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= u' ') --fim;
    return texto.mid(inicio, fim - inicio);
}

Comparacao Predicado(const QString& operador, const QString& valor)
{
    const QString v = aparado(valor);
    const QString parametro = QLatin1Char(':') + kParametroPesquisa;
    const QString like = QStringLiteral(" LIKE ") + parametro;
    // An empty text gives "%%", which matches every value except NULL.
    if (operador == QStringLiteral("Contendo")) return {like, QLatin1Char('%') + v + QLatin1Char('%')};
    if (operador == QStringLiteral("Iniciado")) return {like, v + QLatin1Char('%')};
    if (operador == QStringLiteral("Finalizado")) return {like, QLatin1Char('%') + v};
    // The operator is written into the statement's text, so only one found in the list from "=" to
    // "<>" gets there.
    if (operadoresPesquisa().mid(3).contains(operador))
        return {QLatin1Char(' ') + operador + QLatin1Char(' ') + parametro, v};
    throw std::invalid_argument("Operador de pesquisa desconhecido: " + operador.toStdString());
}

QString identificador(const QString& nome)
{
    QString quoted = nome;
    // A column named a"b is written as "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// Letter by letter, as the database functions fold the column.
QString dobrada(const QString& texto, ModoCaixa modo)
{
    QString result = texto;
    // Folding single characters keeps the length: "ß" stays as it is, where QString::toUpper would
    // give "SS".
    for (QChar& c : result) c = modo == ModoCaixa::Maiusculas ? c.toUpper() : c.toLower();
    return result;
}

}  // namespace

Comparacao condicaoPesquisa(const QString& coluna, const QString& operador, ModoCaixa modo, const QString& texto)
{
    QString expressao = identificador(coluna);
    QString valor = texto;
    if (modo == ModoCaixa::Maiusculas) expressao = QStringLiteral("zemor_maiusculas(%1)").arg(expressao);
    if (modo == ModoCaixa::Minusculas) expressao = QStringLiteral("zemor_minusculas(%1)").arg(expressao);
    // Identico leaves both column and text unfolded, so the comparison takes them as they stand.
    if (modo != ModoCaixa::Identico) valor = dobrada(texto, modo);
    const Comparacao comparacao = Predicado(operador, valor);
    return {QStringLiteral("WHERE ") + expressao + comparacao.sql, comparacao.valor};
}

QStringList comCondicao(const QStringList& sql, const QString& linha)
{
    const qsizetype where = sql.indexOf(forms::kMarcadorWhere);
    const qsizetype orderBy = sql.indexOf(forms::kMarcadorOrderBy);
    // A missing ORDER BY marker gives -1, which is below `where` and so fails the same test as
    // markers in the wrong order.
    if (where < 0 || orderBy < where)
        throw std::logic_error("Instrução de pesquisa sem os marcadores WHERE e ORDER BY");
    // Lines between the markers are dropped, so a new search replaces the previous condition
    // instead of adding a second WHERE.
    QStringList result = sql.mid(0, where + 1);
    result.append(linha);
    result.append(sql.mid(orderBy));
    return result;
}

}  // namespace zemor::lookup
