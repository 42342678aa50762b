#pragma once
#include "platform/ScrollView.h"
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace kova {

class TableView;

// A row of a section.
struct IndexPath {
    int section = 0;
    int row = 0;
    static IndexPath forRow(int row, int section) { return IndexPath{section, row}; }
    bool isValid() const { return section >= 0 && row >= 0; }
    friend bool operator==(const IndexPath& a, const IndexPath& b) { return a.section == b.section && a.row == b.row; }
    friend bool operator!=(const IndexPath& a, const IndexPath& b) { return !(a == b); }
    friend bool operator<(const IndexPath& a, const IndexPath& b) { return a.section != b.section ? a.section < b.section : a.row < b.row; }
};
inline size_t qHash(const IndexPath& p, size_t seed = 0) { return ::qHash(qint64(p.section) << 32 | quint32(p.row), seed); }

// One row's widget. Custom cells derive from it and put their widgets into contentView()
// (or load a layout into it); the plain styles offer textLabel/detailTextLabel/imageView.
class TableViewCell : public QWidget {
    Q_OBJECT
public:
    enum CellStyle { StyleDefault, StyleValue1, StyleValue2, StyleSubtitle };
    enum AccessoryType { AccessoryNone, AccessoryDisclosureIndicator, AccessoryDetailDisclosureButton, AccessoryCheckmark };
    enum SelectionStyle { SelectionStyleNone, SelectionStyleBlue, SelectionStyleGray };

    explicit TableViewCell(CellStyle style = StyleDefault, const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);
    ~TableViewCell() override;

    QString reuseIdentifier() const { return m_reuseIdentifier; }
    void setReuseIdentifier(const QString& id) { m_reuseIdentifier = id; }
    CellStyle cellStyle() const { return m_style; }
    QWidget* contentView() const { return m_contentView; }
    // Made on first use.
    QLabel* textLabel();
    QLabel* detailTextLabel();
    QLabel* imageView();
    bool hasTextLabel() const { return m_text != nullptr; }

    AccessoryType accessoryType() const { return m_accessory; }
    void setAccessoryType(AccessoryType type);
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view);   // owned
    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; update(); }
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);
    // Background colour (default white).
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& c) { m_background = c; update(); }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // Called when the cell is handed out again by dequeueReusableCellWithIdentifier().
    virtual void prepareForReuse();
    // Lays out contentView and the standard labels; override to place custom widgets.
    virtual void layoutSubviews();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;
    QString m_reuseIdentifier;
    CellStyle m_style;
    QWidget* m_contentView;
    QLabel* m_text = nullptr;
    QLabel* m_detail = nullptr;
    QLabel* m_image = nullptr;
    AccessoryType m_accessory = AccessoryNone;
    QPointer<QWidget> m_accessoryView;
    SelectionStyle m_selectionStyle = SelectionStyleBlue;
    bool m_selected = false;
    bool m_highlighted = false;
    QColor m_background = Qt::white;
    int m_tag = 0;
    bool m_grouped = false;
    bool m_firstInGroup = false;
    bool m_lastInGroup = false;
};

// Rows come from here, asked by index path; optional parts have default bodies.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    virtual int numberOfSections(TableView* tableView) { Q_UNUSED(tableView); return 1; }
    virtual int numberOfRowsInSection(TableView* tableView, int section) = 0;
    virtual TableViewCell* cellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) = 0;
    virtual QString titleForHeaderInSection(TableView* tableView, int section) { Q_UNUSED(tableView); Q_UNUSED(section); return QString(); }
    virtual QString titleForFooterInSection(TableView* tableView, int section) { Q_UNUSED(tableView); Q_UNUSED(section); return QString(); }
    virtual bool canEditRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(indexPath); return false; }
    // style is TableView::EditingStyle.
    virtual void commitEditingStyle(TableView* tableView, int style, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(style); Q_UNUSED(indexPath); }
};

