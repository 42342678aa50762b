/*
 * Fills a table row with set-meal components. The constructor fixes how many views the row has;
 * refreshCell or refreshNewCell then gives each place its component through refeshView, which
 * reads the dish texts from the database and takes count and selection from the SetMealItem. The
 * row number, delegate and edit flag have to be set before a refresh, because refeshView passes
 * them on to the views. Pictures follow a little later through setDishPicture.
 */
#include "ordering/cells/Server_AddOrder_SelMeal_Cell.h"
#include "ordering/cells/Server_AddOrder_NewCell_View.h"
#include "ordering/cells/Server_AddOrder_SelMeal_Cell_View.h"
#include "ordering/models/SetMealItem.h"
#include "link/transfer/ImageCaches.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The picture cut to fill the box, with rounded corners.
QPixmap roundedPicture(const QImage& image, const QSize& box, int radius)
{
    QPixmap out(box);
    out.fill(Qt::transparent);
    // An unreadable picture leaves the box transparent; with an empty box the pixmap is null and a
    // painter could not open on it.
    if (image.isNull() || box.isEmpty())
        return out;
    // Expanding keeps the proportions and covers the whole box, so one side may overhang: a
    // 400x200 picture for a 100x100 box becomes 200x100.
    const QImage scaled = image.scaled(box, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(box)), radius, radius);
    p.setClipPath(clip);
    // Centres the overhang: 200 wide over 100 gives an offset of -50, so 50 pixels are cut on each
    // side.
    p.drawImage(QPoint((box.width() - scaled.width()) / 2, (box.height() - scaled.height()) / 2), scaled);
    return out;
}

} // namespace

Server_AddOrder_SelMeal_Cell::Server_AddOrder_SelMeal_Cell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent)
{
    m_kvSystem = KOVASystem::shared();
    // Read once per cell: a later change of the setting does not alter the views of a cell already
    // built. Without a system object the row gets two views.
    const bool four = m_kvSystem && m_kvSystem->r_OrderStyle() == 4;
    const int n = four ? 4 : 2;
    for (int i = 0; i < n; ++i) {
        Server_AddOrder_SelMeal_Cell_View* view = four ? new Server_AddOrder_NewCell_View(contentView())
                                                       : new Server_AddOrder_SelMeal_Cell_View(contentView());
        view->setObjectName(QStringLiteral("componentView%1").arg(i));
        // The views of a row are all of one class, so multiples of their own width put them edge
        // to edge.
        view->setGeometry(i * view->width(), 0, view->width(), view->height());
        view->hide();
        m_viewArray.append(view);
    }
}

Server_AddOrder_SelMeal_Cell::~Server_AddOrder_SelMeal_Cell() = default;

// A price of 12.5 with the unit 份 gives ￥12.50/份; an empty unit leaves the slash at the end.
QString Server_AddOrder_SelMeal_Cell::priceText(double price, const QString& unit)
{
    return QString::asprintf("￥%.2f/", price) + unit;
}

void Server_AddOrder_SelMeal_Cell::setNameColour(QLabel* label, bool red)
{
    // The layout's own style with the colour on top.
    QVariant base = label->property("layoutStyle");
    // The first call saves the original style sheet in a property and later calls append to that
    // copy. Appending to the current sheet would make it longer with each reuse of the view.
    if (!base.isValid()) {
        base = label->styleSheet();
        label->setProperty("layoutStyle", base);
    }
    const QColor colour = red ? QColor(0xc8, 0x1e, 0x1e) : QColor(0x2b, 0x21, 0x18);
    label->setStyleSheet(base.toString() + QStringLiteral("QLabel{color:%1;}").arg(colour.name()));
}

int Server_AddOrder_SelMeal_Cell::rowHeight() const { return m_viewArray.isEmpty() ? 44 : m_viewArray.first()->height(); }

void Server_AddOrder_SelMeal_Cell::refreshCell(const SetMealItem* item1, const SetMealItem* item2)
{
    refeshView(0, item1);
    refeshView(1, item2);
}

void Server_AddOrder_SelMeal_Cell::refreshNewCell(const SetMealItem* item1, const SetMealItem* item2, const SetMealItem* item3,
                                                  const SetMealItem* item4)
{
    refeshView(0, item1);
    refeshView(1, item2);
    refeshView(2, item3);
    refeshView(3, item4);
}

