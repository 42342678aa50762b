#pragma once
#include "platform/AlertView.h"
#include "tables/screens/TableSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <memory>

class DBHelper;
class ItemOrderOnline;
class QLabel;
class QLineEdit;
class QPushButton;
class Server_RVAddOrder_SubmitDelegat;
namespace Ui {
class Server_RVAddOrder_Submit;
}

// Turns one downloaded reservation into an order for its table: the table check "THKX", the
// open-table dialog when the table is not open, the warning before a second send, then "DC"
// with the reservation id. The success alert deletes the reservation's local rows, tells the
// delegate and closes with result 1. While an exchange runs, OK and the picker button are off:
// replies are told apart only by Bus_Type.
class Server_RVAddOrder_Submit : public BaseViewController, public TableSelectorDelegate, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    enum { BusCheckTable = 101, BusAddOrder = 102, BusRefreshTable = 103 };
    enum { TagResult = 1, TagWarning = 2 };
    static constexpr QSize SheetSize{470, 300};

    explicit Server_RVAddOrder_Submit(QObject* parent = nullptr);
    Server_RVAddOrder_Submit(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_RVAddOrder_Submit() override;

    QString crVID() const { return m_crVID; }
    void setCrVID(const QString& id) { m_crVID = id; }
    QString pointID() const { return m_pointID; }
    void setPointID(const QString& id) { m_pointID = id; }
    Server_RVAddOrder_SubmitDelegat* delegate() const { return m_delegate; }
    void setDelegate(Server_RVAddOrder_SubmitDelegat* delegate) { m_delegate = delegate; }
    ItemOrderOnline* itemOrder() const { return m_itemOrder.get(); }
    int Bus_Type() const { return m_Bus_Type; }
    QString xml() const { return m_xml; }
    QString fullremark() const { return m_fullremark; }
    bool busy() const { return m_busy; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void btnComplete();
    void btnSelectTable();
    void btnPresentMenu();
    void btnReturn();
    void SelectTable(const QString& code, const QString& cPointName) override;
    void netWorkTransOnSuccess() override;
    void netWorkTransOnFailure() override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    // Builds the order document of the current fields and the stored reservation into xml().
    void initOrderData();
    void readPointNameWithPointID(const QString& pointID);
    // The reservation's stored remark as sent: a stored "0" is no remark.
    QString storedRemark() const;

    QLabel* lblNumber() const;
    QLineEdit* editTableNumber() const;
    QPushButton* btnSelectTableButton() const;
    QPushButton* btnPresent() const;
    QLineEdit* editAuthorCode() const;
    QPushButton* btnOK() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    void setBusy(bool busy);
    void openTablePicker();
    void openTableDialog();
    void showWarning();
    void sendOrder();

    std::unique_ptr<Ui::Server_RVAddOrder_Submit> ui;
    QString m_crVID;
    QString m_pointID;
    Server_RVAddOrder_SubmitDelegat* m_delegate = nullptr;
    std::unique_ptr<ItemOrderOnline> m_itemOrder;
    int m_Bus_Type = 0;
    bool m_busy = false;
    QString m_xml;
    QString m_fullremark;
    QPointer<kova::AlertView> alertMsgView;
};
