#pragma once

// Prices given in a file, which the run prefers to the price list of the
// database. One price a line, fields separated by ';' (or by ',' when the line
// has no ';'):
//
//   product code ; price per kg ; valid from (optional)
//
// The price takes a comma or a dot as its decimal mark and no thousands
// separator; the date is AAAA-MM-DD or DD/MM/AAAA, and without it the price
// holds from always. Blank lines, lines starting with '#' and a first line
// of column names are skipped; a UTF-8 byte-order mark is allowed. Any other
// line that does not read exactly is refused with its number, so that a
// typing error never values a product at a price nobody meant.

#include <QDate>
#include <QString>

#include <stdexcept>
#include <vector>

#include "zemor/report/decimal.h"

namespace zemor::desossa {

struct PrecoInformado {
    qlonglong codigoProduto = 0;
    report::Decimal precoKg;
    QDate vigencia;  // null: holds from always
    int linha = 0;   // in the file, for messages
};

// The file cannot be read, or a line of it is malformed: the message names
// the file (when read from one) and the line.
class ErroArquivoPrecos : public std::runtime_error {
public:
    explicit ErroArquivoPrecos(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The prices of a file's text. Also refused: a negative price, and the same
// product twice with the same date.
std::vector<PrecoInformado> lePrecos(const QString& texto);

// The same, read from a file (UTF-8).
std::vector<PrecoInformado> leArquivoPrecos(const QString& caminho);

}  // namespace zemor::desossa
