#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class AddOrder_Serveway_Cell;
}
class QLabel;
class QPushButton;

// A serve-way row: tick and name. The list owning it fills it and acts on taps.
class AddOrder_Serveway_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "ServewayLdentfiter";
    explicit AddOrder_Serveway_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
    ~AddOrder_Serveway_Cell() override;

    // Checked = the chosen serve way.
    QPushButton* btnSelect() const;
    QLabel* lblName() const;
    QString cCode() const { return m_cCode; }
    void setCCode(const QString& code) { m_cCode = code; }

private:
    std::unique_ptr<Ui::AddOrder_Serveway_Cell> ui;
    QString m_cCode;
};
