/*
 * Shows on/off settings as switch rows, plus one taller row for the order style in the last
 * section. A fixed table gives each switch row its place, texts and tag, and the tag links the row
 * to a getter and setter of the system object. Filling a cell reads the setting and puts the tag
 * on the switch; a flip takes the tag from the switch and writes the new state back. The row
 * counts come from the same table, so a new switch needs a table entry and a case in both
 * readSwitch and writeSwitch.
 */
#include "settings/screens/OtherSettingViewController.h"
#include "settings/screens/SettingPage.h"
#include "settings/cells/DOrderStyleCell.h"
#include "system/KOVASystem.h"
#include "settings/cells/SwitchSettingCell.h"
#include "platform/Controls.h"
#include "ui_OtherSettingViewController.h"
#include <QLabel>

namespace {
// Indexed by section number, so it needs one entry for each of the kSections sections, in order.
const char* const kHeaders[] = {"加单选项", "客位选项", "顾客点餐模式", "在线预点餐模式", "标准点餐模式"};
constexpr int kSections = 5;
} // namespace

const QList<OtherSettingViewController::SwitchRow>& OtherSettingViewController::switchRows()
{
    // Fields are section, row, caption, tip and tag. Rows within a section must run from 0 without
    // gaps, since the row count is the number of entries while a cell is looked up by its row
    // number. Tags do not follow the display order: section 0, row 2 has tag 5, and tag 2 sits in
    // section 1, row 0.
    static const QList<SwitchRow> rows = {
        {0, 0, "快速加单", "选择菜品是直接点菜或者先设置数量等信息后点菜", 0},
        {0, 1, "菜品多选", "允许点重复菜品,可以对一个菜品分别设置不同的做法,口味要求等.", 1},
        {0, 2, "显示菜品排行", "", 5},
        {0, 3, "套餐要求与套餐明显保持一致", "设置套餐要求时，同时应用于套餐明细品项", 9},
        {0, 4, "显示已点菜品加单金额", "", 10},
        {0, 5, "开启自定义加单模式", "开启之前请更新餐饮到186版本,并更新档案", 11},
        {0, 6, "开启演示模式", "默认关闭演示模式", 12},
        {1, 0, "显示客位编号", "设置客位列表中的客位编号是否显示。", 2},
        {1, 1, "自动刷新客位", "选择客位前自动刷新客位状态（只在加单提交时有效）。", 3},
        {2, 0, "显示状态栏", "设置顾客点餐模式中状态栏是否需要显示.", 4},
        {2, 1, "价格标签显示单位", "设置显示菜品价格时是否显示菜品的单位.", 6},
        {2, 2, "在全部类别中浏览菜谱", "关闭选项后只能在过滤的类别中浏览菜谱", 7},
        {3, 0, "预订单声音提醒开关", "设置在线预订单声音提醒是否开启.", 8},
    };
    return rows;
}

// On false, *value is left as it was, so callers set a default first.
bool OtherSettingViewController::readSwitch(KOVASystem* s, int tag, bool* value)
{
    if (!s || !value)
        return false;
    switch (tag) {
    case 0: *value = s->r_FastAddOrder(); return true;
    case 1: *value = s->r_ItemMoreSelect(); return true;
    case 2: *value = s->r_ShowPointCode(); return true;
    case 3: *value = s->r_AutuRefreshPoint(); return true;
    case 4: *value = s->r_ShowTitleBar(); return true;
    case 5: *value = s->r_ItemRing(); return true;
    case 6: *value = s->r_ShowUnitInMenu(); return true;
    case 7: *value = s->r_ClassSelectType(); return true;
    case 8: *value = s->r_OnlineOrderVoice(); return true;
    case 9: *value = s->r_SetMealRequest(); return true;
    case 10: *value = s->r_ShowAddOrderCount(); return true;
    case 11: *value = s->r_ShowCustomerMode(); return true;
    case 12: *value = s->r_OpenDemo(); return true;
    default: return false;
    }
}

