#pragma once
#include "platform/TableView.h"

// A row of a bill line list: the cell's own form fills its content view, no selection look;
// `code` is the line's dish code.
class BillLineCell : public kova::TableViewCell {
    Q_OBJECT
public:
    QString code;

    void layoutSubviews() override;

protected:
    BillLineCell(const QString& reuseIdentifier, QWidget* parent);
    // The widget the cell's form is set up on.
    QWidget* form() const { return m_form; }

private:
    QWidget* m_form = nullptr;
};
