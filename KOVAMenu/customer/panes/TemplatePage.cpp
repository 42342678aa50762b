/*
 * Turns a page template and a class's dishes into widgets. The menu database supplies the
 * template, its rows and its background; the data database supplies the dishes, fetched singly by
 * their position in the class. A caller gets the template id, counts its slots to learn the number
 * of pages, then walks the rows with forEachRow to pair each with a dish index and draws a label
 * or touch area for it. The functions keep no state between calls, and a missing database gives an
 * empty result or the caller's fallback.
 */
#include "customer/panes/TemplatePage.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QLabel>
#include <QPushButton>

namespace {
DBHelper* menuDb(KOVASystem* system) { return system ? system->getMenuHelper() : nullptr; }
DBHelper* dataDb(KOVASystem* system) { return system ? system->getDataHelper() : nullptr; }

// readRows fetches these columns by position, so a change in their order must be matched by the
// indexes there.
const QString kRowColumns = QStringLiteral(
    "iActionOrLabel, iOpeType, iPosX, iPosY, iPosW, iPosH, cTouch, iImgPosX, iImgPosY, iImgPosW, iImgPosH, iFontSize, "
    "iFontColor, iMarkGroup");
// The same test as TemplateRow::isPictureSlot, so that counts made in SQL agree with checks on a
// loaded row. It begins with AND because it is appended to the TPID condition.
const QString kSlotCondition = QStringLiteral(" AND iOpeType IN (1, 7) AND iActionOrLabel = 0");

QList<TemplateRow> readRows(KOVASystem* system, const QString& tpid, bool slotsOnly)
{
    QList<TemplateRow> out;
    DBHelper* db = menuDb(system);
    if (!db)
        return out;
    // Sorting by iMarkGroup keeps the rows of one dish together, which forEachRow depends on: it
    // counts a dish at each change of group.
    DBResultSet rs = db->queryData(QStringLiteral("SELECT ") + kRowColumns + QStringLiteral(" FROM KMK_MenuTemplateInfo WHERE TPID = ?")
                                       + (slotsOnly ? kSlotCondition : QString()) + QStringLiteral(" ORDER BY iMarkGroup"),
                                   {tpid});
    while (rs.next()) {
        TemplateRow r;
        r.iActionOrLabel = rs.intValue(0);
        r.iOpeType = rs.intValue(1);
        r.pos = QRect(rs.intValue(2), rs.intValue(3), rs.intValue(4), rs.intValue(5));
        r.cTouch = rs.stringValue(6);
        r.imgPos = QRect(rs.intValue(7), rs.intValue(8), rs.intValue(9), rs.intValue(10));
        r.iFontSize = rs.intValue(11);
        r.iFontColor = rs.stringValue(12);
        r.iMarkGroup = rs.intValue(13);
        out << r;
    }
    return out;
}
} // namespace

