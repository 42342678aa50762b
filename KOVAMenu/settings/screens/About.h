#pragma once
#include "ui/base/BaseViewController.h"
#include <memory>

namespace Ui {
class About;
}

// The about sheet of the waiter's button panel (a 540 x 350 form sheet); it closes through
// the screen base's close action (btnClose).
class About : public BaseViewController {
    Q_OBJECT
public:
    static constexpr int SheetWidth = 540;
    static constexpr int SheetHeight = 350;

    explicit About(QObject* parent = nullptr);
    About(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~About() override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::About> ui;
};
