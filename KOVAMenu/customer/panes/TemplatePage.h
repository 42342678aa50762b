#pragma once
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

class KOVASystem;
class QLabel;
class QPushButton;
class QWidget;

// One row of KMK_MenuTemplateInfo: a text label (iActionOrLabel not 0) or a touch area; a touch
// area of kind 1 (small picture) or 7 (big picture) is also a picture slot. Rows of one dish
// share iMarkGroup.
struct TemplateRow {
    int iActionOrLabel = 0;
    int iOpeType = 0;
    QRect pos;
    QString cTouch;
    QRect imgPos;
    int iFontSize = 0;
    QString iFontColor;
    int iMarkGroup = 0;

    bool isLabel() const { return iActionOrLabel != 0; }
    bool isPictureSlot() const { return iActionOrLabel == 0 && (iOpeType == 1 || iOpeType == 7); }
    bool smallPicture() const { return iOpeType == 1; }
};

// The dish a slot shows: one row of the class's dish list.
struct TemplateDish {
    QString cItemID;
    QString cCode;
    QString cName;
    QString mStdPr; // as stored
    QString cUnitName;
    QString cDesp;
    bool soldOut = false;
};

// The pages of the template guest menus: the dishes of one class laid out on a page template,
// a page per template's worth of dishes. Read from the menu-design and data files on every
// call; nothing is cached.
namespace TemplatePage {
// Object names of what the helpers draw.
inline const char* const LabelName = "templateLabel";
inline const char* const TouchName = "touchArea";
inline const char* const MarkName = "orderedMarker";
constexpr int MarkTag = 999;
// The dish id of a touch area.
inline const char* const ItemIdProperty = "cItemID";

// The template of a class: its KMK_AT row, else the first template, else `previous`.
QString templateForClass(KOVASystem* system, const QString& classID, const QString& previous);
// Picture slots of a template.
int slotCount(KOVASystem* system, const QString& tpid);
QList<TemplateRow> slotRows(KOVASystem* system, const QString& tpid);
// Every row of a template, by iMarkGroup.
QList<TemplateRow> rows(KOVASystem* system, const QString& tpid);
// The background picture (BgPic); null when none.
QImage background(KOVASystem* system, const QString& tpid);

// The dish view of the class tree in use.
QString dishView(bool isCumClass);
// Dishes of a class that are not stopped, and dish `index` of them in the view's own order.
int dishCount(KOVASystem* system, bool isCumClass, const QString& classID);
std::optional<TemplateDish> dishAt(KOVASystem* system, bool isCumClass, const QString& classID, int index);
// Pages for that many dishes (0 without slots).
int pageCount(int dishes, int slotTotal);
// "第 %d 页 (共 %d 页)".
QString pageTitle(int page, int pages);

// Walks the rows from the page's first dish: a new iMarkGroup moves to the next dish, the
// rows before the first change serve the dish `firstDish` only if their group is 1.
void forEachRow(const QList<TemplateRow>& rows, int firstDish, const std::function<void(const TemplateRow&, int dish)>& fn);

// A label's text: 0 "￥price/unit", 1 the name, 2 the description, else nothing.
QString labelText(const TemplateRow& row, const TemplateDish& dish);
// A label of the row for the dish, added to parent (touches pass through it).
QLabel* addLabel(QWidget* parent, const TemplateRow& row, const TemplateDish& dish);
// A touch area of the row for the dish with its order mark (tag 999, shown when ordered),
// added to parent; its "tag" property is iOpeType and its ItemIdProperty the dish id.
QPushButton* addTouchArea(QWidget* parent, const TemplateRow& row, const TemplateDish& dish, const QPixmap& mark, bool ordered);
// The order mark of a touch area, or nullptr.
QWidget* markOf(QWidget* touchArea);
} // namespace TemplatePage
