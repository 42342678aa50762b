#pragma once
#include <QLabel>
#include <QMap>
#include <QString>

// The columns a bill line shows as the server sent them ("Name", "UnitName", "Price", "Count",
// "CSQty", "AlMoney", "ProfMode"), for any cell with those labels.
template <class Cell>
void showBillLineColumns(Cell* cell, const QMap<QString, QString>& line)
{
    cell->lblName()->setText(line.value(QStringLiteral("Name")));
    cell->lblUnitName()->setText(line.value(QStringLiteral("UnitName")));
    cell->lblPrice()->setText(line.value(QStringLiteral("Price")));
    cell->lblCount()->setText(line.value(QStringLiteral("Count")));
    cell->lblCSQty()->setText(line.value(QStringLiteral("CSQty")));
    cell->lblAlMoney()->setText(line.value(QStringLiteral("AlMoney")));
    cell->lblProfMode()->setText(line.value(QStringLiteral("ProfMode")));
}
