#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace zemor::lookup {

// With pgWordSearch a dialog shows its search row, with pgSingle only the grid.
enum class pgStyle { pgSingle, pgWordSearch };

// How the search text meets the column: both upper-cased, both lower-cased,
// or as they stand.
enum class ModoCaixa { Maiusculas, Minusculas, Identico };

// The operators of the search row, in the order of the report-filter lookup
// ("Contendo" is the third) and of TF_PesquisaGlobal2 ("Contendo" first).
const QStringList& operadoresPesquisa();
const QStringList& operadoresPesquisaGlobal2();

// The check-mark column of the multiple-selection lookups, and how many
// columns of their own the callers' statements may show.
inline const QString kCampoSelecao = QStringLiteral("SEL");
constexpr int kMaxColunasDados = 9;

// The name the search value is bound under.
inline const QString kParametroPesquisa = QStringLiteral("valor_pesquisa");

// The comparison part of a search condition and the value bound for it. The
// value never enters the statement's text.
struct Comparacao {
    QString sql;    // " LIKE :valor_pesquisa", " >= :valor_pesquisa", ...
    QString valor;  // "%texto%", "texto%", ...
};
// `valor` is trimmed of blanks and control characters at both ends; percent
// signs and underscores the user typed keep their LIKE meaning. An unknown
// operator throws.
Comparacao Predicado(const QString& operador, const QString& valor);

// The line put after the WHERE marker, "WHERE <column> <comparison>", and the
// value to bind. The column is quoted as an identifier; under Maiúsculas and
// Minúsculas both sides fold case the same way, accented letters included, on
// both engines.
Comparacao condicaoPesquisa(const QString& coluna, const QString& operador, ModoCaixa modo, const QString& texto);

// A name written into SQL as a quoted identifier (inner double quotes doubled).
QString identificador(const QString& nome);

// Blanks and control characters trimmed at both ends.
QString aparado(const QString& texto);

// The statement with `linha` as the only line between the WHERE and the
// ORDER BY markers (the marker lines themselves stay).
QStringList comCondicao(const QStringList& sql, const QString& linha);

}  // namespace zemor::lookup
