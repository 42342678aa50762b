/*
 * Reads quantities out of text, steps them by one and writes them back as text. Up steps are
 * capped by a second quantity, down steps stop at 0.
 */
#include "tables/models/BillLineQuantity.h"
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace BillLineQuantity {

namespace {
QString written(double value) { return QString::asprintf("%.2f", value); }
} // namespace

double number(const QString& text)
{
    // Whatever follows the number is ignored: "2.5kg" reads as 2.5 and "-.5" as -0.5.
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// With "2.5" ordered, "2.00" steps to "2.50" and stays there.
QString countUp(const QString& count, const QString& ordered) { return written(std::min(number(count) + 1, number(ordered))); }

QString countDown(const QString& count)
{
    const double c = number(count);
    // From "2.50" the steps are "1.50", "0.50" and "0.00".
    return written(c >= 1 ? c - 1 : 0);
}

QString freeUp(const QString& free, const QString& given)
{
    // Both sides lose their fraction first: "1.5" of "3.7" steps to "2.00", and "3.00" is the cap.
    return written(std::min(std::trunc(number(free)) + 1, std::trunc(number(given))));
}

QString freeDown(const QString& free)
{
    const double n = std::trunc(number(free));
    return written(n >= 1 ? n - 1 : 0);
}

bool isSomething(const QString& text) { return number(text) != 0; }

} // namespace BillLineQuantity