// Fills place k, or empties it for a null component. The view is hidden first and shown again only
// for a component, so a reused row does not keep a leftover. A place the row does not have is
// ignored, so refreshNewCell on a two-view row fills just the first two.
void Server_AddOrder_SelMeal_Cell::refeshView(int k, const SetMealItem* c)
{
    if (k < 0 || k >= m_viewArray.size())
        return;
    Server_AddOrder_SelMeal_Cell_View* view = m_viewArray.at(k);
    view->hide();
    view->setSetMealDelegate(m_setMealDelegate);
    // Running index over all rows, counted from 0: row 2 of a four-view row, place 1, gives 2 * 4
    // + 1 = 9. The view reports its actions under this number.
    view->setItemIndex(m_row * int(m_viewArray.size()) + k);
    if (!c)
        return;
    view->show();
    view->setCSetMealDTID(c->cSetMealDTID);
    view->setCSetMealID(c->cSetMealID);
    view->setCItemCode(c->cItemCode);
    view->setCRepItemCode(c->cRepItemCode);
    view->setIRepCount(c->iRepCount);

    DBHelper* db = m_kvSystem ? m_kvSystem->getDataHelper() : nullptr;
    if (!db)
        return;
    if (c->iReqdFlage == 1) {
        // A replacement is looked up by component id and dish code together, since the id names
        // the component and not the dish put in its place; the default dish needs the id alone.
        const bool replaced = c->isReplaced();
        DBResultSet row = replaced
            ? db->queryData(QStringLiteral("SELECT cSetMealDTID,cItemID,mOptionAddPr,mQty,cCode,cName, cDesp,mStdPr,cUnitName "
                                           "FROM SetMeal_Rep  WHERE cSetMealDTID=? AND cCode=?"),
                            {c->cSetMealDTID, c->cItemCode})
            : db->queryData(QStringLiteral("SELECT cSetMealDTID,cSetMealID,cItemID,cCode,cName,cUnitName,cDesp,mQty,mStdPr,cItemClasID,"
                                           "cItemClasName,mOptionAddPr,iAddPriRelateQtyFlg,iRepCount,bPic1  FROM SetMeal_Def "
                                           "WHERE cSetMealDTID = ? "),
                            {c->cSetMealDTID});
        if (!row.next())
            return;
        const QString unit = row.stringValue(QStringLiteral("cUnitName"));
        if (replaced) {
            view->lblcName()->setText(row.stringValue(QStringLiteral("cName")) + QStringLiteral("[替换]"));
            setNameColour(view->lblcName(), true);
            // A replacement shows the standard price from its own data row, the default dish the
            // price held in the component.
            view->lblPrice()->setText(priceText(row.doubleValue(QStringLiteral("mStdPr")), unit));
        } else {
            view->lblcName()->setText(row.stringValue(QStringLiteral("cName")));
            setNameColour(view->lblcName(), false);
            view->lblPrice()->setText(priceText(c->mItemPrice, unit));
        }
        view->txtItemDesc()->setPlainText(row.stringValue(QStringLiteral("cDesp")));
        view->lblOptionAddPro()->setText(priceText(c->mOptionAddPro, unit));
        view->lblCount()->setText(QString::asprintf("%.1f", c->mCount));
        // A zero added price is hidden here, while an optional component shows it even when it is
        // zero.
        view->setAddedPriceShown(c->mOptionAddPro != 0);
        view->imgCanReplace()->setVisible(c->iRepCount != 0);
        // The same view serves both kinds of component, so each branch sets the visibility of the
        // controls that differ; otherwise a reused view would keep those of the other kind.
        view->btnSelect()->hide();
        view->setCountButtonsShown(false);
        setItemImage(view, row.stringValue(QStringLiteral("cCode")));
        return;
    }

    DBResultSet row = db->queryData(
        QStringLiteral("SELECT cSetMealDTID,cSetMealID,cItemID,cCode,cName,cUnitName,cDesp,mQty,mStdPr,cItemClasID,cItemClasName,"
                       "mOptionAddPr,iAddPriRelateQtyFlg,bPic1  FROM SetMeal_Opt WHERE cSetMealDTID = ?"),
        {c->cSetMealDTID});
    if (!row.next())
        return;
    const QString unit = row.stringValue(QStringLiteral("cUnitName"));
    view->lblcName()->setText(row.stringValue(QStringLiteral("cName")));
    setNameColour(view->lblcName(), false);
    view->txtItemDesc()->setPlainText(row.stringValue(QStringLiteral("cDesp")));
    view->lblPrice()->setText(priceText(c->mItemPrice, unit));
    view->lblOptionAddPro()->setText(priceText(c->mOptionAddPro, unit));
    view->lblCount()->setText(QString::asprintf("%.1f", c->mCount));
    view->setAddedPriceShown(true);
    view->imgCanReplace()->hide();
    view->btnSelect()->show();
    // setChecked does not emit clicked, so filling the view reports no selection to the delegate.
    view->btnSelect()->setChecked(c->bSelected);
    view->setCountButtonsShown(m_iEditOptFlg == 1);
    setItemImage(view, row.stringValue(QStringLiteral("cCode")));
}

void Server_AddOrder_SelMeal_Cell::setItemImage(Server_AddOrder_SelMeal_Cell_View* view, const QString& cCode)
{
    if (view)
        setDishPicture(view->imgItem(), cCode);
}

QString Server_AddOrder_SelMeal_Cell::smallPictureFile(const QString& cCode)
{
    KOVASystem* system = KOVASystem::shared();
    const bool demo = system && system->LoginMode() == KOVASystem::LoginDemo;
    const QString file = demo ? ImageCaches::demoSmallImagePath(cCode) : ImageCaches::smallImagePath(cCode);
    // Checked at each call, so a picture file that arrives later is used the next time the view is
    // filled.
    return QFileInfo::exists(file) ? file : kova::Paths::bundleFile(QStringLiteral("images/item_def_small.png"));
}

void Server_AddOrder_SelMeal_Cell::setDishPicture(QLabel* label, const QString& cCode)
{
    if (!label)
        return;
    const QString file = smallPictureFile(cCode);
    label->setProperty("pictureFile", file);
    // The picture is loaded and scaled in the delayed call, and until then the label keeps its old
    // one. The pointer turns null if the label is deleted before the call runs.
    QPointer<QLabel> target(label);
    kova::callLater(0, label, [target, file] {
        // A reused view asked for another dish in the meantime.
        if (target && target->property("pictureFile").toString() == file)
            target->setPixmap(roundedPicture(QImage(file), target->size(), 10));
    });
}
