#pragma once
#include "ordering/styles/OrderStyleDelegate.h"
#include <QRect>
#include <QWidget>

class KOVASystem;
class QLabel;

using OrderStyle_6_Cell_ViewDelegate = OrderStyleDelegate;

// A tile of the text grid: name, price, one flag, the sale limit left and a badge with the
// quantity already in the current order. A tap anywhere picks the dish; no picture.
class OrderStyle_6_Cell_View : public QWidget {
    Q_OBJECT
public:
    explicit OrderStyle_6_Cell_View(QWidget* parent = nullptr);

    KOVASystem* kvSystem = nullptr;
    QLabel* lblName;
    QLabel* lblPrice;
    QLabel* flagImage;
    QLabel* lblLimit;
    QLabel* myImageCount;
    QLabel* lblAddCount;
    QString cItemCode;
    bool bSelloutFlg = false;
    int iLimit = -1;
    int index = 0;
    int row = 0;
    QRect viewFrame;
    OrderStyle_6_Cell_ViewDelegate* delegate = nullptr;

    void refreshView(const QString& code) { cItemCode = code; }
    void selectItem();
    // The red tint of an ordered dish, or the layout's own background.
    void setOrdered(bool ordered);
    bool isOrdered() const { return m_ordered; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool m_ordered = false;
};
