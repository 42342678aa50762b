#pragma once
#include "platform/AlertView.h"
#include "tables/screens/TableSelectorDelegate.h"
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <QSize>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class Server_Open_Table;
namespace kova {
class Timer;
}

// The steps every dialog that sends an order book shares: the table check "THKX", the open-table
// dialog when the table is not open, the warning for an order sent before, the "CTCX" state
// refresh before the table picker, then "DC" and its result alert. The subclass says which
// order it sends and how its document is built. While an exchange runs, OK and the picker
// button are off: replies are told apart only by Bus_Type, so a second OK would be read as
// the order's reply.
class OrderSubmitDialog : public BaseViewController, public TableSelectorDelegate, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    enum { BusCheckTable = 101, BusAddOrder = 102, BusRefreshTable = 103 };
    enum { TagResult = 1, TagWarning = 2 };
    static constexpr QSize SheetSize{470, 300};

    ~OrderSubmitDialog() override;

    int Bus_Type() const { return m_Bus_Type; }
    QString xml() const { return m_xml; }
    QString fullremark() const { return m_fullremark; }
    // True while an exchange (or a wait before "DC") runs.
    bool busy() const { return m_busy; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void SelectTable(const QString& code, const QString& cPointName) override;
    void netWorkTransOnSuccess() override;
    void netWorkTransOnFailure() override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    // The document of the current fields and the stored order; keeps its whole-order remark.
    virtual QString buildOrderDocument() = 0;

    QLabel* lblOrderNO() const { return m_form.lblOrderNO; }
    QLineEdit* edtTableCode() const { return m_form.edtTableCode; }
    QPushButton* btnSelectPoint() const { return m_form.btnSelectPoint; }
    QPushButton* btnIsPresent() const { return m_form.btnIsPresent; }
    QLineEdit* edtAutnNo() const { return m_form.edtAutnNo; }
    QPushButton* btnOK() const { return m_form.btnOK; }

protected:
    // The widgets both dialogs' forms have, under the same names.
    struct Form {
        QLabel* lblOrderNO = nullptr;
        QLineEdit* edtTableCode = nullptr;
        QPushButton* btnSelectPoint = nullptr;
        QPushButton* btnIsPresent = nullptr;
        QLabel* lblAutnNo = nullptr;
        QLineEdit* edtAutnNo = nullptr;
        QPushButton* btnOK = nullptr;
        QPushButton* btnClose = nullptr;
    };

    explicit OrderSubmitDialog(QObject* parent = nullptr);
    OrderSubmitDialog(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);

    // Takes the set-up form's widgets and wires its buttons and fields.
    template <class UiForm>
    void bindForm(UiForm& f)
    {
        bindForm(Form{f.lblOrderNO, f.edtTableCode, f.btnSelectPoint, f.btnIsPresent, f.lblAutnNo, f.edtAutnNo, f.btnOK, f.btnClose});
    }
    void bindForm(const Form& form);

    // OK: the checks, the document, then the table check.
    void submit();
    // The gift switch toggles itself; the authorisation code follows it.
    void followPresentSwitch();
    // The picker, after a state refresh when the terminal asks for one.
    void pickTable();
    void setBusy(bool busy);
    void setXml(const QString& xml) { m_xml = xml; }
    void setFullremark(const QString& remark) { m_fullremark = remark; }

    // Loads the order and fills the table field when the view loads.
    virtual void loadOrder() = 0;
    virtual QString orderNO() const = 0;
    // False stops OK before the document is built (after any notice of the subclass).
    virtual bool readyToSend() = 0;
    virtual bool orderLocked() const = 0;
    virtual void lockOrder() = 0;
    // The order went to the bill: the local order goes.
    virtual void orderAccepted() = 0;
    virtual void presetTableDialog(Server_Open_Table& dialog) = 0;
    virtual void placeTableDialog(Server_Open_Table* dialog) = 0;
    // How long "DC" waits after a passed table check or the warning; by default it goes at once.
    virtual int sendDelayMs() const { return 0; }
    // True where OK stays off while the warning for an order sent before shows.
    virtual bool buttonsOffDuringWarning() const { return false; }

private:
    void openTablePicker();
    void openTableDialog();
    void showWarning();
    void sendCheckedOrder();
    void sendOrder();
    kova::AlertView* makeResultAlert();

    Form m_form;
    int m_Bus_Type = 0;
    bool m_busy = false;
    QString m_xml;
    QString m_fullremark;
    QPointer<kova::AlertView> alertMsgView;
    std::unique_ptr<kova::Timer> m_sendTimer;
};

// The order hooks for an order book type with OrderNO(), bLock(), lock() and deleteOrder().
template <class Order>
class OrderSubmitDialogFor : public OrderSubmitDialog {
protected:
    using OrderSubmitDialog::OrderSubmitDialog;

    virtual Order* order() const = 0;

    QString orderNO() const override { return order() ? QString(order()->OrderNO()) : QString(); }
    bool orderLocked() const override { return order() && order()->bLock(); }
    void lockOrder() override
    {
        if (order())
            order()->lock();
    }
    void orderAccepted() override
    {
        if (order())
            order()->deleteOrder();
    }
};
