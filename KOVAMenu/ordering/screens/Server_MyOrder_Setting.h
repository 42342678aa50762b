#pragma once
#include "ui/base/BaseViewController.h"

// Settings of one my-order line: it holds the line and nothing opens it yet.
class Server_MyOrder_Setting : public BaseViewController {
    Q_OBJECT
public:
    explicit Server_MyOrder_Setting(QObject* parent = nullptr);
    Server_MyOrder_Setting(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);

    int iSOLDID() const { return m_iSOLDID; }
    void setISOLDID(int id) { m_iSOLDID = id; }

    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

private:
    int m_iSOLDID = 0;
};
