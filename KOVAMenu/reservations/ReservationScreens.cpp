/*
 * Ties the reservation screen and the screens opened from it to names, so that callers need only
 * the name. The main screen comes from a launcher factory; each child entry builds its screen,
 * makes the main screen its delegate, hands over the reservation's id and presents it. Three
 * children go through popupView(), the fourth into a popover. The lambdas capture nothing and work
 * only on the arguments they receive.
 */
#include "reservations/ReservationScreens.h"
#include "reservations/screens/Server_RVAddInfo.h"
#include "reservations/screens/Server_RVAddOrder.h"
#include "reservations/screens/Server_RVAddOrder_FullRemark.h"
#include "reservations/screens/Server_RVAddOrder_Submit.h"
#include "reservations/screens/Server_RVItem.h"
#include "tables/screens/TableSheets.h"
#include "ui/base/LauncherScreenFactory.h"

namespace ReservationScreens {

void registerScreens()
{
    LauncherScreenFactory::registerScreen(QStringLiteral("Server_RVItem"), [](const LauncherScreenRequest&) { return new Server_RVItem(); });
    Server_RVItem::registerChild(QStringLiteral("Server_RVAddInfo"), [](Server_RVItem& screen, const QVariantMap& inputs, QWidget*) {
        auto* sheet = new Server_RVAddInfo();
        sheet->setDelegate(&screen);
        sheet->setCrvID(screen.cRVID());
        // A key missing from the inputs raises no error: the item id is then empty and the row id
        // below is 0.
        sheet->setCItemID(inputs.value(QStringLiteral("cItemID")).toString());
        sheet->setIRVItemId(inputs.value(QStringLiteral("iRVItemId")).toInt());
        sheet->setModalPresentationStyle(kova::ViewController::FormSheet);
        screen.popupView(sheet, true); // the sheet moves and sizes itself
    });
    Server_RVItem::registerChild(QStringLiteral("Server_RVAddOrder"), [](Server_RVItem& screen, const QVariantMap&, QWidget*) {
        auto* adding = new Server_RVAddOrder();
        adding->setCRVID(screen.cRVID());
        adding->setDeleaget(&screen);
        adding->setModalPresentationStyle(kova::ViewController::FullScreen);
        screen.popupView(adding, true);
    });
    Server_RVItem::registerChild(QStringLiteral("Server_RVAddOrder_Submit"), [](Server_RVItem& screen, const QVariantMap&, QWidget*) {
        // The screen hears of a submit through sumbitSuccess only.
        auto* dialog = new Server_RVAddOrder_Submit(101, nullptr);
        // Delegate and ids are set before popupView(), so the dialog has them when it is
        // presented.
        dialog->setDelegate(&screen);
        dialog->setPointID(screen.iPointID());
        dialog->setCrVID(screen.cRVID());
        dialog->setModalPresentationStyle(kova::ViewController::FormSheet);
        screen.popupView(dialog, true);
        // Follows popupView(), so it adjusts a dialog that has already been presented.
        TableSheets::offset(dialog, Server_RVItem::SubmitOffset.x(), Server_RVItem::SubmitOffset.y(), Server_RVItem::SubmitSize.width(),
                            Server_RVItem::SubmitSize.height());
    });
    // The only child that uses the sender: the popover's arrow needs a widget to point at, here a
    // 10 by 10 spot inside it.
    Server_RVItem::registerChild(QStringLiteral("Server_RVAddOrder_FullRemark"), [](Server_RVItem& screen, const QVariantMap&, QWidget* sender) {
        auto* remark = new Server_RVAddOrder_FullRemark();
        remark->setFullRemarkDelegate(&screen);
        remark->setCRVID(screen.cRVID());
        // Has to come first, since the lines below size, place and pass on the screen's popover.
        screen.setupNewPopoverControllerForViewController(remark);
        screen.popover()->setPopoverContentSize(Server_RVItem::FullRemarkSize);
        screen.popover()->presentPopoverFromRect(QRect(20, 10, 10, 10), sender, kova::PopoverArrowDirectionDown, true);
        remark->setContainer(screen.popover());
    });
}

} // namespace ReservationScreens
