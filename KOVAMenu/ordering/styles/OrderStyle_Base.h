#pragma once
#include "ordering/styles/BigImageDelegate.h"
#include "ordering/styles/OrderStyleDelegate.h"
#include "ui/base/BaseViewController.h"
#include <QList>
#include <QString>

class ItemOrder;
class OrderStyle_BigImage;
class QLabel;
class QPushButton;
namespace kova {
class TableView;
}

// The common base of the display styles of the add-dishes screen. It holds what the screen
// gives (where clause, order clause, order book, the screen as delegate), owns the three sort
// buttons with their order clauses and the big-picture overlay, switches between list and
// overlay, and forwards every pick to the screen; it never changes the order itself.
//
// Layout of the style's view: the sort bar viewOrderBy on top (with the highlight viewMask),
// viewNormal below it for the list, the overlay over everything (hidden).
class OrderStyle_Base : public BaseViewController, public OrderStyleDelegate, public BigImageDelegate {
    Q_OBJECT
public:
    // Sort states kept in the buttons' tags.
    enum SortTag { SortNone = 0, SortAscending = 1, SortDescending = 2 };

    explicit OrderStyle_Base(QObject* parent = nullptr);
    ~OrderStyle_Base() override;

    QString cWhere() const { return m_cWhere; }
    void setCWhere(const QString& where) { m_cWhere = where; }
    QString cOrderByFilter() const { return m_cOrderByFilter; }
    void setCOrderByFilter(const QString& orderBy) { m_cOrderByFilter = orderBy; }
    OrderStyleDelegate* delegate() const { return m_delegate; }
    void setDelegate(OrderStyleDelegate* d) { m_delegate = d; }
    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* order) { m_itemOrder = order; }
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int i) { m_pageIndex = i; }
    int iItemCount() const { return m_iItemCount; }
    // The dish view every query of the style reads (decided when the view loads).
    QString viewName() const { return m_viewName; }

    QPushButton* btnCode() const { return m_btnCode; }
    QPushButton* btnName() const { return m_btnName; }
    QPushButton* btnPrice() const { return m_btnPrice; }
    QWidget* viewMask() const { return m_viewMask; }
    QWidget* viewOrderBy() const { return m_viewOrderBy; }
    QWidget* viewNormal() const { return m_viewNormal; }
    OrderStyle_BigImage* bigImageView() const { return m_bigImageView; }
    // The list and the tip picture of the list and grid styles (nullptr in style 4).
    kova::TableView* tableViewDetail() const { return m_tableViewDetail; }
    QLabel* imgTip() const { return m_imgTip; }
    bool isOverlayShown() const;
    static int tagOf(const QPushButton* button);

    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // Driven by the screen: the filter or order changed / the order book changed.
    virtual void reloadData();
    virtual void refreshData();

    // Overlay.
    void showItemBigImageView(int index) override;
    virtual void showBigImage();
    void hideView() override;
    void indexChanged(int pageIndex) override;

    // Forwarding to the screen.
    void itemSelected(const QString& code) override;
    void itemSelected(const QString& code, const QRect& frame, const QPixmap& image) override;
    void itemSelected(const QString& code, int row, const QRect& rect, const QPixmap& image) override;
    void itemCountChanged() override;
    void itemCountChanged(const QString& code, double newCount) override;
    void itemUnSelected(const QString& code) override;
    void zoomImage(int index, int row, const QRect& rect, const QString& itemCode) override;

    // Sort buttons.
    void btnCodeClicked();
    void btnNameClicked();
    void btnPriceClicked();
    // 1 code, 2 name, 3 price: moves the highlight (styles title the buttons first).
    virtual void refreshBtnState(int value);

    // Where a picture is in the window, as a row or tile reports it: summed up to the window,
    // with the enclosing list's scrolling taken back out.
    static QRect unscrolledRect(const QWidget* widget);
    // A reported rectangle with the list's scrolling applied (the picture's place in the window).
    QRect scrolledRect(const QRect& rect) const;

protected:
    void loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Widths of the code, name and price buttons and the x of the first.
    virtual QList<int> sortButtonWidths() const { return {120, 120, 120}; }
    virtual int sortButtonsX() const { return 10; }
    // Titles the buttons from their tags: label, `spaces` blanks, then ▲ or ▼.
    void titleButtons(int codeSpaces, int nameSpaces, int priceSpaces);
    // Makes tableViewDetail and imgTip in viewNormal (list and grid styles).
    void makeList();
    // The count query of the list styles: the dish count under cWhere (0 without a row);
    // shows or hides imgTip.
    int countDishes(const QString& format);
    virtual void layoutStyle();

    QString m_viewName = QStringLiteral("ItemView");
    int m_iItemCount = 0;

private:
    void sortBy(QPushButton* button, const QString& ascending, const QString& descending, int value);
    void placeMask(int value);

    QString m_cWhere;
    QString m_cOrderByFilter = QStringLiteral(" ORDER BY cCode ");
    OrderStyleDelegate* m_delegate = nullptr;
    ItemOrder* m_itemOrder = nullptr;
    int m_pageIndex = 0;
    int m_maskValue = 1;

    QPushButton* m_btnCode = nullptr;
    QPushButton* m_btnName = nullptr;
    QPushButton* m_btnPrice = nullptr;
    QWidget* m_viewMask = nullptr;
    QWidget* m_viewOrderBy = nullptr;
    QWidget* m_viewNormal = nullptr;
    OrderStyle_BigImage* m_bigImageView = nullptr;
    kova::TableView* m_tableViewDetail = nullptr;
    QLabel* m_imgTip = nullptr;
};
