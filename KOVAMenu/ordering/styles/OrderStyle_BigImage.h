#pragma once
#include <QPixmap>
#include <QString>
#include <QWidget>

class BigImageDelegate;
class ItemOrder;
class KOVASystem;
class QLabel;
class QPushButton;

// The dish list one dish per page over a display style: the big picture, a bar with code,
// name and price, the order button and, while the dish is in the order once, minus and plus.
// Swipes turn pages; a tap on the picture asks the style to hide it. Counts and pages are
// read again on every refresh; nothing is kept between pages.
class OrderStyle_BigImage : public QWidget {
    Q_OBJECT
public:
    explicit OrderStyle_BigImage(QWidget* parent = nullptr);

    BigImageDelegate* delegate() const { return m_delegate; }
    void setDelegate(BigImageDelegate* d) { m_delegate = d; }
    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* o) { m_itemOrder = o; }
    QString cWhere() const { return m_cWhere; }
    void setCWhere(const QString& w) { m_cWhere = w; }
    QString cOrderBy() const { return m_cOrderBy; }
    void setCOrderBy(const QString& o) { m_cOrderBy = o; }
    int pageIndex() const { return m_pageIndex; }
    void setPageIndex(int i) { m_pageIndex = i; }
    int pageCount() const { return m_pageCount; }
    void setPageCount(int c) { m_pageCount = c; }
    QString cCode() const { return m_cCode; }
    QString cName() const { return m_cName; }
    int iSOLDID() const { return m_iSOLDID; }

    // Counts the list again and shows the page at pageIndex.
    void refreshView();
    void initItemPage();
    void orderInfo();

    // Layout actions and gestures.
    void btnSelectItem();
    void btnDecCount();
    void btnIncCount();
    void hideBigImageView();
    // Swipe directions as kova::SwipeGestureRecognizer numbers them.
    void handleSwipeFrom(int direction);

    QLabel* imgView() const { return m_imgView; }
    QLabel* imgTip() const { return m_imgTip; }
    QWidget* viewBottom() const { return m_viewBottom; }
    QLabel* lblName() const { return m_lblName; }
    QPushButton* btnSelect() const { return m_btnSelectItem; }
    QWidget* viewOrderInfo() const { return m_viewOrderInfo; }
    QLabel* lblCount() const { return m_lblCount; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString viewName() const;
    void showPicture();

    KOVASystem* kvSystem = nullptr;
    BigImageDelegate* m_delegate = nullptr;
    ItemOrder* m_itemOrder = nullptr;
    QString m_cWhere, m_cOrderBy, m_cCode, m_cName;
    int m_pageIndex = 0;
    int m_pageCount = 0;
    int m_iSOLDID = -1;
    double m_itemCount = 0;
    double m_itemZS = 0;
    QImage m_picture;

    QLabel* m_imgView;
    QLabel* m_imgTip;
    QWidget* m_viewBottom;
    QLabel* m_lblName;
    QPushButton* m_btnSelectItem;
    QWidget* m_viewOrderInfo;
    QLabel* m_lblCount;
    QPushButton* m_btnDec;
    QPushButton* m_btnInc;
};
