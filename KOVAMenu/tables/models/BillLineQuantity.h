#pragma once
#include <QString>

// Quantities of a bill line as the server writes them ("2", "2.5", "1.00") and the steps the
// cancel screen takes with them. A stepped value is written with two decimals.
namespace BillLineQuantity {
// The leading number of the text; 0 for a text without one.
double number(const QString& text);
// Ordered quantity to cancel: steps of 1 within 0 and the ordered quantity (a fractional
// ordered quantity is reached exactly).
QString countUp(const QString& count, const QString& ordered);
QString countDown(const QString& count);
// Free-given quantity to cancel: whole numbers within 0 and the whole part of the free-given quantity.
QString freeUp(const QString& free, const QString& given);
QString freeDown(const QString& free);
// Whether the text stands for a quantity other than zero.
bool isSomething(const QString& text);
} // namespace BillLineQuantity
