#pragma once
#include "ordering/styles/OrderStyleDelegate.h"
#include <QRect>
#include <QWidget>

class KOVASystem;
class QLabel;
class QPushButton;

// The tiles' reports go to their style through the style interface.
using OrderStyle_3_Cell_ViewDelegate = OrderStyleDelegate;

// A tile of the picture grid: the small picture (tap picks, pinch zooms), name with price and
// unit, one flag, the sale limit left, the in-order mark and the big-picture button.
class OrderStyle_3_Cell_View : public QWidget {
    Q_OBJECT
public:
    explicit OrderStyle_3_Cell_View(QWidget* parent = nullptr);

    QString cItemCode;
    int index = 0;
    int row = 0;
    bool bSelloutFlg = false;
    int iLimit = -1;
    OrderStyle_3_Cell_ViewDelegate* delegate = nullptr;
    QRect viewFrame;

    QLabel* imgItem;
    QPushButton* btnItemName;
    QLabel* imgFlg;
    QLabel* imgSelected;
    QLabel* lblLimit;
    QPushButton* btnItemMax;

    // Stores the code and loads the picture on the next turn of the main loop (every time).
    void refreshView(const QString& code);
    void refreshViewInThead();
    void btnItemMaxView();
    void selectItem();
    void showItemPic();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    KOVASystem* m_kvSystem = nullptr;
};
