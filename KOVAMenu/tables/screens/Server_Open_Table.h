#pragma once
#include "tables/screens/ChoiceCustomerDelegate.h"
#include "tables/screens/OpenTableDialog.h"
#include <memory>

namespace Ui {
class Server_Open_Table;
}

// The open-table dialog ("KT"): table, guests, waiter code, optional marketer and member.
// Made by the function list and the waiter panel with request code 1, and by the submit
// dialogs preset with the order's table (pointCode / pointName, filled before it is shown)
// and without a result delegate.
class Server_Open_Table : public OpenTableDialog, public ChoiceCustomerDelegate {
    Q_OBJECT
public:
    static constexpr QSize SheetSize{390, 420};
    static constexpr QSize PanelSheetSize{500, 420};

    explicit Server_Open_Table(QObject* parent = nullptr);
    Server_Open_Table(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Open_Table() override;

    // The preset table; empty after creation.
    QString& pointCode() { return m_pointCode; }
    QString& pointName() { return m_pointName; }
    QString customerID() const { return m_customerID; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void btnReturnClick();
    void btnSelectCustomer();
    void sendRequest() override;

    void selectedOneCustomer(const QString& customerID) override;

    QLineEdit* edtCustomer() const;

protected:
    void setupLayout(QWidget* view) override;
    QString shownTableName() const override;
    void showTableName(const QString& name) override;

private:
    std::unique_ptr<Ui::Server_Open_Table> ui;
    QString m_pointCode;
    QString m_pointName;
    QString m_customerID;
};
