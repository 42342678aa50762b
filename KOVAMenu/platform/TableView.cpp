/*
 * Lays out a scrolling table that keeps cells just for the rows in view, and draws those cells.
 * reloadPass() puts the shown cells away and has computeGeometry() ask the data source and
 * delegate for counts and heights; layoutPass() then fetches cells for the rows that meet the
 * visible area and pools those that left it. Callbacks can ask for more work in the middle of
 * this, so m_passDepth marks a running pass, requests made meanwhile just set a flag, and
 * endPass() carries them out. Inserted and deleted rows are gathered, used to move the selection,
 * and end in a full reload.
 */
#include "platform/TableView.h"
#include "platform/Log.h"
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QPainter>
#include <QTextEdit>
#include <algorithm>
#include <utility>

namespace kova {
namespace {
// Strip at the right edge for a drawn accessory. Layout, painting and the hit test in
// contentTapped() share this value and must agree.
constexpr int kAccessoryWidth = 32;
// Deferred passes run after a pass before we give up on a handler that always asks again.
constexpr int kMaxDeferredPasses = 8;
const QColor kSelectedBlue(0x05, 0x8c, 0xf5);
const QColor kSelectedGray(0xd9, 0xd9, 0xd9);
const QColor kSeparator(0xe0, 0xe0, 0xe0);
const QColor kGroupedBackground(0xd8, 0xdb, 0xe1);

// Tells contentTapped() which widgets keep a tap for themselves. A label is not among them, so
// tapping a row's text selects the row.
bool isControl(QWidget* w)
{
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSlider*>(w)
        || qobject_cast<QComboBox*>(w) || qobject_cast<QTextEdit*>(w);
}
} // namespace

// ---------------------------------------------------------------- TableViewCell

TableViewCell::TableViewCell(CellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), m_reuseIdentifier(reuseIdentifier), m_style(style)
{
    // The labels live in this inner widget and the accessory view in the cell itself, so narrowing
    // the inner widget is enough to keep them apart.
    m_contentView = new QWidget(this);
    m_contentView->setObjectName("contentView");
    resize(320, 44);
}

TableViewCell::~TableViewCell() = default;

QLabel* TableViewCell::textLabel()
{
    // Made on first use, so a cell has just the labels that were asked for; layoutSubviews() tests
    // each one for null. The layout call below places the new label at once.
    if (!m_text) {
        m_text = new QLabel(m_contentView);
        m_text->setObjectName("textLabel");
        QFont f = m_text->font();
        f.setBold(m_style != StyleValue2);
        f.setPointSize(f.pointSize() + 2);
        m_text->setFont(f);
        m_text->show();
        layoutSubviews();
    }
    return m_text;
}

QLabel* TableViewCell::detailTextLabel()
{
    if (!m_detail) {
        m_detail = new QLabel(m_contentView);
        m_detail->setObjectName("detailTextLabel");
        QPalette pal = m_detail->palette();
        pal.setColor(QPalette::WindowText, m_style == StyleValue2 ? QColor(0x52, 0x66, 0x91) : QColor(0x80, 0x80, 0x80));
        m_detail->setPalette(pal);
        if (m_style == StyleValue1)
            m_detail->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detail->show();
        layoutSubviews();
    }
    return m_detail;
}

QLabel* TableViewCell::imageView()
{
    // The new label has no picture yet, so this first layout gives it zero size. It gets its
    // square, and the text moves over, at a later layoutSubviews() with a pixmap set.
    if (!m_image) {
        m_image = new QLabel(m_contentView);
        m_image->setObjectName("imageView");
        m_image->setScaledContents(true);
        m_image->show();
        layoutSubviews();
    }
    return m_image;
}

void TableViewCell::setAccessoryType(AccessoryType type)
{
    m_accessory = type;
    layoutSubviews();
    update();
}

void TableViewCell::setAccessoryView(QWidget* view)
{
    // The cell owns its accessory view. The old one is deleted later rather than at once, so it
    // can be replaced from one of its own signal handlers; setting the same view again keeps it.
    if (m_accessoryView && m_accessoryView != view)
        m_accessoryView->deleteLater();
    m_accessoryView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    layoutSubviews();
}

void TableViewCell::setSelected(bool selected, bool animated)
{
    Q_UNUSED(animated);
    m_selected = selected;
    update();
}

void TableViewCell::setHighlighted(bool highlighted, bool animated)
{
    Q_UNUSED(animated);
    m_highlighted = highlighted;
    update();
}

void TableViewCell::prepareForReuse()
{
    // Only the two marks are reset. Label texts, picture and accessory stay from the previous row,
    // so the data source has to set whatever differs between rows.
    m_selected = false;
    m_highlighted = false;
    update();
}

void TableViewCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    int accessory = 0;
    if (m_accessoryView) {
        // A custom view gets at most half the width and a margin of 10. In a cell 320 wide, a view
        // 60 wide sits at 250 and leaves 250 for the content.
        const QSize s = m_accessoryView->sizeHint().boundedTo(QSize(w / 2, h));
        accessory = s.width() + 10;
        m_accessoryView->setGeometry(w - accessory, (h - s.height()) / 2, s.width(), s.height());
    } else if (m_accessory != AccessoryNone) {
        accessory = kAccessoryWidth;
    }
    m_contentView->setGeometry(0, 0, qMax(0, w - accessory), h);
    const int cw = m_contentView->width();
    int x = 10;
    // The picture is a square with 4 above and below: in a cell 44 high it is 36 wide at 10, and
    // the text starts at 50.
    if (m_image && m_image->pixmap().isNull() == false) {
        m_image->setGeometry(x, 4, h - 8, h - 8);
        x += h - 4;
    } else if (m_image) {
        m_image->setGeometry(x, 4, 0, 0);
    }
    const int textW = qMax(0, cw - x - 10);
    switch (m_style) {
    // Splits the height at 55 percent: with 44 the title takes 2 to 24 and the detail starts at
    // 24, 17 high. Without a detail label the title gets nearly the full height.
    case StyleSubtitle:
        if (m_text)
            m_text->setGeometry(x, 2, textW, m_detail ? h * 55 / 100 - 2 : h - 4);
        if (m_detail)
            m_detail->setGeometry(x, h * 55 / 100, textW, h * 45 / 100 - 2);
        break;
    // Both labels get six tenths of the width and overlap in the middle: of 300, the text covers 0
    // to 180 and the detail 120 to 300. Right alignment of the detail keeps short texts apart.
    case StyleValue1:
        if (m_text)
            m_text->setGeometry(x, 0, textW * 6 / 10, h);
        if (m_detail)
            m_detail->setGeometry(x + textW * 4 / 10, 0, textW * 6 / 10, h);
        break;
    case StyleValue2:
        if (m_detail)
            m_detail->setGeometry(x, 0, textW / 4, h);
        if (m_text)
            m_text->setGeometry(x + textW / 4 + 6, 0, textW * 3 / 4 - 6, h);
        break;
    // The remaining style has no place for a detail label, so one that was created is shrunk to
    // nothing.
    default:
        if (m_text)
            m_text->setGeometry(x, 0, textW, h);
        if (m_detail)
            m_detail->setGeometry(x, 0, 0, 0);
        break;
    }
}