// Optional layout and selection answers. Heights < 0 mean "use the table's own".
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual int heightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(indexPath); return -1; }
    virtual int heightForHeaderInSection(TableView* tableView, int section) { Q_UNUSED(tableView); Q_UNUSED(section); return -1; }
    virtual int heightForFooterInSection(TableView* tableView, int section) { Q_UNUSED(tableView); Q_UNUSED(section); return -1; }
    // A header widget (owned by the table afterwards); nullptr for the standard title.
    virtual QWidget* viewForHeaderInSection(TableView* tableView, int section) { Q_UNUSED(tableView); Q_UNUSED(section); return nullptr; }
    virtual void willDisplayCell(TableView* tableView, TableViewCell* cell, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(cell); Q_UNUSED(indexPath); }
    // Return false to refuse the selection of a row.
    virtual bool shouldSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(indexPath); return true; }
    virtual void didSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(indexPath); }
    virtual void didDeselectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(indexPath); }
    virtual void accessoryButtonTappedForRowWithIndexPath(TableView* tableView, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(indexPath); }
    // Editing: the style of an editable row (TableView::EditingStyle) and its button's title.
    virtual int editingStyleForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) { Q_UNUSED(tableView); Q_UNUSED(indexPath); return 1; }
    virtual QString titleForDeleteConfirmationButtonForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath)
    {
        Q_UNUSED(tableView); Q_UNUSED(indexPath);
        return QString::fromUtf8("\u5220\u9664");
    }
};

// A scrolling list of sections and rows. Only rows inside the visible area are built (asked
// of the data source); rows leaving it go to the reuse pool of their identifier. Can be
// placed in a Designer layout (promoted QWidget, header "platform/TableView.h").
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum Style { Plain, Grouped };
    enum ScrollPosition { ScrollPositionNone, ScrollPositionTop, ScrollPositionMiddle, ScrollPositionBottom };
    enum EditingStyle { EditingStyleNone, EditingStyleDelete, EditingStyleInsert };
    enum SeparatorStyle { SeparatorStyleNone, SeparatorStyleSingleLine };

    explicit TableView(QWidget* parent = nullptr);
    explicit TableView(Style style, QWidget* parent = nullptr);
    ~TableView() override;

    Style style() const { return m_style; }
    void setStyle(Style style);
    TableViewDataSource* dataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDelegate* tableDelegate() const { return m_tableDelegate; }
    // The delegate also hears the scroll notices.
    void setTableDelegate(TableViewDelegate* delegate);

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    int sectionHeaderHeight() const { return m_headerHeight; }
    void setSectionHeaderHeight(int height) { m_headerHeight = height; }
    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool on) { m_allowsSelection = on; }
    bool allowsMultipleSelection() const { return m_multiple; }
    void setAllowsMultipleSelection(bool on) { m_multiple = on; }
    SeparatorStyle separatorStyle() const { return m_separator; }
    void setSeparatorStyle(SeparatorStyle style) { m_separator = style; update(); }
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    // Views above and below the rows (owned).
    QWidget* tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(QWidget* view);
    QWidget* tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(QWidget* view);
    // In editing mode (or after a swipe to the left on a row) editable rows show a delete
    // button ("deleteButton"); its tap is handed to commitEditingStyle() of the data source.
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);
    // The row showing its delete button after a swipe, if any.
    IndexPath swipedRow() const { return m_swiped; }

    // How changed rows come and go; rows here take their new places at once.
    enum RowAnimation { RowAnimationFade, RowAnimationRight, RowAnimationLeft, RowAnimationTop, RowAnimationBottom,
                        RowAnimationNone, RowAnimationMiddle, RowAnimationAutomatic = 100 };

    // Asks the data source again; visible cells go back to their pools first.
    void reloadData();
    void reloadRowsAtIndexPaths(const QList<IndexPath>& paths, int animation = RowAnimationAutomatic);
    // Rows the data source has just added or removed (the data source answers the new counts
    // already). Selected rows keep their selection and move with the rows around them; a
    // selected row that is deleted loses it. A section whose new count differs from the old
    // one plus the insertions minus the deletions is logged as a data-source fault.
    // Between beginUpdates() and endUpdates() they wait and apply together (deletions by
    // their old positions, insertions by their new ones).
    void insertRowsAtIndexPaths(const QList<IndexPath>& paths, int animation = RowAnimationAutomatic);
    void deleteRowsAtIndexPaths(const QList<IndexPath>& paths, int animation = RowAnimationAutomatic);
    void reloadSections(const QList<int>& sections, int animation = RowAnimationAutomatic);
    void beginUpdates();
    void endUpdates();

    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
    // A pooled cell of that identifier, or a new one from make() (which gets the identifier).
    // Cell must be the class every cell of that identifier has.
    template <class Cell, class Make>
    Cell* dequeueOrMake(const QString& identifier, Make make)
    {
        if (TableViewCell* pooled = dequeueReusableCellWithIdentifier(identifier))
            return static_cast<Cell*>(pooled);
        return make(identifier);
    }

    // Both load the rows first when the table has not asked its data source yet.
    int numberOfSections() const;
    int numberOfRowsInSection(int section) const;
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    QList<TableViewCell*> visibleCells() const;
    QList<IndexPath> indexPathsForVisibleRows() const;
    // The row at a point in content coordinates; invalid (-1, -1) when none.
    IndexPath indexPathForRowAtPoint(const QPoint& contentPoint) const;
    IndexPath indexPathForCell(const TableViewCell* cell) const;
    QRect rectForRowAtIndexPath(const IndexPath& indexPath) const;
    QRect rectForHeaderInSection(int section) const;
    QWidget* headerViewForSection(int section) const;

    void selectRowAtIndexPath(const IndexPath& indexPath, bool animated, ScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& indexPath, bool animated);
    IndexPath indexPathForSelectedRow() const;   // invalid when none
    QList<IndexPath> indexPathsForSelectedRows() const { return m_selected; }
    void scrollToRowAtIndexPath(const IndexPath& indexPath, ScrollPosition position, bool animated);

    // Taps a row as the user would: scrolls it into view, selects it and tells the delegate.
    bool tapRowAtIndexPath(const IndexPath& indexPath);

    // How many times the data source was asked for a cell.
    int cellRequests() const { return m_cellRequests; }

