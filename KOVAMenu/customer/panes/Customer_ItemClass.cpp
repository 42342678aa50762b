/*
 * Fills two button bars from the class tree and keeps an index and a class ID for each level.
 * initView() loads the top level, initSmallClass() loads the children of m_bigClassID, and
 * markAndReport() marks the buttons and tells the delegate. A click on a big class enters this
 * path at initSmallClass(), a click on a small one at markAndReport(). A click knows its position
 * alone, and classIdAt() turns that into an ID.
 */
#include "customer/panes/Customer_ItemClass.h"
#include "ui_Customer_ItemClass.h"
#include "customer/panes/Customer_ItemClassDelegate.h"
#include "platform/ScrollView.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include <QPushButton>
#include <QStyle>

namespace {
// Table and order of a class tree; the names are fixed, never taken from outside.
QString classTable(bool custom) { return custom ? QStringLiteral("KVB_ItemClass_Custom") : QStringLiteral("KVB_ItemClass"); }
QString classOrder(bool custom) { return custom ? QStringLiteral("iOrder") : QStringLiteral("cCode"); }
}

Customer_ItemClass::Customer_ItemClass(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::Customer_ItemClass>()), m_kvSystem(KOVASystem::shared())
{
    ui->setupUi(this);
    for (kova::ScrollView* bar : {ui->scrollViewBigClass, ui->scrollViewSmallClass}) {
        bar->setShowsHorizontalScrollIndicator(false);
        bar->setShowsVerticalScrollIndicator(false);
        bar->setBounces(true);
    }
}

Customer_ItemClass::~Customer_ItemClass() = default;

kova::ScrollView* Customer_ItemClass::scrollViewBigClass() const { return ui->scrollViewBigClass; }
kova::ScrollView* Customer_ItemClass::scrollViewSmallClass() const { return ui->scrollViewSmallClass; }

// Sorts by "tag", the position given in buildBar(), so the result does not depend on the order in
// which the bar lists its subviews. Subviews that are not buttons are left out.
static QList<QPushButton*> barButtons(kova::ScrollView* bar)
{
    QList<QPushButton*> buttons;
    for (QWidget* w : bar->subviews())
        if (auto* b = qobject_cast<QPushButton*>(w))
            buttons << b;
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->property("tag").toInt() < b->property("tag").toInt(); });
    return buttons;
}

QList<QPushButton*> Customer_ItemClass::bigClassButtons() const { return barButtons(ui->scrollViewBigClass); }
QList<QPushButton*> Customer_ItemClass::smallClassButtons() const { return barButtons(ui->scrollViewSmallClass); }

// Reads one level of the tree in display order. The parent counts at level 2 alone; level 1
// ignores it. Without a system object or database the list is empty, and the bars then come out
// empty too.
QList<Customer_ItemClass::ClassRow> Customer_ItemClass::classes(int level, const QString& parentId) const
{
    QList<ClassRow> rows;
    DBHelper* db = m_kvSystem ? m_kvSystem->getDataHelper() : nullptr;
    if (!db)
        return rows;
    QString sql = QStringLiteral("SELECT cItemClasID, cName FROM ") + classTable(m_bCustomClass) + QStringLiteral(" WHERE iLevel = ?");
    QVariantList args{level};
    if (level == 2) {
        sql += QStringLiteral(" AND cPItemClasID = ?");
        args << parentId;
    }
    sql += QStringLiteral(" ORDER BY ") + classOrder(m_bCustomClass);
    DBResultSet rs = db->queryData(sql, args);
    while (rs.next())
        rows << ClassRow{rs.stringValue(0), rs.stringValue(1)};
    return rows;
}

// Has to filter and sort exactly as classes() does, because n is a button's position in that list:
// n = 2 skips two rows and returns the third. A position past the last row gives an empty ID.
QString Customer_ItemClass::classIdAt(int level, const QString& parentId, int n) const
{
    DBHelper* db = m_kvSystem ? m_kvSystem->getDataHelper() : nullptr;
    if (!db)
        return QString();
    QString sql = QStringLiteral("SELECT cItemClasID FROM ") + classTable(m_bCustomClass) + QStringLiteral(" WHERE iLevel = ?");
    QVariantList args{level};
    if (level == 2) {
        sql += QStringLiteral(" AND cPItemClasID = ?");
        args << parentId;
    }
    sql += QStringLiteral(" ORDER BY ") + classOrder(m_bCustomClass) + QStringLiteral(" LIMIT 1 OFFSET ?");
    args << n;
    DBResultSet rs = db->queryData(sql, args);
    return rs.next() ? rs.stringValue(0) : QString();
}

