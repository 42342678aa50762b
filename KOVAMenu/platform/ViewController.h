#pragma once
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include "platform/PopoverController.h"

namespace kova {

class NavigationController;
class NavigationItem;
class PopoverController;
class Window;

// Orientation values as the screens number them.
enum InterfaceOrientation {
    InterfaceOrientationPortrait = 1,
    InterfaceOrientationPortraitUpsideDown = 2,
    InterfaceOrientationLandscapeRight = 3,
    InterfaceOrientationLandscapeLeft = 4,
};

// A screen: owns a lazily made view (loadView, then viewDidLoad once before the view is
// first used), hears appear/disappear calls, and presents other screens over itself.
//
// Subclasses with a Designer layout override setupLayout():
//     void setupLayout(QWidget* view) override { ui.setupUi(view); }
// or replace loadView() entirely and call setView().
//
// Ownership: a presented screen is owned by its presentation from presentViewController()
// until it is dismissed, then deleted with deleteLater(); the opener makes it with new and
// forgets it. Screens pushed on a navigation screen or shown in a popover are owned there.
class ViewController : public QObject {
    Q_OBJECT
public:
    enum ModalPresentationStyle { FullScreen, PageSheet, FormSheet, CurrentContext };
    enum ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };
    static constexpr int kFormSheetWidth = 540;
    static constexpr int kFormSheetHeight = 620;

    explicit ViewController(QObject* parent = nullptr);
    ~ViewController() override;

    // The view, loaded on first use.
    QWidget* view();
    bool isViewLoaded() const { return !m_view.isNull(); }
    // Replaces the view (owned). Meant for loadView().
    void setView(QWidget* view);
    // The widget that holds the view (its parent widget): the form-sheet panel, the
    // full-screen layer, a navigation screen's content area; nullptr when not shown.
    QWidget* superview() const;

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    NavigationItem* navigationItem();

    // The navigation screen this screen is pushed on, if any.
    NavigationController* navigationController() const;
    // The screen that contains this one (a navigation screen), if any.
    ViewController* parentViewController() const { return m_parent; }
    // The popover showing this screen, if any.
    PopoverController* popoverController() const { return m_popover; }

    // Modal presentation.
    ModalPresentationStyle modalPresentationStyle() const { return m_presentationStyle; }
    void setModalPresentationStyle(ModalPresentationStyle style) { m_presentationStyle = style; }
    ModalTransitionStyle modalTransitionStyle() const { return m_transitionStyle; }
    void setModalTransitionStyle(ModalTransitionStyle style) { m_transitionStyle = style; }

    // Presents vc over this screen (or over the top of what this screen already presents)
    // and takes ownership of it. The new state holds at once; completion runs when the
    // transition has ended (at once when not animated or under a ManualClock).
    void presentViewController(ViewController* vc, bool animated, std::function<void()> completion = {});
    void presentModalViewController(ViewController* vc, bool animated) { presentViewController(vc, animated); }
    // Asked of a presenting screen: removes what it presents and everything above. Asked of
    // a presented screen that presents nothing: passed to its presenter, which removes it.
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion = {});
    void dismissModalViewControllerAnimated(bool animated) { dismissViewControllerAnimated(animated); }
    ViewController* presentingViewController() const;
    ViewController* presentedViewController() const;
    // The container of this screen's presentation (the form-sheet panel or the full-screen
    // layer); callers may resize and move it right after presenting. nullptr when the screen
    // is not presented (a screen inside a navigation screen answers for the navigation screen).
    QWidget* presentationContainer() const;
    bool isBeingDismissed() const { return m_beingDismissed; }

    // Content size wished for when shown in a popover.
    QSize contentSizeForViewInPopover() const { return m_popoverSize; }
    void setContentSizeForViewInPopover(const QSize& size) { m_popoverSize = size; }

    // Orientation rule; the window itself stays landscape.
    virtual bool shouldAutorotateToInterfaceOrientation(int orientation) const;
    int interfaceOrientation() const { return InterfaceOrientationLandscapeRight; }

    // Life cycle (subclasses call through to the base).
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated); }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated); }
    virtual void viewDidUnload() {}
    virtual void didReceiveMemoryWarning() {}

    // Calls the appearance functions (containers use these for their children).
    void beginAppearance(bool appearing, bool animated);
    void endAppearance(bool appearing, bool animated);
    bool isAppeared() const { return m_appeared; }

protected:
    // Makes the view: a plain widget given to setupLayout().
    virtual void loadView();
    virtual void setupLayout(QWidget* view) { Q_UNUSED(view); }

private:
    friend class NavigationController;
    friend class PopoverController;
    friend class Window;

    // The screen whose presentations this one shares: the outermost container.
    ViewController* host();
    const ViewController* host() const;
    void dismissPresented(bool animated, std::function<void()> completion);
    void destroyPresentedChain();

    QPointer<QWidget> m_view;
    bool m_loading = false;
    QString m_title;
    NavigationItem* m_navigationItem = nullptr;
    ViewController* m_parent = nullptr;
    QPointer<PopoverController> m_popover;
    ModalPresentationStyle m_presentationStyle = FullScreen;
    ModalTransitionStyle m_transitionStyle = CoverVertical;
    QSize m_popoverSize = QSize(320, 480);

    ViewController* m_presented = nullptr;      // owned
    QPointer<ViewController> m_presenting;
    QPointer<QWidget> m_layer;                  // child of the window (backdrop or full-screen layer)
    QPointer<QWidget> m_container;              // holds the view
    bool m_beingDismissed = false;
    bool m_appeared = false;
    bool m_appearing = false;
};

} // namespace kova
