#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"
#include <memory>

namespace Ui {
class Server_Update;
}

// Brings the current prices and sale states of every dish from the server ("ITEM") into
// KVB_Item. Opened as a form sheet from the waiter button panel.
class Server_Update : public BaseViewController, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    explicit Server_Update(QObject* parent = nullptr);
    Server_Update(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Update() override;

    void didReceiveMemoryWarning() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    void btnUpdateClicked();
    void netWorkTransOnSuccess() override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    // Writes one reply element into KVB_Item; false (and nothing written) when it lacks a
    // value or a value is no number.
    bool applyItem(const QString& cCode, const QString& mStdPr, const QString& iSaleLimitFlg,
                   const QString& mCurrSaleQty, const QString& iSelloutFlg, const QString& iStopFlg);

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::Server_Update> ui;
};