void TableViewCell::resizeEvent(QResizeEvent*) { layoutSubviews(); }

void TableViewCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool marked = (m_selected || m_highlighted) && m_selectionStyle != SelectionStyleNone;
    const QColor fill = marked ? (m_selectionStyle == SelectionStyleGray ? kSelectedGray : kSelectedBlue) : m_background;
    p.fillRect(rect(), fill);
    p.setPen(kSeparator);
    p.drawLine(m_grouped ? 0 : 10, height() - 1, width(), height() - 1);
    // Neighbouring cells form one frame together: each draws its sides, the first adds the top
    // edge and the last the bottom edge, over its separator.
    if (m_grouped) {
        p.setPen(QColor(0xa8, 0xab, 0xb3));
        p.drawLine(0, 0, 0, height());
        p.drawLine(width() - 1, 0, width() - 1, height());
        if (m_firstInGroup)
            p.drawLine(0, 0, width(), 0);
        if (m_lastInGroup)
            p.drawLine(0, height() - 1, width(), height() - 1);
    }
    // A custom accessory view takes the place of the drawn mark, as in layoutSubviews().
    if (m_accessoryView || m_accessory == AccessoryNone)
        return;
    QRect box(width() - kAccessoryWidth, 0, kAccessoryWidth - 8, height());
    QFont f = font();
    f.setPointSize(f.pointSize() + 4);
    f.setBold(true);
    p.setFont(f);
    p.setPen(marked ? Qt::white : (m_accessory == AccessoryCheckmark ? QColor(0x32, 0x4f, 0x85) : QColor(0x80, 0x80, 0x80)));
    switch (m_accessory) {
    case AccessoryCheckmark: p.drawText(box, Qt::AlignCenter, QString::fromUtf8("\u2713")); break;
    case AccessoryDisclosureIndicator: p.drawText(box, Qt::AlignCenter, QString::fromUtf8("\u203a")); break;
    case AccessoryDetailDisclosureButton: p.drawText(box, Qt::AlignCenter, QString::fromUtf8("\u24d8")); break;
    default: break;
    }
}

// ---------------------------------------------------------------- TableView

TableView::TableView(QWidget* parent) : TableView(Plain, parent) {}

TableView::TableView(Style style, QWidget* parent) : ScrollView(parent), m_style(style)
{
    setAlwaysBounceVertical(true);
    setStyle(style);
}

TableView::~TableView()
{
    // The ScrollView part is destroyed after this class, and by then must not hold a delegate that
    // expects a whole table.
    setDelegate(nullptr);
}

