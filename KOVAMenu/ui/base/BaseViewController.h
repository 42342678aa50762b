#pragma once
#include "ui/base/ControllerReturnDelegate.h"
#include "link/commands/NetWorkTransDelegate.h"
#include "platform/PopoverController.h"
#include "platform/TextField.h"
#include "platform/ViewController.h"
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>

class KOVASystem;
class BusinessRequest;

// The common base of every screen: the system object, the screen's own command façade,
// the result contract with its opener, modal presentation and the one popover it keeps.
class BaseViewController : public kova::ViewController,
                           public kova::PopoverControllerDelegate,
                           public NetWorkTransDelegate,
                           public kova::TextFieldDelegate {
    Q_OBJECT
public:
    explicit BaseViewController(QObject* parent = nullptr);
    // For a screen that reports its result to the opener (not owned; it outlives us).
    BaseViewController(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~BaseViewController() override;

    KOVASystem* kvSystem() const { return m_kvSystem; }
    void setKvSystem(KOVASystem* system) { m_kvSystem = system; }
    // The result dictionary handed to the opener (screens fill it directly).
    QVariantMap& _data() { return m_data; }
    const QVariantMap& _data() const { return m_data; }
    void set_data(const QVariantMap& data) { m_data = data; }
    int _returnCode() const { return m_returnCode; }
    void set_returnCode(int code) { m_returnCode = code; }
    int _requestCode() const { return m_requestCode; }
    void set_requestCode(int code) { m_requestCode = code; }
    BusinessRequest* business_Request() const { return m_businessRequest.get(); }
    void setBusiness_Request(std::unique_ptr<BusinessRequest> request);

    // Subclasses call this first, then use kvSystem() and business_Request().
    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    // The rule of the screens that stand only in landscape.
    static bool isLandscape(int orientation);

    // "提示" with the message and "确定".
    static void showNotice(const QString& message);

    // Sends one command through this screen's façade (send is given the façade) and runs
    // onReply when that command's reply arrives. A newer request() or a command sent
    // directly replaces the pending handler, as the façade replaces its command. Screens
    // that override netWorkTransOnSuccess and still use this call the base first.
    using ReplyHandler = std::function<void(BusinessRequest& reply)>;
    void request(const std::function<void(BusinessRequest&)>& send, ReplyHandler onReply);
    void netWorkTransOnSuccess() override;

    // Presents vc (ownership passes to the presentation) modally over this screen.
    void popupView(kova::ViewController* vc);
    void popupView(kova::ViewController* vc, bool animated);
    // Reports to the opener, then dismisses this screen (animated).
    void popupViewClose();
    // Dismisses this screen, then reports (the opener may present another screen from it).
    void popupViewClose(bool animated);
    // Close-button action of layouts: the same as popupViewClose().
    void CloseView();

    void popoverControllerDidDismissPopover(kova::PopoverController* popoverController) override;
    // Gives up the current popover (the argument is not looked at).
    void handleDismissedPopoverController(kova::PopoverController* popoverController);
    // Dismisses and gives up the current popover, then makes a new one showing vc, with
    // this screen as its delegate. The caller sizes and presents it.
    void setupNewPopoverControllerForViewController(kova::ViewController* vc);
    // The same, then sizes the popover and presents it from rect of anchor with the arrow
    // up; answers the popover (the current one).
    kova::PopoverController* presentInPopover(kova::ViewController* vc, const QSize& size, const QRect& rect, QWidget* anchor);
    // A content this screen makes once and shows again and again: it stays this screen's
    // (a child of it), and a popover showing it gives it back when the popover is dropped.
    void keepPopoverContent(kova::ViewController* content);

protected:
    // The opener told of the result; not owned.
    ControllerReturnDelegate* _delegate = nullptr;
    // The one popover this screen keeps (owned).
    std::unique_ptr<kova::PopoverController> currentPopover;
    QList<QPointer<kova::ViewController>> m_keptPopoverContents;

private:
    void reportToOpener();
    std::unique_ptr<BusinessRequest> makeBusinessRequest();

    KOVASystem* m_kvSystem = nullptr;
    QVariantMap m_data;
    int m_returnCode = 0;
    int m_requestCode = 0;
    std::unique_ptr<BusinessRequest> m_businessRequest;
    ReplyHandler m_replyHandler;
    const void* m_replyFor = nullptr; // the command the handler waits for
};
