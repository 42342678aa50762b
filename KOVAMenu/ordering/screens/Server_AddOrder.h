#pragma once
#include "ordering/screens/OrderClassDelegate.h"
#include "ordering/styles/OrderStyleDelegate.h"
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>

class ItemOrder;
class OrderStyle_Base;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace Ui {
class Server_AddOrder;
}

// The menu-browsing screen on which dishes are picked into the current order: one display style
// (chosen by r_OrderStyle), a side panel (classes, types, ranking), a search bar and the totals.
// Mode 1 waiter, 2 guest. The screen owns its order book (bound to the temporary order when the
// view loads) and its style.
class Server_AddOrder : public BaseViewController,
                        public OrderStyleDelegate,
                        public OrderClassDelegate,
                        public ServerOrderClassDelegate,
                        public OrderTypeDelegate,
                        public ItemRankDelegate,
                        public AddOrderAnimationDelegate,
                        public ControllerReturnDelegate {
    Q_OBJECT
public:
    // Request codes of the children.
    enum { ReqItemBigPic = 1, ReqOrderDetails = 100, ReqSelMeal = 102, ReqNewTempItem = 103, ReqAddOrderInfo = 104 };
    // Which dish-state refresh the next reply answers.
    enum { BusGQ = 1, BusXL = 2, BusTempItem = 4 };

    explicit Server_AddOrder(QObject* parent = nullptr);
    Server_AddOrder(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_AddOrder() override;

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }

    // The children that other parts of the ordering subsystem provide are made here by name
    // ("Server_Add_Order_Details", "Server_AddOrder_SelMeal", "AddOrder_Info", "Server_NewTempItem",
    // "ItemBigPic", "Server_Change_Count"). A maker takes the screen and the inputs and answers a new
    // screen (not yet presented) or nullptr. Without a maker the tap is logged as not available.
    using ChildMaker = std::function<kova::ViewController*(Server_AddOrder& opener, const QVariantMap& inputs)>;
    static void registerChild(const QString& name, ChildMaker maker);
    static bool hasChild(const QString& name);

    // State the children and tests read.
    ItemOrder* itemOrder() const { return m_itemOrder.get(); }
    OrderStyle_Base* orderStyle() const { return m_orderStyle; }
    QString cItemClasFilter() const { return m_cItemClasFilter; }
    QString cOtherFilter() const { return m_cOtherFilter; }
    QString cWhere() const { return m_cWhere; }
    bool showAddOrderMode() const { return m_showAddOrderMode; }
    int BusCode() const { return m_BusCode; }
    bool bBigViewShowing() const { return m_bBigViewShowing; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // List and totals.
    void refreshItemView();
    void refreshSumInfo();

    // Panels.
    void classSelected(const QString& cItemClasID, const QString& classInfo) override;
    void typeSelected(int type, const QString& typeInfo) override;
    void itemRank(const QString& cItemID) override;
    void searchBarTextDidChange(const QString& searchText);
    void segOrderTypeAction(int segment);

    // Picking (style and overlay).
    void itemSelected(const QString& cItemCode) override;
    void itemSelected(const QString& cItemCode, const QRect& frame, const QPixmap& image) override;
    void itemCountChanged() override;
    void zoomImage(int index, int row, const QRect& rect, const QString& itemCode) override;
    void animationDidStop() override;
    void serverChangeCountMethod();

    // Controls.
    void btnMoreClicked();
    void btnNewTmpItem();
    void OnMyOrderClicked();
    void hideBigImageView();
    // The picture overlay's zoom: keeps the picture centred; ending at 0.8 hides the overlay.
    void scrollViewDidZoom(double scale);
    void scrollViewDidEndZooming(double scale);
    double zoomScale() const { return m_zoomScale; }

    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;

    // What a tap on a dish does (set meal x banquet x multiple lines x fast add x in order);
    // inOrder is asked only where the answer matters.
    enum class PickOutcome { Banquet, Remove, SetMealChoice, DishSettings, Add };
    static PickOutcome decidePick(bool setMeal, bool banquet, bool moreSelect, bool fastAdd, const std::function<bool()>& inOrder);

protected:
    void loadView() override;

private:
    struct PickedDish {
        QString cItemID, cName, cUnitName;
        double mStdPr = 0;
        int iSetMealFlg = 0, iSetMealPrType = 0, iEnableHalf = 0;
    };
    bool readDish(const QString& view, const QString& code, PickedDish& dish);
    PickOutcome decide(const PickedDish& dish, const QString& code) const;
    // Runs the outcome; answers true when a line was added.
    bool applyPick(PickOutcome outcome, const PickedDish& dish, const QString& code);
    int makingMethodCount(const QString& itemID);
    void openCountPopup(const PickedDish& dish, const QPixmap& image);
    void startFlight(const QRect& frame, const QPixmap& image);
    void sendStateRefresh(int busCode);
    void readStateRefresh(BusinessRequest& reply);
    // Opens a child through its registered maker; false (and logged) when it is not available.
    kova::ViewController* makeChild(const QString& name, const QVariantMap& inputs);
    void createOrderStyle();
    void createPanels();
    void refreshStyle();
    void flipLabel(QWidget* widget);

    int m_mode = 1;
    std::unique_ptr<Ui::Server_AddOrder> ui;
    std::unique_ptr<ItemOrder> m_itemOrder;
    OrderStyle_Base* m_orderStyle = nullptr; // owned (deleted with the screen)
    QString m_cItemClasFilter = QStringLiteral(" 1=1 ");
    QString m_cOtherFilter = QStringLiteral(" 1=1 ");
    QString m_cWhere = QStringLiteral(" Where 1=1 ");
    bool m_showAddOrderMode = false;
    int m_BusCode = 0;
    bool m_bBigViewShowing = false;
    QRect m_itemFrame;
    QSize m_itemPicSize;
    double m_zoomScale = 1.0;
    kova::ViewController* m_classPanel = nullptr;
    kova::ViewController* m_typePanel = nullptr;
    kova::ViewController* m_rankPanel = nullptr;
    QPointer<kova::ViewController> m_serverChangeCount;
};
