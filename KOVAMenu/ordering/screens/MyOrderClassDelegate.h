#pragma once
#include <QString>
#include <QVariantList>
#include <QtGlobal>

// The class chosen in the my-order class list, as a condition on KVB_SOLDItem: every class,
// or one class id (bound, never spliced into the statement). Empty until the list has chosen.
struct MyOrderClassFilter {
    QString where;     // " 1=1 ", " cItemClasID = ? " or empty
    QVariantList args; // values of the placeholders in `where`

    static MyOrderClassFilter all() { return {QStringLiteral(" 1=1 "), {}}; }
    static MyOrderClassFilter ofClass(const QString& classID) { return {QStringLiteral(" cItemClasID = ? "), {classID}}; }
    bool isEmpty() const { return where.isEmpty(); }
    bool operator==(const MyOrderClassFilter&) const = default;
};

// What the class list of the my-order screen reports. Optional.
class MyOrderClassDelegate {
public:
    virtual ~MyOrderClassDelegate() = default;
    virtual void refreshClass(const MyOrderClassFilter& filter) { Q_UNUSED(filter); }
};
