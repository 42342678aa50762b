#pragma once
#include "platform/ViewController.h"
#include <QList>

namespace kova {

class NavigationBar;

// A stack of screens under a navigation bar that shows the top screen's title and bar
// buttons, with a back button (pops) when the stack is deeper than one and the top screen
// sets no left button. Screens pushed are owned; popped ones are deleted (deleteLater).
class NavigationController : public ViewController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QObject* parent = nullptr);
    ~NavigationController() override;

    void pushViewController(ViewController* vc, bool animated);
    // Returns the screen popped (already scheduled for deletion), or nullptr at the root.
    ViewController* popViewControllerAnimated(bool animated);
    void popToRootViewControllerAnimated(bool animated);
    void setViewControllers(const QList<ViewController*>& list, bool animated = false);

    QList<ViewController*> viewControllers() const { return m_stack; }
    ViewController* topViewController() const { return m_stack.isEmpty() ? nullptr : m_stack.last(); }
    ViewController* visibleViewController() const;
    NavigationBar* navigationBar();
    bool isNavigationBarHidden() const { return m_barHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    // The keyboard of a text field goes away when the field stops editing, also in sheets.
    bool disablesAutomaticKeyboardDismissal() const { return false; }

    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

protected:
    void loadView() override;

private:
    void showTop(ViewController* from, bool push, bool animated);
    void refreshBar();
    void relayout();

    QList<ViewController*> m_stack;
    NavigationBar* m_bar = nullptr;
    QWidget* m_content = nullptr;
    bool m_barHidden = false;
};

} // namespace kova
