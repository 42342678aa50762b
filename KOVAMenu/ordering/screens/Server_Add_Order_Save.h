/*
 * Declares the dialog that stores a table for an order. It is the delegate of the table picker it
 * opens, so the picked code and name come back to it through SelectTable(). The order number must
 * be set from outside, while the table code starts as "0" and changes only through a pick.
 */
#pragma once
#include "tables/screens/TableSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include <memory>

namespace Ui {
class Server_Add_Order_Save;
}
class QLabel;
class QLineEdit;
class QPushButton;

// Gives the temporary order a table, so it stays in the order book as that table's order.
class Server_Add_Order_Save : public BaseViewController, public TableSelectorDelegate {
    Q_OBJECT
public:
    static constexpr int SheetWidth = 360;
    static constexpr int SheetHeight = 270;

    explicit Server_Add_Order_Save(QObject* parent = nullptr);
    Server_Add_Order_Save(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Add_Order_Save() override;

    QString cOrderNO() const { return m_cOrderNO; }
    // Call this before the view loads: the label is filled once, in viewDidLoad(), whereas the
    // update uses the number held when OK is pressed.
    void setCOrderNO(const QString& orderNO) { m_cOrderNO = orderNO; }
    // The picked table's code; "0" until one is picked.
    QString pointCode() const { return m_pointCode; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    void btnTablePointSelectorClicked(QWidget* sender);
    void btnOKClicked();
    void SelectTable(const QString& code, const QString& cPointName) override;

    QLabel* lblOrderNO() const;
    QLineEdit* edtPoint() const;
    QPushButton* btnTablePointSelector() const;
    QPushButton* btnOK() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    // Null until setupLayout() runs, which is why the widget accessors test it.
    std::unique_ptr<Ui::Server_Add_Order_Save> ui;
    QString m_cOrderNO;
    // btnOKClicked() refuses this value, so "0" can't be used as the code of a real table.
    QString m_pointCode = QStringLiteral("0");
};
