/*
 * Registers two factories on the add-dishes screen, each building a child screen from the opener
 * and a map of named inputs. Both hand the child the opener's item order and return it set up as a
 * form sheet. The settings sheet gets the opener itself as its result delegate, while the popup
 * reports through a small relay object.
 */
#include "ordering/screens/DishSettingsScreens.h"
#include "ordering/screens/AddOrder_Info.h"
#include "ordering/screens/Server_AddOrder.h"
#include "ordering/screens/Server_Change_Count.h"
#include "ordering/screens/Server_Change_CountDelegate.h"
#include <QImage>
#include <QPointer>
#include <QPushButton>

namespace {
// Passes the popup's report on to the add-dishes screen.
class ChangeCountReport : public QObject, public Server_Change_CountDelegate {
public:
    ChangeCountReport(Server_AddOrder* opener, QObject* owner) : QObject(owner), m_opener(opener) {}
    void serverChangeCountMethod() override
    {
        if (m_opener)
            m_opener->serverChangeCountMethod();
    }

private:
    // Becomes null when the opener is destroyed, so a late report is dropped instead of reaching a
    // dead screen.
    QPointer<Server_AddOrder> m_opener;
};
}

namespace DishSettingsScreens {

void registerScreens()
{
    Server_AddOrder::registerChild(QStringLiteral("AddOrder_Info"), [](Server_AddOrder& opener, const QVariantMap& inputs) -> kova::ViewController* {
        auto* info = new AddOrder_Info(inputs.value(QStringLiteral("requestCode"), int(Server_AddOrder::ReqAddOrderInfo)).toInt(), &opener);
        info->setCItemID(inputs.value(QStringLiteral("cItemID")).toString());
        // A missing input arrives as -1, not as the 0 that toInt() gives for an unreadable value.
        info->setISOLDID(inputs.value(QStringLiteral("iSOLDID"), -1).toInt());
        info->setItemOrder(opener.itemOrder());
        info->setModalPresentationStyle(kova::ViewController::FormSheet);
        return info;
    });
    Server_AddOrder::registerChild(QStringLiteral("Server_Change_Count"), [](Server_AddOrder& opener, const QVariantMap& inputs) -> kova::ViewController* {
        auto* popup = new Server_Change_Count;
        popup->setCItemID(inputs.value(QStringLiteral("cItemID")).toString());
        // The opener's book: its current order, whichever table that is.
        popup->setItemOrder(opener.itemOrder());
        // The popup is the relay's QObject parent, so the relay is deleted with it and needs no
        // other owner.
        popup->setDelegate(new ChangeCountReport(&opener, popup));
        popup->setModalPresentationStyle(kova::ViewController::FormSheet);
        popup->applyLayout(Server_Change_Count::layoutNamed(inputs.value(QStringLiteral("layout")).toString()));
        popup->btnItemName()->setText(inputs.value(QStringLiteral("title")).toString());
        // A missing input gives a null QImage, and the popup's picture is then left alone.
        const QImage image = inputs.value(QStringLiteral("image")).value<QImage>();
        if (!image.isNull())
            popup->setItemPicture(image);
        return popup;
    });
}

} // namespace DishSettingsScreens