protected:
    void layoutContent() override;
    void contentTapped(const QPoint& contentPoint, QWidget* target) override;
    void contentSwiped(const QPoint& contentPoint, int dx) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Section {
        int top = 0;           // y of the header
        int headerHeight = 0;
        int footerHeight = 0;
        QString header;
        QString footer;
        QList<int> rowTops;    // y of each row
        QList<int> rowHeights;
        int bottom = 0;
    };
    void computeGeometry();
    void ensureLoaded() const;
    // A reload or layout asked for while one runs (a cell's focus handler scrolling the table,
    // a data source reloading from cellForRowAtIndexPath) waits for the running one to end.
    void beginPass() { ++m_passDepth; }
    void endPass();
    void reloadPass();
    void layoutPass();
    void recycle(TableViewCell* cell);
    void userSelect(const IndexPath& indexPath);
    void applySelection(TableViewCell* cell, const IndexPath& path);
    void applyEditing(TableViewCell* cell, const IndexPath& path);
    // Applies the waiting insertions and deletions.
    void applyRowUpdates();
    int insetX() const;

    Style m_style = Plain;
    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    int m_rowHeight = 44;
    int m_headerHeight = 22;
    bool m_allowsSelection = true;
    bool m_multiple = false;
    bool m_editing = false;
    SeparatorStyle m_separator = SeparatorStyleSingleLine;
    QColor m_background;
    QList<Section> m_sections;
    QHash<IndexPath, TableViewCell*> m_visible;
    QHash<int, QWidget*> m_headers;
    QHash<QString, QList<TableViewCell*>> m_pool;
    QList<IndexPath> m_selected;
    IndexPath m_swiped{-1, -1};
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    int m_contentTop = 0;
    int m_cellRequests = 0;
    bool m_loaded = false;
    int m_passDepth = 0;
    bool m_layoutPending = false;
    bool m_reloadPending = false;
    int m_updates = 0;
    QList<IndexPath> m_pendingDeletes;
    QList<IndexPath> m_pendingInserts;
};

} // namespace kova
