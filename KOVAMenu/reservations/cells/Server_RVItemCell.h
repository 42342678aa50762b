/*
 * Declares a reusable table cell whose owner fills the labels through the accessors and sets
 * cItemID, iRVItemId and the delegate. The ids must be set anew whenever the cell is reused,
 * because the button handlers pass them on as they stand. Without a delegate the steppers change
 * only the label.
 */
#pragma once
#include "platform/TableView.h"
#include <memory>

class QLabel;
class QPushButton;
class Server_RVItemCellDelegat;
namespace Ui {
class Server_RVItemCell;
}

// A dish of the reservation being handled: number, name, price per unit, count between its
// steppers, the settings text, delete and settings buttons.
class Server_RVItemCell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr int Height = 68;

    explicit Server_RVItemCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    // Defined in the .cpp, since unique_ptr can delete the Ui class only where its type is
    // complete.
    ~Server_RVItemCell() override;

    QString cItemID;
    int iRVItemId = 0;
    void setDelegate(Server_RVItemCellDelegat* delegate) { m_delegate = delegate; }

    QLabel* lblNO() const;
    QLabel* lblName() const;
    QLabel* lblPrice() const;
    QLabel* lblCount() const;
    QLabel* lbaRemark() const;
    QPushButton* btnDec() const;
    QPushButton* btnInc() const;
    QPushButton* btnDelete() const;
    QPushButton* btnChange() const;

    void btnDecdidClicked();
    void btnIncdidClicked();
    void btnDeletedidClicked();
    void btnChangeItem();
    void layoutSubviews() override;

private:
    int count() const;
    void askDelete();

    std::unique_ptr<Ui::Server_RVItemCell> ui;
    QWidget* m_form = nullptr;
    // Not owned; it must outlive the cell's use of it.
    Server_RVItemCellDelegat* m_delegate = nullptr;
};
