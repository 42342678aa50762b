#pragma once
#include <QString>

// Told of the table tapped in the table picker. Optional: the default does nothing.
class TableSelectorDelegate {
public:
    virtual ~TableSelectorDelegate() = default;
    virtual void SelectTable(const QString& code, const QString& cPointName)
    {
        Q_UNUSED(code);
        Q_UNUSED(cPointName);
    }
};