namespace TemplatePage {

QString templateForClass(KOVASystem* system, const QString& classID, const QString& previous)
{
    DBHelper* db = menuDb(system);
    if (!db)
        return previous;
    DBResultSet at = db->queryData(QStringLiteral("SELECT TPID FROM KMK_AT WHERE cITEMCLASSID = ? LIMIT 1"), {classID});
    if (at.next())
        return at.stringValue(0);
    // A class without a row of its own takes the template the table returns first; no sort order
    // is requested.
    DBResultSet first = db->queryData(QStringLiteral("SELECT TPID FROM KMK_MenuTemplate LIMIT 1 OFFSET 0"));
    if (first.next())
        return first.stringValue(0);
    return previous;
}

int slotCount(KOVASystem* system, const QString& tpid)
{
    DBHelper* db = menuDb(system);
    if (!db)
        return 0;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT COUNT(*) FROM KMK_MenuTemplateInfo WHERE TPID = ?") + kSlotCondition, {tpid});
    return rs.next() ? rs.intValue(0) : 0;
}

QList<TemplateRow> slotRows(KOVASystem* system, const QString& tpid) { return readRows(system, tpid, true); }
QList<TemplateRow> rows(KOVASystem* system, const QString& tpid) { return readRows(system, tpid, false); }

QImage background(KOVASystem* system, const QString& tpid)
{
    DBHelper* db = menuDb(system);
    if (!db)
        return QImage();
    DBResultSet rs = db->queryData(QStringLiteral("SELECT BgPic FROM KMK_MenuTemplate WHERE TPID = ? LIMIT 1"), {tpid});
    if (!rs.next())
        return QImage();
    // Empty or undecodable picture data gives a null image, the same answer as a missing row.
    return QImage::fromData(rs.dataValue(0));
}

QString dishView(bool isCumClass) { return isCumClass ? QStringLiteral("ItemView_Custom") : QStringLiteral("ItemView"); }

int dishCount(KOVASystem* system, bool isCumClass, const QString& classID)
{
    DBHelper* db = dataDb(system);
    if (!db)
        return 0;
    // The filter has to stay equal to the one in dishAt: a count of 13 means that indexes 0 to 12
    // find a dish there.
    DBResultSet rs = db->queryData(QStringLiteral("SELECT COUNT(*) FROM ") + dishView(isCumClass)
                                       + QStringLiteral(" WHERE cItemClasID = ? AND iStopFlg = 0"),
                                   {classID});
    return rs.next() ? rs.intValue(0) : 0;
}

std::optional<TemplateDish> dishAt(KOVASystem* system, bool isCumClass, const QString& classID, int index)
{
    DBHelper* db = dataDb(system);
    // A negative index is refused here; one past the last dish simply finds no row, so both end as
    // nullopt.
    if (!db || index < 0)
        return std::nullopt;
    DBResultSet rs = db->queryData(QStringLiteral("SELECT cItemID, cCode, cName, mStdPr, cUnitName, cDesp, iSelloutFlg FROM ")
                                       + dishView(isCumClass)
                                       + QStringLiteral(" WHERE cItemClasID = ? AND iStopFlg = 0 LIMIT 1 OFFSET ?"),
                                   {classID, index});
    if (!rs.next())
        return std::nullopt;
    TemplateDish d;
    d.cItemID = rs.stringValue(0);
    d.cCode = rs.stringValue(1);
    d.cName = rs.stringValue(2);
    d.mStdPr = rs.stringValue(3);
    d.cUnitName = rs.stringValue(4);
    d.cDesp = rs.stringValue(5);
    d.soldOut = rs.intValue(6) == 1;
    return d;
}

// Rounds up so that a partly filled last page counts: 13 dishes on 6 slots give (13 + 5) / 6 = 3
// pages, and 0 dishes give 5 / 6 = 0.
int pageCount(int dishes, int slotTotal) { return slotTotal > 0 ? (dishes + slotTotal - 1) / slotTotal : 0; }

QString pageTitle(int page, int pages) { return QStringLiteral("第 %1 页 (共 %2 页)").arg(page).arg(pages); }

// With firstDish 6 and row groups 1, 1, 2, 2, 3 the rows get dishes 6, 6, 7, 7, 8. Only the change
// counts, not its size: groups 1 and 3 are neighbouring dishes. A list that starts at group 2
// begins with dish 7.
void forEachRow(const QList<TemplateRow>& rows, int firstDish, const std::function<void(const TemplateRow&, int dish)>& fn)
{
    int dish = firstDish;
    int group = 1;
    for (const TemplateRow& r : rows) {
        if (r.iMarkGroup != group) {
            group = r.iMarkGroup;
            ++dish;
        }
        fn(r, dish);
    }
}

QString labelText(const TemplateRow& row, const TemplateDish& dish)
{
    switch (row.iOpeType) {
    // Both values go into one arg call, so a percent sign followed by a digit in the price is not
    // taken for a placeholder when the unit is filled in.
    case 0: return QStringLiteral("￥%1/%2").arg(dish.mStdPr, dish.cUnitName);
    case 1: return dish.cName;
    case 2: return dish.cDesp;
    default: return QString();
    }
}

QLabel* addLabel(QWidget* parent, const TemplateRow& row, const TemplateDish& dish)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(LabelName));
    label->setGeometry(row.pos);
    label->setText(labelText(row, dish));
    QFont font(QStringLiteral("Helvetica"));
    // QFont accepts only pixel sizes above zero, so a stored size of 0 becomes 1.
    font.setPixelSize(qMax(1, row.iFontSize)); // page points are pixels here
    label->setFont(font);
    const QColor colour = KOVASystem::colorWithHexString(row.iFontColor);
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;").arg(colour.name()));
    label->setAlignment(Qt::AlignCenter);
    // Only the description wraps; price and name stay on a single line.
    label->setWordWrap(row.iOpeType == 2);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setProperty("tag", row.iOpeType);
    label->setProperty(ItemIdProperty, dish.cItemID);
    label->show();
    return label;
}

// The mark is a child of the button, so imgPos counts from the button's corner, not the page's. It
// is created even for a dish not yet ordered, which lets markOf find it later and show it without
// rebuilding the page.
QPushButton* addTouchArea(QWidget* parent, const TemplateRow& row, const TemplateDish& dish, const QPixmap& mark, bool ordered)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(TouchName));
    button->setGeometry(row.pos);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    button->setProperty("tag", row.iOpeType);
    button->setProperty(ItemIdProperty, dish.cItemID);
    auto* image = new QLabel(button);
    image->setObjectName(QString::fromLatin1(MarkName));
    image->setProperty("tag", MarkTag);
    image->setGeometry(row.imgPos);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without a picture or a real target size the mark stays an empty label, but it still exists
    // for markOf.
    if (!mark.isNull() && row.imgPos.width() > 0 && row.imgPos.height() > 0)
        image->setPixmap(mark.scaled(row.imgPos.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // A child hidden explicitly stays hidden when its parent is shown, so showing the button below
    // does not reveal the mark of an unordered dish.
    image->setVisible(ordered);
    button->show();
    return button;
}

QWidget* markOf(QWidget* touchArea)
{
    if (!touchArea)
        return nullptr;
    for (QWidget* child : touchArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (child->property("tag").toInt() == MarkTag)
            return child;
    return nullptr;
}

} // namespace TemplatePage