void Customer_ItemClass::setSelected(QPushButton* button, bool selected)
{
    // A new button has no "selected" property, which reads as false, so unselected new buttons
    // skip the restyling.
    if (button->property("selected").toBool() == selected)
        return;
    button->setProperty("selected", selected);
    // Changing a property does not make Qt apply property-based style rules again; taking the
    // style off and putting it back does.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void Customer_ItemClass::buildBar(kova::ScrollView* bar, const QList<ClassRow>& rows, bool big)
{
    for (QWidget* w : bar->subviews()) {
        bar->removeSubview(w);
        // Deletion waits for the event loop, so a signal handler still running on an old button
        // does not lose it.
        w->deleteLater();
    }
    // Three classes make a strip 390 wide, with the last button starting at 260.
    bar->setContentSize(QSize(ButtonWidth * int(rows.size()), ButtonHeight));
    bar->setContentOffset(QPoint(0, 0));
    for (int n = 0; n < rows.size(); ++n) {
        auto* button = new QPushButton(rows[n].name);
        button->setObjectName(big ? QStringLiteral("bigClassButton") : QStringLiteral("smallClassButton"));
        button->setProperty("classButton", true);
        button->setProperty("small", !big);
        button->setProperty("tag", n);
        button->setProperty("classId", rows[n].id);
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(rows[n].name);
        // The position and the level are captured by value, since both outlive this loop only as
        // copies.
        connect(button, &QPushButton::clicked, this, [this, n, big] { big ? bigClassClicked(n) : smallClassClicked(n); });
        bar->addSubview(button, QRect(ButtonWidth * n, 0, ButtonWidth, ButtonHeight));
        button->show();
    }
}

void Customer_ItemClass::initView()
{
    m_bCustomClass = m_kvSystem && m_kvSystem->isCustomClass();
    const QList<ClassRow> big = classes(1, QString());
    buildBar(ui->scrollViewBigClass, big, true);
    // Falls back to the first class only while none is chosen, so a repeated initView() keeps the
    // earlier choice.
    if (m_bigClassID.isEmpty() && !big.isEmpty())
        m_bigClassID = big.first().id;
    initSmallClass();
}

void Customer_ItemClass::initSmallClass()
{
    const QList<ClassRow> small = classes(2, m_bigClassID);
    buildBar(ui->scrollViewSmallClass, small, false);
    // Also takes effect after a click on a big class, which clears the ID. If the big class has no
    // sub-classes, the ID stays empty and is reported that way.
    if (m_smallClassID.isEmpty() && !small.isEmpty())
        m_smallClassID = small.first().id;
    markAndReport();
}

void Customer_ItemClass::markAndReport()
{
    // Marking goes by index while the report below goes by ID, so whoever changes one of the two
    // must change the other.
    for (QPushButton* b : bigClassButtons())
        setSelected(b, b->property("tag").toInt() == m_bigClasIndex);
    for (QPushButton* b : smallClassButtons())
        setSelected(b, b->property("tag").toInt() == m_smallClasIndex);
    if (m_delegate)
        m_delegate->SelectClass(m_bCustomClass, m_smallClassID);
}

void Customer_ItemClass::bigClassClicked(int n)
{
    m_bigClasIndex = n;
    m_smallClasIndex = 0;
    // Without this, initSmallClass() would keep the sub-class of the previous big class and report
    // it under the new one. Once cleared, it takes the first child, which agrees with index 0.
    m_smallClassID.clear();
    m_bigClassID = classIdAt(1, QString(), n);
    initSmallClass();
}

void Customer_ItemClass::smallClassClicked(int n)
{
    m_smallClasIndex = n;
    m_smallClassID = classIdAt(2, m_bigClassID, n);
    markAndReport();
}
