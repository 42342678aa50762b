#pragma once
#include <QWidget>

class BigClassDelegate;
class QLabel;
class QPushButton;

// The header of a big class in the class panel; a tap anywhere opens or closes the class.
class Server_AddOrder_BigClassCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 45;
    explicit Server_AddOrder_BigClassCell(QWidget* parent = nullptr);

    QLabel* lblBigClassName;
    QPushButton* btnDisclosure;   // checked: the class is open
    BigClassDelegate* delegate = nullptr;
    int section = 0;

    void toggleAction();
};