void TableView::setStyle(Style style)
{
    // Header heights, side insets and cell borders depend on the style, so a loaded table is
    // rebuilt. Before the first load there is nothing to redo.
    m_style = style;
    setBackgroundColor(style == Grouped ? kGroupedBackground : QColor(Qt::white));
    if (m_loaded)
        reloadData();
}

void TableView::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

void TableView::setTableDelegate(TableViewDelegate* delegate)
{
    // The same object serves twice: this class asks it about rows, and the scrolling base gets it
    // as its own delegate.
    m_tableDelegate = delegate;
    setDelegate(delegate);
}

void TableView::setRowHeight(int height)
{
    m_rowHeight = height;
    if (m_loaded)
        reloadData();
}

void TableView::setTableHeaderView(QWidget* view)
{
    if (m_tableHeader && m_tableHeader != view)
        m_tableHeader->deleteLater();
    m_tableHeader = view;
    // The view keeps the height it comes with, which becomes the room above the first section.
    // computeGeometry() sets its width again on each run.
    if (view)
        addSubview(view, QRect(0, 0, width(), view->height()));
    if (m_loaded)
        reloadData();
}

void TableView::setTableFooterView(QWidget* view)
{
    if (m_tableFooter && m_tableFooter != view)
        m_tableFooter->deleteLater();
    m_tableFooter = view;
    // The top of 0 is provisional; computeGeometry() moves the footer below the last section.
    if (view)
        addSubview(view, QRect(0, 0, width(), view->height()));
    if (m_loaded)
        reloadData();
}

void TableView::setEditing(bool editing, bool animated)
{
    Q_UNUSED(animated);
    m_editing = editing;
    m_swiped = IndexPath{-1, -1};
    // Hiding a focused delete button runs focus handlers; the rows stay put meanwhile.
    beginPass();
    // Walks a copy, so the iterators stay good even if a callback changes m_visible.
    const QHash<IndexPath, TableViewCell*> visible = m_visible;
    for (auto it = visible.cbegin(); it != visible.cend(); ++it)
        applyEditing(it.value(), it.key());
    endPass();
}

void TableView::applyEditing(TableViewCell* cell, const IndexPath& path)
{
    auto* button = cell->findChild<QPushButton*>("deleteButton", Qt::FindDirectChildrenOnly);
    // The cheap tests come first: the data source is asked only when the whole table is being
    // edited or this row was swiped. Without a delegate a permitted row counts as deletable.
    const bool editable = m_dataSource && (m_editing || path == m_swiped) && m_dataSource->canEditRowAtIndexPath(this, path)
        && (!m_tableDelegate || m_tableDelegate->editingStyleForRowAtIndexPath(this, path) == EditingStyleDelete);
    if (!editable) {
        if (button)
            button->hide();
        return;
    }
    if (!button) {
        button = new QPushButton(cell);
        button->setObjectName("deleteButton");
        button->setStyleSheet("QPushButton { background: #d23a2e; color: white; border-radius: 4px; padding: 4px 10px; }");
        // The button stays with its cell when the cell is reused, so the row is looked up at the
        // click: a cell made for row 2 may show row 9 by then. A cell no longer on show gives an
        // invalid path and nothing is deleted.
        connect(button, &QPushButton::clicked, this, [this, cell] {
            const IndexPath p = indexPathForCell(cell);
            if (!p.isValid() || !m_dataSource)
                return;
            // Cleared before the call, as committing may remove the row and the path would then
            // mean another one.
            m_swiped = IndexPath{-1, -1};
            m_dataSource->commitEditingStyle(this, EditingStyleDelete, p);
        });
    }
    button->setText(m_tableDelegate ? m_tableDelegate->titleForDeleteConfirmationButtonForRowAtIndexPath(this, path)
                                    : QString::fromUtf8("\u5220\u9664"));
    // Placed from the cell's present size, so the cell needs its final frame before applyEditing()
    // runs.
    const QSize s = button->sizeHint();
    button->setGeometry(cell->width() - s.width() - 8, (cell->height() - s.height()) / 2, s.width(), s.height());
    button->show();
    button->raise();
}

void TableView::contentSwiped(const QPoint& contentPoint, int dx)
{
    const IndexPath p = indexPathForRowAtPoint(contentPoint);
    const IndexPath old = m_swiped;
    // Only a swipe to the left on an editable row opens a delete button; any other call closes the
    // open one. At most one row is swiped at a time.
    m_swiped = (dx < 0 && p.isValid() && m_dataSource && m_dataSource->canEditRowAtIndexPath(this, p)) ? p : IndexPath{-1, -1};
    // The old row is visited to hide its button and the new one to show it. An invalid path finds
    // no cell and is passed over.
    for (const IndexPath& q : {old, m_swiped})
        if (TableViewCell* c = m_visible.value(q))
            applyEditing(c, q);
}

int TableView::insetX() const
{
    if (m_style != Grouped)
        return 0;
    // A width of 600 still gets the narrow inset of 10; 601 gets 45.
    return width() > 600 ? 45 : 10;
}

