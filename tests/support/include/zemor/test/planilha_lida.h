#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// An xlsx file as an independent reader (openpyxl) sees it.
struct PlanilhaLida {
    QJsonArray folhas;  // {"name", "widths", "rows": [[{"t","v","f"} | null]]}

    QStringList nomes() const;
    QJsonArray linhas(int folha) const;
    // The cell, or a null value for an empty or missing one.
    QJsonValue celula(int folha, int linha, int coluna) const;
    QJsonObject larguras(int folha) const;
};

// Reads `caminho` with /usr/bin/python3 and openpyxl; fails the test when the
// reader cannot read it.
PlanilhaLida lePlanilha(const QString& caminho);

// The text of every line of a LibreOffice conversion to CSV, or an empty
// list when LibreOffice is not installed.
bool libreOfficeInstalado();
QStringList converteComLibreOffice(const QString& caminho, const QString& pastaSaida);
