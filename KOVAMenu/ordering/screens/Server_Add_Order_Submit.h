#pragma once
#include "ordering/models/ItemOrder.h"
#include "ordering/screens/OrderSubmitDialog.h"
#include <memory>

namespace Ui {
class Server_Add_Order_Submit;
}

// Sends the bound order of an order book to the server through the shared submit steps; "DC"
// goes 2.0 s after the order is locked, and OK stays off from the check through the warning
// and that wait. The success alert deletes the order and closes with result 1.
class Server_Add_Order_Submit : public OrderSubmitDialogFor<ItemOrder> {
    Q_OBJECT
public:
    static constexpr int SendDelayMs = 2000;

    explicit Server_Add_Order_Submit(QObject* parent = nullptr);
    Server_Add_Order_Submit(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Add_Order_Submit() override;

    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* itemOrder) { m_itemOrder = itemOrder; }

    void btnOKClicked() { submit(); }
    void btnIsPresentClicked() { followPresentSwitch(); }
    void btnTableSelectorClicked() { pickTable(); }

    QString buildOrderDocument() override;

protected:
    void setupLayout(QWidget* view) override;
    void loadOrder() override;
    ItemOrder* order() const override { return m_itemOrder; }
    bool readyToSend() override { return m_itemOrder != nullptr; }
    void presetTableDialog(Server_Open_Table& dialog) override;
    void placeTableDialog(Server_Open_Table* dialog) override;
    int sendDelayMs() const override { return SendDelayMs; }
    bool buttonsOffDuringWarning() const override { return true; }

private:
    std::unique_ptr<Ui::Server_Add_Order_Submit> ui;
    ItemOrder* m_itemOrder = nullptr;
};