void TableView::ensureLoaded() const
{
    // Lets the const getters load the table on first use. During a pass reloadData() only sets a
    // flag, so the getter then answers from the sections known so far.
    if (!m_loaded && m_dataSource)
        const_cast<TableView*>(this)->reloadData();
}

int TableView::numberOfSections() const
{
    ensureLoaded();
    return m_sections.size();
}

int TableView::numberOfRowsInSection(int section) const
{
    ensureLoaded();
    return section >= 0 && section < m_sections.size() ? m_sections[section].rowTops.size() : 0;
}

void TableView::computeGeometry()
{
    m_sections.clear();
    // Runs down the content as the next free position. A grouped table with one untitled section
    // of three rows of 44 and default heights gets a header of 10, rows at 10, 54 and 98, a footer
    // of 10 and a section bottom of 152.
    int y = 0;
    if (m_tableHeader) {
        setSubviewFrame(m_tableHeader, QRect(0, 0, width(), m_tableHeader->height()));
        y = m_tableHeader->height();
    }
    m_contentTop = y;
    if (m_dataSource) {
        const int count = qMax(0, m_dataSource->numberOfSections(this));
        for (int s = 0; s < count; ++s) {
            Section sec;
            sec.top = y;
            sec.header = m_dataSource->titleForHeaderInSection(this, s);
            sec.footer = m_dataSource->titleForFooterInSection(this, s);
            // A negative height from the delegate means the default; 0 is taken as given and
            // leaves no room. The same holds for rows and footers below.
            int hh = m_tableDelegate ? m_tableDelegate->heightForHeaderInSection(this, s) : -1;
            if (hh < 0) {
                hh = !sec.header.isEmpty() ? (m_style == Grouped ? 44 : m_headerHeight) : (m_style == Grouped ? 10 : 0);
            }
            sec.headerHeight = hh;
            y += hh;
            const int rows = qMax(0, m_dataSource->numberOfRowsInSection(this, s));
            sec.rowTops.reserve(rows);
            sec.rowHeights.reserve(rows);
            for (int r = 0; r < rows; ++r) {
                int h = m_tableDelegate ? m_tableDelegate->heightForRowAtIndexPath(this, IndexPath{s, r}) : -1;
                if (h < 0)
                    h = m_rowHeight;
                sec.rowTops.append(y);
                sec.rowHeights.append(h);
                y += h;
            }
            int fh = m_tableDelegate ? m_tableDelegate->heightForFooterInSection(this, s) : -1;
            if (fh < 0)
                fh = !sec.footer.isEmpty() ? 30 : (m_style == Grouped ? 10 : 0);
            sec.footerHeight = fh;
            y += fh;
            sec.bottom = y;
            m_sections.append(sec);
        }
    }
    if (m_tableFooter) {
        setSubviewFrame(m_tableFooter, QRect(0, y, width(), m_tableFooter->height()));
        y += m_tableFooter->height();
    }
    // The width stored here is also how layoutPass() notices a resize: when it differs from the
    // widget's width, the geometry is computed again.
    ScrollView::setContentSize(QSize(width(), y));
}

void TableView::recycle(TableViewCell* cell)
{
    // Hiding a cell that holds the focus would hand it on to the next field, whose handler
    // may move the table: a pooled cell just lets it go.
    if (QWidget* focus = cell->window()->focusWidget(); focus && (focus == cell || cell->isAncestorOf(focus)))
        focus->clearFocus();
    cell->hide();
    cell->setHighlighted(false);
    keepHiddenSubview(cell);
    // Without an identifier no dequeue could ever find the cell again, so it is deleted instead of
    // pooled.
    if (cell->reuseIdentifier().isEmpty()) {
        cell->deleteLater();
        return;
    }
    m_pool[cell->reuseIdentifier()].append(cell);
}

void TableView::reloadData()
{
    // A reload in the middle of a pass would rebuild m_sections and m_visible under the loops that
    // walk them, so it is only noted.
    if (m_passDepth > 0) {
        m_reloadPending = true;
        return;
    }
    beginPass();
    reloadPass();
    layoutPass();
    endPass();
}

void TableView::endPass()
{
    // Only the outermost pass carries out deferred work; a nested one leaves the flags to it.
    if (--m_passDepth > 0)
        return;
    // What was asked for meanwhile runs once now, against the state the pass left.
    for (int round = 0; m_reloadPending || m_layoutPending; ++round) {
        // Rounds 0 to 7 run; a handler still asking after those eight is cut off here, as the loop
        // would otherwise never end.
        if (round == kMaxDeferredPasses) {
            kova::log(QStringLiteral("table view: its rows keep asking for another layout; stopped after %1").arg(round));
            m_reloadPending = m_layoutPending = false;
            break;
        }
        // A table that never loaded loads now, as layoutContent() would have.
        const bool reload = m_reloadPending || (!m_loaded && m_dataSource && width() > 0);
        // Cleared before the work, so a request made during this round counts for the next.
        m_reloadPending = m_layoutPending = false;
        // With no data source or no width yet there is nothing to lay out, and the request is
        // dropped.
        if (!reload && !m_loaded)
            break;
        // Raised again so that calls from this round's callbacks are deferred too instead of
        // recursing.
        ++m_passDepth;
        if (reload)
            reloadPass();
        layoutPass();
        --m_passDepth;
    }
}

