/*
 * Gives a screen its command façade, a single pending reply handler, result reporting to its
 * opener and one owned popover. viewDidLoad creates the façade with the screen as receiver;
 * request() sends through it and records which command the handler waits for, and
 * netWorkTransOnSuccess runs the handler once if that command is still the current one. Closing
 * passes the request code, return code and data to the opener. Contents registered with
 * keepPopoverContent are taken back from a popover before it is destroyed, so they can be shown
 * again.
 */
#include "ui/base/BaseViewController.h"
#include "system/KOVASystem.h"
#include <QPointer>
#include "platform/AlertView.h"

#include "link/commands/BusinessRequest.h"

BaseViewController::BaseViewController(QObject* parent) : kova::ViewController(parent) {}

BaseViewController::BaseViewController(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : kova::ViewController(parent), _delegate(controllerReturnDelegate), m_requestCode(requestCode)
{
}

BaseViewController::~BaseViewController()
{
    m_businessRequest.reset();
    m_data.clear();
    // A popover still open goes with the screen.
    currentPopover.reset();
}

void BaseViewController::setBusiness_Request(std::unique_ptr<BusinessRequest> request)
{
    m_businessRequest = std::move(request);
}

std::unique_ptr<BusinessRequest> BaseViewController::makeBusinessRequest()
{
    // Bound to the server address and port stored now, with this screen as its receiver.
    return std::make_unique<BusinessRequest>(this);
}

void BaseViewController::viewDidLoad()
{
    setKvSystem(KOVASystem::shared());
    // Anything put in _data() before the view loads is discarded here.
    set_data(QVariantMap());
    setBusiness_Request(makeBusinessRequest());
    kova::ViewController::viewDidLoad();
}

bool BaseViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationPortrait;
}

bool BaseViewController::isLandscape(int orientation)
{
    return orientation == kova::InterfaceOrientationLandscapeLeft || orientation == kova::InterfaceOrientationLandscapeRight;
}

void BaseViewController::showNotice(const QString& message)
{
    kova::AlertView::showMessage(QStringLiteral("提示"), message, QStringLiteral("确定"));
}

void BaseViewController::request(const std::function<void(BusinessRequest&)>& send, ReplyHandler onReply)
{
    // Without a façade, as before viewDidLoad, neither send nor onReply runs.
    if (!m_businessRequest)
        return;
    // The old handler is dropped before sending, and business() is read only afterwards, because
    // send is what sets the new command.
    m_replyHandler = nullptr;
    send(*m_businessRequest);
    m_replyHandler = std::move(onReply);
    m_replyFor = m_businessRequest->business();
}

void BaseViewController::netWorkTransOnSuccess()
{
    if (!m_replyHandler || !m_businessRequest)
        return;
    // A reply for a command sent after the handler's own is not the handler's.
    if (m_businessRequest->business() != m_replyFor) {
        m_replyHandler = nullptr;
        return;
    }
    // Moved out before the call, so a handler that calls request() again can install its successor
    // without it being cleared afterwards.
    ReplyHandler handler = std::move(m_replyHandler);
    m_replyHandler = nullptr;
    handler(*m_businessRequest);
}

void BaseViewController::popupView(kova::ViewController* vc) { popupView(vc, true); }

void BaseViewController::popupView(kova::ViewController* vc, bool animated) { presentViewController(vc, animated); }

void BaseViewController::reportToOpener()
{
    if (_delegate)
        _delegate->controllerReturn(m_requestCode, m_returnCode, m_data);
}

void BaseViewController::popupViewClose()
{
    // controllerReturn may delete this screen; the guarded pointer then turns null and the
    // dismissal is skipped.
    QPointer<BaseViewController> self(this);
    reportToOpener();
    if (self)
        dismissViewControllerAnimated(true);
}

void BaseViewController::popupViewClose(bool animated)
{
    // The dismissed screen is deleted later, so it is still here for the report.
    dismissViewControllerAnimated(animated);
    reportToOpener();
}

void BaseViewController::CloseView() { popupViewClose(); }

void BaseViewController::popoverControllerDidDismissPopover(kova::PopoverController* popoverController)
{
    handleDismissedPopoverController(popoverController);
}

void BaseViewController::handleDismissedPopoverController(kova::PopoverController* popoverController)
{
    Q_UNUSED(popoverController);
    if (currentPopover) {
        kova::ViewController* content = currentPopover->contentViewController();
        // A kept content is pulled out and made this screen's child again before reset() destroys
        // the popover that holds it; other contents stay with the popover.
        if (content && m_keptPopoverContents.contains(content))
            currentPopover->takeContentViewController(isViewLoaded() ? view() : nullptr)->setParent(this);
    }
    currentPopover.reset();
}

void BaseViewController::keepPopoverContent(kova::ViewController* content)
{
    if (!content || m_keptPopoverContents.contains(content))
        return;
    // Contents deleted elsewhere leave null entries behind; they are cleared out whenever a new
    // one is added.
    m_keptPopoverContents.removeAll(nullptr);
    m_keptPopoverContents << content;
    content->setParent(this);
}

kova::PopoverController* BaseViewController::presentInPopover(kova::ViewController* vc, const QSize& size, const QRect& rect,
                                                              QWidget* anchor)
{
    setupNewPopoverControllerForViewController(vc);
    currentPopover->setPopoverContentSize(size);
    currentPopover->presentPopoverFromRect(rect, anchor, kova::PopoverArrowDirectionUp, true);
    return currentPopover.get();
}

void BaseViewController::setupNewPopoverControllerForViewController(kova::ViewController* vc)
{
    if (currentPopover) {
        currentPopover->dismissPopoverAnimated(true);
        // Does nothing more if the dismissal already came back through the delegate and emptied
        // currentPopover.
        handleDismissedPopoverController(currentPopover.get());
    }
    currentPopover = std::make_unique<kova::PopoverController>(vc);
    currentPopover->setDelegate(this);
}
