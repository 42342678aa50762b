#pragma once
#include "platform/TableView.h"

class OrderStyleDelegate;
class QLabel;
class QPushButton;

// A row of the text list: number, code, name with marks, price, set-meal mark, a check
// button that shows whether the dish is in the order, and the big-picture button.
class OrderStyle_1_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static const QString& reuseIdentifier(); // "OrderStyle_1_CellIdebtifier"
    static constexpr int kHeight = 56;

    explicit OrderStyle_1_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);

    QString cItemCode;
    int iSetMealFlg = 0;
    int index = 0;
    OrderStyleDelegate* delegate = nullptr;

    QLabel* lblRow;
    QLabel* lblCode;
    QLabel* lblName;
    QLabel* lblUnit;
    QLabel* lblPrice;
    QLabel* imgMealSetFlg;
    QPushButton* btnItemCheck;
    QPushButton* btnItemMax;

    void btnItemMaxView();
    void btnItemChecked();
};
