#pragma once
#include "tables/screens/TableSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"
#include <QPointer>
#include <memory>

class ItemOrder;
class QLabel;
class QLineEdit;
class QPushButton;
namespace kova {
class Timer;
}
namespace Ui {
class Server_Add_Order_Submit;
}

// Sends the bound order of an order book to the server: the table check "THKX", the open-table
// dialog when the table is not open, the warning for an order sent before, then "DC" 2.0 s
// after the order is locked. The success alert deletes the order and closes with result 1.
// While a check, a table-state refresh, the wait or the send runs, OK and the picker button are
// off: replies are told apart only by Bus_Type, so a second OK would be read as the order's reply.
class Server_Add_Order_Submit : public BaseViewController, public TableSelectorDelegate, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    enum { BusCheckTable = 101, BusAddOrder = 102, BusRefreshTable = 103 };
    enum { TagResult = 1, TagWarning = 2 };
    static constexpr int SendDelayMs = 2000;
    static constexpr QSize SheetSize{470, 300};

    explicit Server_Add_Order_Submit(QObject* parent = nullptr);
    Server_Add_Order_Submit(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Add_Order_Submit() override;

    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* itemOrder) { m_itemOrder = itemOrder; }
    int Bus_Type() const { return m_Bus_Type; }
    QString xml() const { return m_xml; }
    QString fullremark() const { return m_fullremark; }
    // True while an exchange or the wait before "DC" runs.
    bool busy() const { return m_busy; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void btnOKClicked();
    void btnIsPresentClicked();
    void btnTableSelectorClicked();
    void SelectTable(const QString& code, const QString& cPointName) override;
    void netWorkTransOnSuccess() override;
    void netWorkTransOnFailure() override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    // The document of the current fields and the stored order.
    QString buildOrderDocument();

    QLabel* lblOrderNO() const;
    QLineEdit* edtTableCode() const;
    QPushButton* btnSelectPoint() const;
    QPushButton* btnIsPresent() const;
    QLineEdit* edtAutnNo() const;
    QPushButton* btnOK() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    void setBusy(bool busy);
    void openTablePicker();
    void openTableDialog();
    void showWarning();
    void sendLater();
    void sendOrder();

    std::unique_ptr<Ui::Server_Add_Order_Submit> ui;
    ItemOrder* m_itemOrder = nullptr;
    int m_Bus_Type = 0;
    bool m_busy = false;
    QString m_xml;
    QString m_fullremark;
    QPointer<kova::AlertView> alertMsgView;
    std::unique_ptr<kova::Timer> m_sendTimer;
};
