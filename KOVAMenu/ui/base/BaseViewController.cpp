#include "ui/base/BaseViewController.h"
#include "system/KOVASystem.h"
#include <QPointer>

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
    set_data(QVariantMap());
    setBusiness_Request(makeBusinessRequest());
    kova::ViewController::viewDidLoad();
}

bool BaseViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationPortrait;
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
    currentPopover.reset();
}

void BaseViewController::setupNewPopoverControllerForViewController(kova::ViewController* vc)
{
    if (currentPopover) {
        currentPopover->dismissPopoverAnimated(true);
        handleDismissedPopoverController(currentPopover.get());
    }
    currentPopover = std::make_unique<kova::PopoverController>(vc);
    currentPopover->setDelegate(this);
}