// Must pair each tag with the same setting as readSwitch; otherwise a flip would change one
// setting while the row shows another.
bool OtherSettingViewController::writeSwitch(KOVASystem* s, int tag, bool v)
{
    if (!s)
        return false;
    switch (tag) {
    case 0: s->w_FastAddOrder(v); return true;
    case 1: s->w_ItemMoreSelect(v); return true;
    case 2: s->w_ShowPointCode(v); return true;
    case 3: s->w_AutuRefreshPoint(v); return true;
    case 4: s->w_ShowTitleBar(v); return true;
    case 5: s->w_ItemRing(v); return true;
    case 6: s->w_ShowUnitInMenu(v); return true;
    case 7: s->w_ClassSelectType(v); return true;
    case 8: s->w_OnlineOrderVoice(v); return true;
    case 9: s->w_SetMealRequest(v); return true;
    case 10: s->w_ShowAddOrderCount(v); return true;
    case 11: s->w_ShowCustomerMode(v); return true;
    case 12: s->w_OpenDemo(v); return true;
    default: return false;
    }
}

OtherSettingViewController::OtherSettingViewController(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::OtherSettingViewController>())
{
    setObjectName(QStringLiteral("OtherSettingViewController"));
}

OtherSettingViewController::~OtherSettingViewController() = default;

void OtherSettingViewController::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    setupSettingTable(ui->tabView, this);
}

kova::TableView* OtherSettingViewController::tabView() const { return ui->tabView; }

void OtherSettingViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupSettingNavigation(this, QStringLiteral("其他设置"));
}

bool OtherSettingViewController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kova::InterfaceOrientationPortrait;
}

int OtherSettingViewController::numberOfSections(kova::TableView* tableView)
{
    Q_UNUSED(tableView);
    return kSections;
}

int OtherSettingViewController::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    // The last section holds the style row, which has no entry in the switch table and would
    // otherwise count as 0.
    if (section == kSections - 1)
        return 1;
    // Counting entries gives 7, 2, 3 and 1 rows for sections 0 to 3.
    int n = 0;
    for (const SwitchRow& r : switchRows())
        n += r.section == section ? 1 : 0;
    return n;
}

QString OtherSettingViewController::titleForHeaderInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    // The range check comes before the array read; an index outside 0 to 4 gets an empty title.
    return section >= 0 && section < kSections ? QString::fromUtf8(kHeaders[section]) : QString();
}

int OtherSettingViewController::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    return indexPath.section == kSections - 1 ? StyleRowHeight : RowHeight;
}

kova::TableViewCell* OtherSettingViewController::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    if (indexPath.section == kSections - 1) {
        const QString id = QString::fromLatin1(StyleCellIdentifier);
        return tableView->dequeueOrMake<DOrderStyleCell>(id, [](const QString& cellId) {
            auto* cell = new DOrderStyleCell(cellId);
            cell->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
            return cell;
        });
    }
    const QString id = QString::fromLatin1(SwitchCellIdentifier);
    // The signal is connected in the maker, once per cell. Connecting after the dequeue would add
    // another connection on each reuse, and one flip would then be handled several times.
    auto* cell = tableView->dequeueOrMake<SwitchSettingCell>(id, [this](const QString& cellId) {
        auto* made = new SwitchSettingCell(cellId);
        made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
        kova::Switch* swith = made->swith();
        // The handler captures the switch and not a row, because a reused cell may later stand for
        // another setting.
        connect(swith, &kova::Switch::valueChanged, this, [this, swith] { swithChanged(swith); });
        return made;
    });
    for (const SwitchRow& r : switchRows()) {
        if (r.section != indexPath.section || r.row != indexPath.row)
            continue;
        cell->lblCaption()->setText(QString::fromUtf8(r.caption));
        cell->lblTipInfo()->setText(QString::fromUtf8(r.tip));
        // Visibility is set both ways: rows with an empty tip, such as tag 5, hide the label, and
        // a cell reused from such a row gets it back.
        cell->lblTipInfo()->setVisible(r.tip[0] != '\0');
        // Stays off if no system object is available to read from.
        bool on = false;
        readSwitch(kvSystem(), r.tag, &on);
        cell->swith()->setOn(on);
        cell->swith()->setProperty("tag", r.tag);
        break;
    }
    return cell;
}

void OtherSettingViewController::swithChanged(kova::Switch* swith)
{
    if (!swith)
        return;
    bool ok = false;
    // The ok flag matters because a missing tag converts to 0, which is a real setting; without
    // the check, an untagged switch would overwrite the fast-add option.
    const int tag = swith->property("tag").toInt(&ok);
    if (ok)
        writeSwitch(kvSystem(), tag, swith->isOn());
}

void OtherSettingViewController::btnDoneClicked()
{
    // Flips have already been written by now, so Done has nothing to save and merely notifies and
    // closes.
    if (m_otherDelegate)
        m_otherDelegate->otherDelegateMethods();
    popupViewClose();
}