void TableView::reloadPass()
{
    // Set before the data source is asked anything: a callback that reads the row count would
    // otherwise request another reload through ensureLoaded().
    m_loaded = true;
    // Off the books before any is hidden: hiding runs focus handlers that may look at the table.
    QList<QPointer<TableViewCell>> cells;
    // Guarded pointers, because a focus handler run by hiding one cell may delete another; that
    // entry then reads as null and is skipped.
    for (TableViewCell* cell : std::as_const(m_visible))
        cells.append(cell);
    m_visible.clear();
    // Section headers are not pooled. They are deleted here, and layoutPass() makes new ones from
    // the current titles.
    const QHash<int, QWidget*> headers = std::exchange(m_headers, {});
    for (const QPointer<TableViewCell>& cell : std::as_const(cells))
        if (cell)
            recycle(cell);
    for (QWidget* header : headers) {
        removeSubview(header);
        header->hide();
        header->deleteLater();
    }
    // Has to come before the trimming below, which compares with the new counts. A section that is
    // gone counts 0 rows, so all its selections go.
    computeGeometry();
    // Selections beyond the new rows go.
    m_selected.removeIf([this](const IndexPath& p) { return p.row >= numberOfRowsInSection(p.section); });
    m_swiped = IndexPath{-1, -1};
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath>& paths, int)
{
    if (m_passDepth > 0) {
        m_reloadPending = true;
        return;
    }
    if (!m_loaded) {
        layoutContent();
        return;
    }
    beginPass();
    QList<QPointer<TableViewCell>> cells;
    for (const IndexPath& p : paths) {
        // Only rows on show have a cell to replace; layoutPass() then finds them missing and asks
        // for new cells. Their heights stay as last computed unless the width has changed.
        if (TableViewCell* cell = m_visible.take(p))
            cells.append(cell);
    }
    for (const QPointer<TableViewCell>& cell : std::as_const(cells))
        if (cell)
            recycle(cell);
    layoutPass();
    endPass();
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath>& paths, int)
{
    // Outside beginUpdates() and endUpdates() each call is applied by itself, so the data source
    // must already match that single step. Inserts and deletes that belong together need the pair
    // around them.
    m_pendingInserts += paths;
    if (!m_updates)
        applyRowUpdates();
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>& paths, int)
{
    m_pendingDeletes += paths;
    if (!m_updates)
        applyRowUpdates();
}

// The section list is not looked at: the whole table reloads. Inside an update group nothing is
// done here, since endUpdates() ends in a reload anyway.
void TableView::reloadSections(const QList<int>&, int) { if (!m_updates) reloadData(); }
void TableView::beginUpdates() { ++m_updates; }
void TableView::endUpdates()
{
    // Groups nest and only the outermost end applies them. An end without a begin is ignored.
    if (m_updates > 0 && --m_updates == 0)
        applyRowUpdates();
}

void TableView::applyRowUpdates()
{
    QList<IndexPath> deletes = std::exchange(m_pendingDeletes, {});
    QList<IndexPath> inserts = std::exchange(m_pendingInserts, {});
    // Nothing was shown yet, so there are no old positions to translate; the first load simply
    // reads the data source's final state.
    if (!m_loaded) {
        reloadData();
        return;
    }
    // Sorted and without duplicates: a path given twice would count twice below, and shifting
    // selections past inserts works only in ascending order.
    std::sort(deletes.begin(), deletes.end());
    deletes.erase(std::unique(deletes.begin(), deletes.end()), deletes.end());
    std::sort(inserts.begin(), inserts.end());
    inserts.erase(std::unique(inserts.begin(), inserts.end()), inserts.end());

    // Rows each section should have afterwards, for the check at the end: 5 rows with two deletes
    // and one insert should give 4.
    QList<int> expected;
    for (const Section& sec : std::as_const(m_sections))
        expected.append(sec.rowTops.size());
    for (const IndexPath& d : std::as_const(deletes))
        if (d.section >= 0 && d.section < expected.size())
            --expected[d.section];
    for (const IndexPath& i : std::as_const(inserts))
        if (i.section >= 0 && i.section < expected.size())
            ++expected[i.section];

    // Selections follow their rows: deletions by old positions, then insertions by new ones.
    QList<IndexPath> selected;
    for (IndexPath p : std::as_const(m_selected)) {
        if (deletes.contains(p))
            continue;
        // Selected row 5 with deletes 1 and 3 and inserts 0 and 4: two deletes above make it 3,
        // insert 0 moves it to 4, and insert 4 then moves it to 5.
        int above = 0;
        for (const IndexPath& d : std::as_const(deletes))
            if (d.section == p.section && d.row < p.row)
                ++above;
        p.row -= above;
        for (const IndexPath& i : std::as_const(inserts))
            if (i.section == p.section && i.row <= p.row)
                ++p.row;
        selected.append(p);
    }
    m_selected = selected;
    reloadData();

    // A mismatch is only logged. The table already shows what the data source reported, whatever
    // the announced changes were.
    for (int s = 0; s < expected.size() && s < m_sections.size(); ++s) {
        const int now = m_sections[s].rowTops.size();
        if (now != expected[s])
            kova::log(QStringLiteral("table view: section %1 has %2 rows after the update, %3 expected").arg(s).arg(now).arg(expected[s]));
    }
}

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    // With nothing pooled the caller gets null and has to make a cell. A cell handed out leaves
    // the pool at once, so two rows cannot receive the same one.
    auto it = m_pool.find(identifier);
    if (it == m_pool.end() || it->isEmpty())
        return nullptr;
    TableViewCell* cell = it->takeLast();
    cell->prepareForReuse();
    return cell;
}

