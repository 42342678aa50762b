#pragma once
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <memory>

namespace Ui {
class Server_AddOrder_ItemDetails;
}
class ItemOrder;
class OrderStyleDelegate;
class QLabel;
class QPushButton;

// Dish detail popup: the dish's picture and a line with code, name, price and unit, and with
// bAddOrder one button ("删除" when the order holds the dish, else "加单") that reports the dish
// to the delegate (itemChecked) and closes; the opener decides what happens.
class Server_AddOrder_ItemDetails : public BaseViewController {
    Q_OBJECT
public:
    explicit Server_AddOrder_ItemDetails(QObject* parent = nullptr);
    Server_AddOrder_ItemDetails(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_AddOrder_ItemDetails() override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    void btnOKClicked();

    // The picture file shown: big, else small, else the bundle's "item_def_big".
    static QString pictureFile(bool demo, const QString& cItemCode);

    QString cItemCode() const { return m_cItemCode; }
    void setCItemCode(const QString& code) { m_cItemCode = code; }
    bool bAddOrder() const { return m_bAddOrder; }
    void setBAddOrder(bool on) { m_bAddOrder = on; }
    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* order) { m_itemOrder = order; }
    OrderStyleDelegate* delegate() const { return m_delegate; }
    void setDelegate(OrderStyleDelegate* delegate) { m_delegate = delegate; }
    QLabel* itemImg() const;
    QLabel* lblItemName() const;
    QLabel* lblItemPrice() const;
    QPushButton* btnOK() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::Server_AddOrder_ItemDetails> ui;
    QString m_cItemCode;
    bool m_bAddOrder = false;
    ItemOrder* m_itemOrder = nullptr;
    OrderStyleDelegate* m_delegate = nullptr;
};
