#pragma once
#include "customer/panes/PagesViewDataSource.h"
#include "customer/screens/Customer_MenuBase.h"
#include "customer/screens/PageSelectorDelegate.h"
#include <QRect>
#include <QVariantList>
#include <memory>

class MenuView;
class PagesView;
namespace Ui {
class Customer_Main;
}

// One row of KMK_ShapeInfo.
struct ShapeRow {
    int iActionOrLabel = 0;
    int iOpeType = 0;
    QRect pos;
    QString cData;
    QString cTouch;
    QRect imgPos;
    int iFontSize = 0;
    QString cFontColor;
};

// The guests' menu of designed pages: page pictures with labels and invisible hot spots laid
// over them, swiped in a paging view. Hot spots order dishes into the screen's own order book,
// jump between dish classes and class pages, open the guest's order, play a dish's video and
// lead to the waiter login.
class Customer_Main : public Customer_MenuBase, public PagesViewDataSource, public PageSelectorDelegate {
    Q_OBJECT
public:
    // Hot-spot kinds (the iOpeType of a hot spot).
    enum { ActClassJump = 0, ActOrder = 1, ActClassPages = 2, ActHome = 3, ActMyOrder = 4, ActBack = 5,
           ActServerLogin = 6, ActNothing = 7, ActVideo = 8 };
    // Request code of the dish settings opened from a hot spot.
    enum { ReqAddOrderInfo = 0 };
    static constexpr int MarkerTag = 999;
    static constexpr int PageWidth = 1024;
    static constexpr int PageHeight = 748;

    // A WHERE fragment of the page list with its bound values.
    struct PageFilter {
        QString sql = QStringLiteral(" 1=1 ");
        QVariantList args;
        bool operator==(const PageFilter& o) const { return sql == o.sql && args == o.args; }
    };
    static PageFilter allPages() { return PageFilter(); }
    static PageFilter classFilter(const QString& cItemClassId);

    // What a dish hot spot does (set meal x banquet x multiple lines x fast add x in order);
    // inOrder is asked only where the answer matters.
    enum class OrderOutcome { Banquet, Remove, SetMealChoice, DishSettings, Add };
    static OrderOutcome decideOrder(bool setMeal, bool banquet, bool moreSelect, bool fastAdd, const std::function<bool()>& inOrder);

    explicit Customer_Main(QObject* parent = nullptr);
    Customer_Main(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Customer_Main() override;

    void viewDidLoad() override;

    // State the tests and the popovers read.
    PagesView* pageView() const { return m_pageView; }
    int pageType() const { return m_pageType; }
    const PageFilter& filter() const { return m_filter; }
    const PageFilter& tmpFilter() const { return m_tmpFilter; }
    int pageIndex() const { return m_pageIndex; }
    int tempIndex() const { return m_tempIndex; }

    // Pages.
    void initPagesWithIndex(int index);
    int pageCountOfCurrentList();
    QString pageIDAtIndex(int index) override;
    void pageIndexChanged(int index) override;
    void setupEventView(MenuView* view) override;

    // Drawing.
    void setupPageView(QWidget* overlay, MenuView* menuView);
    void addLabel(const ShapeRow& row, QWidget* overlay);
    void addAction(const ShapeRow& row, QWidget* overlay);
    QString itemPriceLabel(const QString& cItemID);
    QString itemNameLabel(const QString& cItemID);

    // Navigation.
    void btnLeftClicked() override;
    void btnRightClicked() override;
    void btnPageIndexSelectorClicked();
    void PageAtIndex(int index, kova::PopoverController* container) override;

    // Hot spots.
    void pageAction(QAbstractButton* hotSpot);
    void pageAction(int tag, const QString& cData, QAbstractButton* hotSpot = nullptr);
    void orderAction(QWidget* marker, const QString& cItemID);
    void homePage();
    bool checkItemMovie(const QString& cItemID);
    int singleItemIndex(const QString& cItemClassId);
    // Where a dish's film is looked for (documents folder, safe file name).
    static QString moviePath(const QString& cCode);

    // The designed pages answer only a waiter's login.
    void DemoLoginSucess(Login*) override {}

    // The big picture of a dish hot spot's dish.
    void showItemPic(QAbstractButton* hotSpot);

protected:
    void loadView() override;
    // The page to come back to from the guest's order and the waiter-style menu.
    void rememberPage() override { m_tempIndex = m_pageIndex; }
    // Opens in the guest add mode.
    void waiterStyleMenu() override;
    QString waiterMainScreen() const override { return QStringLiteral("ServerMainViewController"); }
    // The guest's order as the returning screen stored it, else a new number.
    void rebindOrder(const QVariantMap& data) override;
    void orderReturned() override;

private:
    void classJump(const QString& cItemClassId);
    void classPages(const QString& cItemClassId);
    void goBack();

    std::unique_ptr<Ui::Customer_Main> ui;
    PagesView* m_pageView = nullptr; // child of bgView
    int m_pageType = 2;
    PageFilter m_filter;
    PageFilter m_tmpFilter;
    int m_pageIndex = 0;
    int m_tempIndex = 0;
};

