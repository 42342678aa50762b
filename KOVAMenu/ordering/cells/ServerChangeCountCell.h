#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class ServerChangeCountCell;
}
class QLabel;
class QPushButton;

// A making-method row of the quick count popup: tick, name (with its fee) and a charge mark
// the popup shows or hides.
class ServerChangeCountCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "MakeMeth_CellIdentifier";
    explicit ServerChangeCountCell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
    ~ServerChangeCountCell() override;

    QString cCode() const { return m_cCode; }
    void setCCode(const QString& code) { m_cCode = code; }
    QLabel* lblName() const;
    QLabel* lblPrice() const;
    // Checked = the method is chosen.
    QPushButton* btnSelect() const;

private:
    std::unique_ptr<Ui::ServerChangeCountCell> ui;
    QString m_cCode;
};
