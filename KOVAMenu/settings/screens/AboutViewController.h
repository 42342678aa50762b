#pragma once
#include "ui/base/BaseViewController.h"
#include "settings/screens/aboutDelegate.h"
#include <memory>

namespace Ui {
class AboutViewController;
}
class QPushButton;

// The about page "关于" of the settings: the version, and the way to the help document.
class AboutViewController : public BaseViewController {
    Q_OBJECT
public:
    explicit AboutViewController(QObject* parent = nullptr);
    ~AboutViewController() override;

    ::aboutDelegate* aboutDelegate() const { return m_aboutDelegate; }
    void setAboutDelegate(::aboutDelegate* delegate) { m_aboutDelegate = delegate; }
    QPushButton* btnVersion() const;
    QPushButton* btnHelp() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    void btnDoneClicked();
    // Pushes the help page.
    void btnHelpClicked();

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::AboutViewController> ui;
    ::aboutDelegate* m_aboutDelegate = nullptr; // not owned
};
