#pragma once
#include "platform/TableView.h"
#include <QPixmap>

class KOVASystem;
class OrderStyleDelegate;
class QLabel;
class QPushButton;

// A row of the picture list: the dish's small picture (tap picks, pinch zooms), number,
// code, name with marks, price, description, set-meal mark and the in-order mark.
class OrderStyle_2_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "OrderStyle_2_CellIdentifier"
    static constexpr int kHeight = 140;

    explicit OrderStyle_2_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString cItemCode;
    int index = 0;
    bool bSelloutFlg = false;
    int iLimitCount = -1;
    OrderStyleDelegate* delegate = nullptr;

    QLabel* lblRow;
    QLabel* lblCode;
    QLabel* lblName;
    QLabel* lblPrice;
    QLabel* imgItem;
    QLabel* imgMealSetFlg;
    QLabel* imgSelected;
    QLabel* txtDesp;
    QPushButton* btnItemMax;

    void selectItem();
    void showItemPic();
    void btnItemMaxView();
    // Loads the picture on the next turn of the main loop unless the code is already shown.
    void refreshView(const QString& code);
    void refreshViewInThead();
    // How many pictures this row has loaded (tests).
    int pictureLoads() const { return m_pictureLoads; }

private:
    KOVASystem* m_kvSystem = nullptr;
    QPixmap m_picture;
    int m_pictureLoads = 0;
};
