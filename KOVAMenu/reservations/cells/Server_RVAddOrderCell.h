#pragma once
#include "platform/AlertView.h"
#include "platform/TableView.h"
#include <QPixmap>
#include <memory>

class ItemOrderOnline;
class QLabel;
class QPushButton;
class RVAddOrderCellDelegate;
namespace Ui {
class Server_RVAddOrderCell;
}

// A dish of the menu on the reservation dish adding screen: code, name, price and unit, one
// flag, and either the add button (dish not in the reservation) or its count between the
// steppers with a delete button.
class Server_RVAddOrderCell : public kova::TableViewCell, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int Height = 64;
    static constexpr int FlipMs = 200;
    static constexpr int DeleteFlipMs = 1200;

    explicit Server_RVAddOrderCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_RVAddOrderCell() override;

    QString cItemID;
    int row = 0;
    RVAddOrderCellDelegate* delegate() const { return m_delegate; }
    void setDelegate(RVAddOrderCellDelegate* delegate) { m_delegate = delegate; }
    ItemOrderOnline* itemOrderOnline() const { return m_itemOrderOnline; }
    void setItemOrderOnline(ItemOrderOnline* book) { m_itemOrderOnline = book; }

    QLabel* lblCode() const;
    QLabel* lblName() const;
    QLabel* lblPrice() const;
    QLabel* imgFlg() const;
    QLabel* lblCount() const;
    QPushButton* btnAddOrderFirst() const;
    QPushButton* btnOrder() const;
    QPushButton* btnDec() const;
    QPushButton* btnInc() const;
    QWidget* view() const;

    // The picture of a flag by its file name ("new.png" ... "soldout.png"); null for others.
    static QPixmap flagPicture(const QString& fileName);
    // The flag shown ("" for none) and whether the texts are in the sold-out red.
    QString flagName() const { return m_flagName; }
    void setFlag(const QString& fileName);
    bool soldOutLook() const { return m_soldOut; }
    void setSoldOutLook(bool soldOut);

    void initView();
    void refreshLabel();

    void btnAddOrderFirstClicked();
    void btnAddOrder();
    void btnDeleteOrder();
    void btnDecClicked();
    void btnIncClicked();
    // The delete confirmation: "确定" (index 0) deletes the dish.
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    void layoutSubviews() override;

private:
    double itemCount() const;
    int shownCount() const;

    std::unique_ptr<Ui::Server_RVAddOrderCell> ui;
    QWidget* m_form = nullptr;
    RVAddOrderCellDelegate* m_delegate = nullptr;
    ItemOrderOnline* m_itemOrderOnline = nullptr;
    QString m_flagName;
    QString m_askedItemID;
    bool m_soldOut = false;
};
