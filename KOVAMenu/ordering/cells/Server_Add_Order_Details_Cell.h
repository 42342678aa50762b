#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class Server_Add_Order_Details_Cell;
}
class OrderDetailDelegate;
class QLabel;
class QPushButton;

// One line of the order details list: number, name and details, price, count and free-given
// count with their plus and minus, and the settings, details and delete buttons. The cell only
// reads its own titles and asks the screen (its delegate) to act.
class Server_Add_Order_Details_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* Identifier = "ordeDetails";
    static constexpr int RowHeight = 64;
    explicit Server_Add_Order_Details_Cell(const QString& reuseIdentifier = QString::fromLatin1(Identifier), QWidget* parent = nullptr);
    ~Server_Add_Order_Details_Cell() override;

    OrderDetailDelegate* delegate() const { return m_delegate; }
    void setDelegate(OrderDetailDelegate* delegate) { m_delegate = delegate; }
    int iSOLDID() const { return m_iSOLDID; }
    void setISOLDID(int id) { m_iSOLDID = id; }
    int cSno() const { return m_cSno; }
    void setCSno(int sno) { m_cSno = sno; }
    int iSetMealFlg() const { return m_iSetMealFlg; }
    // Shows and hides the controls for a plain dish (0), a set-meal head (1) or one of its lines (2).
    void setISetMealFlg(int flag);
    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }
    QString cItemCode() const { return m_cItemCode; }
    void setCItemCode(const QString& code) { m_cItemCode = code; }

    // Plus and minus by tag: 0 count - 1, 1 count + 1, 2 free-given - 1, 3 free-given + 1.
    void btnClicked(int tag);
    void btnChangeItemCont();
    void btnDeleteClicked();
    void btnSettingClicked();
    void btnDetailClicked();

    // The line's details under the name; without any the name sits in the middle of the row.
    void setRemark(const QString& text);

    QLabel* lblNo() const;
    QLabel* lblItemName() const;
    QLabel* lblRemark() const;
    QPushButton* btnCount() const;
    QPushButton* btnInc() const;
    QPushButton* btnDec() const;
    QPushButton* btnZS() const;
    QPushButton* btnIncZS() const;
    QPushButton* btnDecZS() const;
    QPushButton* btnItemPrice() const;
    QPushButton* btnDel() const;
    QPushButton* btnDet() const;
    QPushButton* btnSet() const;
    QLabel* imgSetMeal() const;

private:
    std::unique_ptr<Ui::Server_Add_Order_Details_Cell> ui;
    OrderDetailDelegate* m_delegate = nullptr;
    int m_iSOLDID = 0;
    int m_cSno = 0;
    int m_iSetMealFlg = 0;
    QString m_cItemID;
    QString m_cItemCode;
};