void TableView::layoutContent()
{
    if (m_passDepth > 0) {
        m_layoutPending = true;
        return;
    }
    // The first layout doubles as the first load, but waits until there is a data source and a
    // width to compute with.
    if (!m_loaded) {
        if (!m_dataSource || width() <= 0)
            return;
        reloadData();
        return;
    }
    beginPass();
    layoutPass();
    endPass();
}

void TableView::layoutPass()
{
    if (contentSize().width() != width())
        computeGeometry();
    // Layouts asked for up to here are this one.
    m_layoutPending = false;
    // Visible span in content coordinates. Something that merely touches an edge is outside: a row
    // ending exactly at top is not wanted.
    const int top = contentOffset().y();
    const int bottom = top + height();
    const int x = insetX();
    const int cellW = qMax(0, width() - 2 * x);
    QSet<IndexPath> wanted;
    QSet<int> wantedHeaders;
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section& sec = m_sections[s];
        if (sec.bottom <= top || sec.top >= bottom)
            continue;
        if (sec.headerHeight > 0 && sec.top + sec.headerHeight > top && sec.top < bottom)
            wantedHeaders.insert(s);
        // Finds the first row starting below top and steps back one. With rows at 10, 54 and 98
        // and top at 60 the search gives index 2, so row 1, covering 54 to 98, comes first. A top
        // above all rows gives -1, raised to 0.
        auto first = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), top);
        int r = int(first - sec.rowTops.begin()) - 1;
        if (r < 0)
            r = 0;
        for (; r < sec.rowTops.size() && sec.rowTops[r] < bottom; ++r) {
            if (sec.rowTops[r] + sec.rowHeights[r] <= top)
                continue;
            wanted.insert(IndexPath{s, r});
        }
    }
    // Rows that left the visible area go back to their pools first, so they can be reused;
    // off the books before any is hidden, as hiding runs focus handlers.
    QList<QPointer<TableViewCell>> leaving;
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!wanted.contains(it.key())) {
            leaving.append(it.value());
            it = m_visible.erase(it);
        } else {
            ++it;
        }
    }
    for (const QPointer<TableViewCell>& cell : std::as_const(leaving))
        if (cell)
            recycle(cell);
    // A set has no order; sorting makes the requests for cells run from top to bottom.
    QList<IndexPath> order(wanted.begin(), wanted.end());
    std::sort(order.begin(), order.end());
    for (const IndexPath& p : order) {
        // Once a reload waits, the data source may no longer have these rows.
        if (m_reloadPending)
            return;
        // The reference stays good across the callbacks below, because a reload asked for by them
        // waits until the pass is over.
        const Section& sec = m_sections[p.section];
        const QRect frame(x, sec.rowTops[p.row], cellW, sec.rowHeights[p.row]);
        TableViewCell* cell = m_visible.value(p);
        if (!cell && m_dataSource) {
            ++m_cellRequests;
            // A null answer leaves a gap, and the row is asked for again at the next layout.
            cell = m_dataSource->cellForRowAtIndexPath(this, p);
            if (!cell)
                continue;
            // The data source may return a cell it held on to that still lies in a pool. Left
            // there, it could be dequeued for a second row while on show in this one.
            for (auto& list : m_pool)
                list.removeAll(cell);
            m_visible.insert(p, cell);
            cell->m_grouped = m_style == Grouped;
            cell->m_firstInGroup = p.row == 0;
            cell->m_lastInGroup = p.row == sec.rowTops.size() - 1;
            applySelection(cell, p);
            addSubview(cell, frame);
            // After addSubview(), since the delete button is placed by the cell's size.
            applyEditing(cell, p);
            if (m_tableDelegate)
                m_tableDelegate->willDisplayCell(this, cell, p);
        } else if (cell) {
            setSubviewFrame(cell, frame);
        }
    }
    // Headers can wait as well: the pending reload throws them all away and lays out again.
    if (m_reloadPending)
        return;
    for (auto it = m_headers.begin(); it != m_headers.end();) {
        if (!wantedHeaders.contains(it.key())) {
            removeSubview(it.value());
            it.value()->hide();
            it.value()->deleteLater();
            it = m_headers.erase(it);
        } else {
            ++it;
        }
    }
    for (int s : wantedHeaders) {
        const Section& sec = m_sections[s];
        const QRect frame(x, sec.top, cellW, sec.headerHeight);
        // A header already on show is only moved. The delegate is asked for one just when its
        // section's header comes into view.
        if (QWidget* h = m_headers.value(s)) {
            setSubviewFrame(h, frame);
            continue;
        }
        // The delegate's own view wins over the title. With neither, the header's height stays as
        // empty space.
        QWidget* h = m_tableDelegate ? m_tableDelegate->viewForHeaderInSection(this, s) : nullptr;
        if (!h) {
            if (sec.header.isEmpty())
                continue;
            auto* label = new QLabel(sec.header);
            label->setObjectName("sectionHeader");
            label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
            label->setContentsMargins(m_style == Grouped ? 10 : 12, 0, 0, m_style == Grouped ? 6 : 2);
            QFont f = label->font();
            f.setBold(true);
            label->setFont(f);
            if (m_style == Plain) {
                label->setAutoFillBackground(true);
                QPalette pal = label->palette();
                pal.setColor(QPalette::Window, QColor(0xa5, 0xb1, 0xba));
                pal.setColor(QPalette::WindowText, Qt::white);
                label->setPalette(pal);
            } else {
                QPalette pal = label->palette();
                pal.setColor(QPalette::WindowText, QColor(0x4c, 0x56, 0x6c));
                label->setPalette(pal);
            }
            h = label;
        }
        m_headers.insert(s, h);
        addSubview(h, frame);
    }
}

