#pragma once
#include "platform/TableView.h"

// A standard remark row of the whole-bill remark: its text in the cell's own label.
class DFullRemarkCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "DFullRemarkCell";
    static constexpr int Height = 45;

    explicit DFullRemarkCell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString cCode;
};
