#pragma once
#include "ordering/screens/OrderSubmitDialog.h"
#include "reservations/models/ItemOrderOnline.h"
#include <memory>

class DBHelper;
class Server_RVAddOrder_SubmitDelegat;
namespace Ui {
class Server_RVAddOrder_Submit;
}

// Turns one downloaded reservation into an order for its table through the shared submit
// steps; "DC" carries the reservation id and goes at once. The success alert deletes the
// reservation's local rows, tells the delegate and closes with result 1.
class Server_RVAddOrder_Submit : public OrderSubmitDialogFor<ItemOrderOnline> {
    Q_OBJECT
public:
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

    void btnComplete() { submit(); }
    void btnSelectTable() { pickTable(); }
    void btnPresentMenu() { followPresentSwitch(); }
    void btnReturn() { popupViewClose(); }
    void SelectTable(const QString& code, const QString& cPointName) override;
    void netWorkTransOnFailure() override;

    // Builds the order document of the current fields and the stored reservation into xml().
    void initOrderData() { setXml(buildOrderDocument()); }
    QString buildOrderDocument() override;
    void readPointNameWithPointID(const QString& pointID);
    // The reservation's stored remark as sent: a stored "0" is no remark.
    QString storedRemark() const;

    QLabel* lblNumber() const { return lblOrderNO(); }
    QLineEdit* editTableNumber() const { return edtTableCode(); }
    QPushButton* btnSelectTableButton() const { return btnSelectPoint(); }
    QPushButton* btnPresent() const { return btnIsPresent(); }
    QLineEdit* editAuthorCode() const { return edtAutnNo(); }

protected:
    void setupLayout(QWidget* view) override;
    void loadOrder() override;
    ItemOrderOnline* order() const override { return m_itemOrder.get(); }
    bool readyToSend() override;
    void orderAccepted() override;
    void presetTableDialog(Server_Open_Table& dialog) override;
    void placeTableDialog(Server_Open_Table* dialog) override;

private:
    DBHelper* db() const;

    std::unique_ptr<Ui::Server_RVAddOrder_Submit> ui;
    QString m_crVID;
    QString m_pointID;
    Server_RVAddOrder_SubmitDelegat* m_delegate = nullptr;
    std::unique_ptr<ItemOrderOnline> m_itemOrder;
};