void TableView::applySelection(TableViewCell* cell, const IndexPath& path)
{
    // m_selected is the truth and the cell's mark a copy of it, so a row selected while out of
    // view gets its mark when its cell arrives.
    const bool selected = m_selected.contains(path);
    if (cell->isSelected() != selected)
        cell->setSelected(selected, false);
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const { return m_visible.value(indexPath); }

QList<TableViewCell*> TableView::visibleCells() const
{
    QList<IndexPath> paths = indexPathsForVisibleRows();
    QList<TableViewCell*> cells;
    for (const IndexPath& p : paths)
        cells.append(m_visible.value(p));
    return cells;
}

QList<IndexPath> TableView::indexPathsForVisibleRows() const
{
    // Hash keys come in no order, so they are sorted by position.
    QList<IndexPath> paths = m_visible.keys();
    std::sort(paths.begin(), paths.end());
    return paths;
}

IndexPath TableView::indexPathForRowAtPoint(const QPoint& p) const
{
    for (int s = 0; s < m_sections.size(); ++s) {
        const Section& sec = m_sections[s];
        if (p.y() < sec.top || p.y() >= sec.bottom)
            continue;
        // The last row starting at or above the point, provided it reaches that far: with rows at
        // 10 and 54, a point at 53 is row 0 and one at 54 is row 1. A header or footer gives an
        // invalid path.
        auto it = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), p.y());
        const int r = int(it - sec.rowTops.begin()) - 1;
        if (r >= 0 && p.y() < sec.rowTops[r] + sec.rowHeights[r])
            return IndexPath{s, r};
    }
    return IndexPath{-1, -1};
}

IndexPath TableView::indexPathForCell(const TableViewCell* cell) const
{
    // Searches only the cells on show, so a pooled cell gives an invalid path; the delete button's
    // handler relies on that.
    for (auto it = m_visible.cbegin(); it != m_visible.cend(); ++it)
        if (it.value() == cell)
            return it.key();
    return IndexPath{-1, -1};
}

QRect TableView::rectForRowAtIndexPath(const IndexPath& p) const
{
    ensureLoaded();
    // A row that does not exist gives a null rectangle, which selecting, scrolling and tapping use
    // as their test for a valid path.
    if (p.section < 0 || p.section >= m_sections.size() || p.row < 0 || p.row >= m_sections[p.section].rowTops.size())
        return QRect();
    const Section& sec = m_sections[p.section];
    return QRect(insetX(), sec.rowTops[p.row], qMax(0, width() - 2 * insetX()), sec.rowHeights[p.row]);
}

QRect TableView::rectForHeaderInSection(int section) const
{
    if (section < 0 || section >= m_sections.size())
        return QRect();
    const Section& sec = m_sections[section];
    return QRect(insetX(), sec.top, qMax(0, width() - 2 * insetX()), sec.headerHeight);
}

