#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class AddOrder_Request_Cell;
}
class QLabel;
class QPushButton;

// A taste or request row: tick and name (the price label keeps its layout text). The list
// owning it fills it and acts on taps.
class AddOrder_Request_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "MakeMeth_CellIdentifier";
    explicit AddOrder_Request_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
    ~AddOrder_Request_Cell() override;

    QLabel* lblName() const;
    QLabel* lblPrice() const;
    // Checked = the entry is ticked.
    QPushButton* btnSelect() const;
    QString cCode() const { return m_cCode; }
    void setCCode(const QString& code) { m_cCode = code; }

private:
    std::unique_ptr<Ui::AddOrder_Request_Cell> ui;
    QString m_cCode;
};
