#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class TickRowCell;
}
class QLabel;
class QPushButton;

// A row of a pick list: tick, name and price, with the code of what it stands for. The list
// owning it fills it and acts on taps (the whole row is the tap target).
class TickRowCell : public kova::TableViewCell {
    Q_OBJECT
public:
    explicit TickRowCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~TickRowCell() override;

    QLabel* lblName() const;
    QLabel* lblPrice() const;
    // Checked = the entry is ticked.
    QPushButton* btnSelect() const;
    QString cCode() const { return m_cCode; }
    void setCCode(const QString& code) { m_cCode = code; }

private:
    std::unique_ptr<Ui::TickRowCell> ui;
    QString m_cCode;
};