QWidget* TableView::headerViewForSection(int section) const { return m_headers.value(section); }

void TableView::selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition position)
{
    // Selecting from code tells the delegate nothing; userSelect() adds those calls for taps.
    if (rectForRowAtIndexPath(indexPath).isNull())
        return;
    if (!m_multiple) {
        for (const IndexPath& old : std::as_const(m_selected))
            if (TableViewCell* c = m_visible.value(old))
                c->setSelected(false, animated);
        m_selected.clear();
    }
    if (!m_selected.contains(indexPath))
        m_selected.append(indexPath);
    if (TableViewCell* c = m_visible.value(indexPath))
        c->setSelected(true, animated);
    if (position != ScrollPositionNone)
        scrollToRowAtIndexPath(indexPath, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& indexPath, bool animated)
{
    m_selected.removeAll(indexPath);
    if (TableViewCell* c = m_visible.value(indexPath))
        c->setSelected(false, animated);
}

// With several rows selected this is the one longest in the list, not the topmost.
IndexPath TableView::indexPathForSelectedRow() const { return m_selected.isEmpty() ? IndexPath{-1, -1} : m_selected.first(); }

void TableView::scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated)
{
    const QRect r = rectForRowAtIndexPath(indexPath);
    if (r.isNull())
        return;
    QPoint o = contentOffset();
    // For a row at 500, 44 high, in a view of 400: top gives 500, middle 521 - 200 = 321, and
    // bottom 144. The 1 is added because QRect::bottom() is the last line inside, here 543.
    switch (position) {
    case ScrollPositionTop: o.setY(r.top()); break;
    case ScrollPositionMiddle: o.setY(r.center().y() - height() / 2); break;
    case ScrollPositionBottom: o.setY(r.bottom() + 1 - height()); break;
    default: scrollRectToVisible(r, animated); return;
    }
    const QPoint lo = minimumContentOffset();
    const QPoint hi = maximumContentOffset();
    // Keeps rows near either end from scrolling the table past its limits; they end up as close to
    // the wanted place as possible.
    o.setY(qBound(lo.y(), o.y(), hi.y()));
    setContentOffset(o, animated);
}

void TableView::userSelect(const IndexPath& p)
{
    if (!m_allowsSelection || m_editing)
        return;
    if (m_tableDelegate && !m_tableDelegate->shouldSelectRowAtIndexPath(this, p))
        return;
    // With multiple selection a second tap takes the mark off again. With single selection it
    // falls through and didSelectRowAtIndexPath is called once more, without a deselect.
    if (m_multiple && m_selected.contains(p)) {
        deselectRowAtIndexPath(p, false);
        if (m_tableDelegate)
            m_tableDelegate->didDeselectRowAtIndexPath(this, p);
        return;
    }
    // The old row is deselected and reported before the new one is selected, so the delegate hears
    // of the two in that order.
    const IndexPath old = indexPathForSelectedRow();
    if (!m_multiple && old.isValid() && old != p) {
        deselectRowAtIndexPath(old, false);
        if (m_tableDelegate)
            m_tableDelegate->didDeselectRowAtIndexPath(this, old);
    }
    selectRowAtIndexPath(p, false, ScrollPositionNone);
    if (m_tableDelegate)
        m_tableDelegate->didSelectRowAtIndexPath(this, p);
}

bool TableView::tapRowAtIndexPath(const IndexPath& indexPath)
{
    if (!m_loaded)
        layoutContent();
    const QRect r = rectForRowAtIndexPath(indexPath);
    if (r.isNull())
        return false;
    scrollRectToVisible(r, false);
    // Takes the same way as a real tap, delegate calls included. The result says only that the row
    // exists; the selection may still have been refused.
    userSelect(indexPath);
    return true;
}

void TableView::contentTapped(const QPoint& contentPoint, QWidget* target)
{
    // Climbs from the widget that was hit, since the control may be a parent of it, such as a
    // combo box around its inner parts.
    for (QWidget* w = target; w && w != viewport(); w = w->parentWidget()) {
        if (isControl(w))
            return;   // the control handles its own tap
    }
    if (m_swiped.isValid()) {
        // A tap elsewhere only takes the delete button away.
        contentSwiped(contentPoint, 0);
        return;
    }
    const IndexPath p = indexPathForRowAtPoint(contentPoint);
    if (!p.isValid())
        return;
    TableViewCell* cell = m_visible.value(p);
    // Only the right strip belongs to the detail button: for a cell covering 0 to 319, taps from
    // 287 on. They call the accessory handler and leave the selection alone.
    if (cell && cell->accessoryType() == TableViewCell::AccessoryDetailDisclosureButton
        && contentPoint.x() >= subviewFrame(cell).right() - kAccessoryWidth) {
        if (m_tableDelegate)
            m_tableDelegate->accessoryButtonTappedForRowWithIndexPath(this, p);
        return;
    }
    userSelect(p);
}

void TableView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
}

} // namespace kova
