#pragma once
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <memory>

namespace Ui {
class Login;
}
class LoginDelegate;
class QLabel;
class QLineEdit;
class QPushButton;

// The login sheet: a waiter's code and password go to the server ("DL"); with an empty
// code the administrator code opens the settings and anything else starts demo mode.
// The outcome goes to the delegate, which closes the sheet.
class Login : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int SheetWidth = 460;
    static constexpr int SheetHeight = 280;

    explicit Login(QObject* parent = nullptr);
    Login(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Login() override;

    void viewDidLoad() override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // Checks the fields and sends the login, or decides demo / administrator at once.
    void login();
    void btnLonginClicked();
    // Leaving without a login is the layout's close button (CloseView).
    void btnBackClicked() {}

    bool textFieldShouldReturn(QLineEdit* textField) override;
    void netWorkTransOnSuccess() override;
    void netWorkTransOnFailure() override {}

    QPushButton* btnBack() const;
    QPushButton* btnLogin() const;
    QLineEdit* edtUserCode() const;
    QLineEdit* edtPWD() const;
    QLabel* devID() const;
    QLabel* lblTitle() const;
    LoginDelegate* delegate() const { return m_delegate; }
    void setDelegate(LoginDelegate* delegate) { m_delegate = delegate; }

    // Sizes a presented form sheet to the login sheet's 460 x 280 (the download sheet shares
    // it): its container moves 40 right and 170 down from where it was placed. Call right
    // after presenting.
    static void fitSheet(kova::ViewController* sheet);

    // "abcd*****...*****wxyz": the first and last 4 characters around 33 asterisks.
    static QString maskedDeviceID(const QString& devID);

    // The administrator code lives in the keychain (service "KOVAService", account
    // "AdminCode") as a salted SHA-256 digest, never in clear; "/417" while none is stored.
    static bool isAdminCode(const QString& password);
    // Stores a new code (false for an empty one, which could not be told from demo mode).
    static bool setAdminCode(const QString& code);
    // Back to the default code.
    static void resetAdminCode();

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::Login> ui;
    LoginDelegate* m_delegate = nullptr;
};
