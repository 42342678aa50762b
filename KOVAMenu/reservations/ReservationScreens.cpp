#include "reservations/ReservationScreens.h"
#include "reservations/screens/Server_RVAddInfo.h"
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
        sheet->setCItemID(inputs.value(QStringLiteral("cItemID")).toString());
        sheet->setIRVItemId(inputs.value(QStringLiteral("iRVItemId")).toInt());
        sheet->setModalPresentationStyle(kova::ViewController::FormSheet);
        screen.popupView(sheet, true);
        TableSheets::offset(sheet, Server_RVItem::AddInfoOffset.x(), Server_RVItem::AddInfoOffset.y(), Server_RVItem::AddInfoSize.width(),
                            Server_RVItem::AddInfoSize.height());
    });
}

} // namespace ReservationScreens
