#pragma once
#include "ui/base/BaseViewController.h"
#include <memory>

namespace Ui {
class Settings;
}
namespace kova {
class Switch;
}
class QLineEdit;
class QPushButton;

// The waiter settings form: server address and port, device code and four switches on one
// page, with a connection test of the typed address and port. The fields are the edit
// buffer; nothing is stored before the save button passes its checks.
class Settings : public BaseViewController {
    Q_OBJECT
public:
    explicit Settings(QObject* parent = nullptr);
    Settings(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Settings() override;

    QLineEdit* edtServerIP() const;
    QLineEdit* edtServerPort() const;
    QLineEdit* edtDevCode() const;
    kova::Switch* swiAutoPoint() const;
    kova::Switch* swiRefreshPointState() const;
    kova::Switch* swiShowTitleBar() const;
    kova::Switch* swiShowPointCode() const;
    QPushButton* btnOK() const;
    QPushButton* btnRerurn() const;
    QPushButton* btnTest() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // Tests the typed address and port (TestConnect, waiting for its answer); stores nothing.
    void btnTestClicked();
    // Checks, stores and closes.
    void btnOKClicked();
    // Closes without storing.
    void btnReturnClicked();

    // The service address made from the typed address and port.

protected:
    void setupLayout(QWidget* view) override;

private:
    void init();
    std::unique_ptr<Ui::Settings> ui;
    bool m_testing = false;
};
