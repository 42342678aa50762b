#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class AddOrder_MakeMeth_Cell;
}
class QLabel;
class QPushButton;

// A making-method row: tick, name and fee. The list owning it fills it and acts on taps.
class AddOrder_MakeMeth_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "MakeMeth_CellIdentifier";
    explicit AddOrder_MakeMeth_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
    ~AddOrder_MakeMeth_Cell() override;

    QLabel* lblName() const;
    QLabel* lblPrice() const;
    // Checked = the method is ticked.
    QPushButton* btnSelect() const;
    QString cCode() const { return m_cCode; }
    void setCCode(const QString& code) { m_cCode = code; }

private:
    std::unique_ptr<Ui::AddOrder_MakeMeth_Cell> ui;
    QString m_cCode;
};
