#pragma once
#include "ordering/screens/OrderDetailDelegate.h"
#include "ordering/screens/OrderSelectDelegate.h"
#include "ordering/styles/OrderStyleDelegate.h"
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include "ui/login/LoginDelegate.h"
#include <QHash>
#include <QStringList>
#include <functional>
#include <memory>

class DBHelper;
namespace Ui {
class Server_Add_Order_Details;
}
class ItemOrder;
class QLabel;
class QPushButton;

// The my-order screen: the lines of one order of the order book in sections by dish class,
// numbered, with count and amount and the whole-order remark; leads to the keypad, the dish
// settings and details, save to a table, order select, the remark list and the submission.
// Mode 1 waiter, 2 guest (a waiter login comes before the first submit).
class Server_Add_Order_Details : public BaseViewController,
                                 public OrderDetailDelegate,
                                 public ControllerReturnDelegate,
                                 public kova::TableViewDataSource,
                                 public kova::TableViewDelegate,
                                 public OrderStyleDelegate,
                                 public LoginDelegate,
                                 public OrderSelectDelegate {
    Q_OBJECT
public:
    enum { ReqFullRemark = 100, ReqSubmit = 101, ReqCount = 102, ReqSetting = 103, ReqSave = 104, ReqDetail = 105 };
    static constexpr int SectionHeaderHeight = 30;

    explicit Server_Add_Order_Details(QObject* parent = nullptr);
    Server_Add_Order_Details(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Add_Order_Details() override;

    // The submission dialog lives beside this screen; its maker answers it unpresented (or nullptr).
    using SubmitMaker = std::function<kova::ViewController*(Server_Add_Order_Details& opener)>;
    static void registerSubmit(SubmitMaker maker);
    static bool hasSubmit();

    int mode() const { return m_mode; }
    void setMode(int mode) { m_mode = mode; }
    QString orderNO() const { return m_orderNO; }
    void setOrderNO(const QString& orderNO) { m_orderNO = orderNO; }
    ItemOrder* itemOrder() const { return m_itemOrder.get(); }
    const QStringList& clasIDs() const { return m_clasIDs; }
    // Position (from 0) of a numbered line, -1 for an unnumbered one.
    int numberOf(int soldID) const { return m_setMealArray.value(soldID, -1); }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    void refreshView();
    void refreshRemark();
    void refreshSumInfo();

    // Layout actions.
    void btnSubmitClicked();
    void btnClearClicked();
    void btnSaveClicked();
    void btnOrderSelectClicked();
    void btnFullRemarkClicked();
    void btnBack();

    // From the cells.
    void changeCount(int soldID, const QString& cCount, const QString& newZS) override;
    void infoChanged(int soldID, double newCount, double newZS) override;
    void itemSetting(int soldID) override;
    void itemDetail(int soldID, const QString& itemCode, int setMealFlag) override;
    void deleteItem(int iSno) override;

    // From the dialogs.
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;
    void orderSelected(const QString& orderNO) override;
    void itemChecked(const QString& cItemCode) override;
    void ServerLoginSucess(Login* login) override;
    void DemoLoginSucess(Login* login) override;
    // Replaces the order's whole-order remark rows by the chosen remarks (code -> text).
    void storeFullRemark(const QVariantMap& remarks);

    // List.
    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    QString titleForHeaderInSection(kova::TableView* tableView, int section) override;
    int heightForHeaderInSection(kova::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    bool shouldSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    kova::TableView* tabView() const;
    QLabel* naItemTitle() const;
    QLabel* lblTotalQty() const;
    QLabel* lblTotalFee() const;
    QLabel* lblCount() const;
    QLabel* lblFullRemark() const;
    QPushButton* button(const QString& objectName) const;

    // Centres a presented form sheet at w x h on the landscape screen.
    static void centreSheet(kova::ViewController* sheet, int w, int h);

protected:
    void setupLayout(QWidget* view) override;

private:
    struct Line {
        int soldID = 0, iSno = 0, iSetMealFlg = 0;
        QString cItemID, cCode, cName, mQty, msQty, mStdPr, cUnitName;
    };
    DBHelper* db() const;
    QList<Line> linesOfSection(int section) const;
    void presentSheet(kova::ViewController* vc, int w, int h);
    void openSubmit();
    void toTemporaryOrder();

    std::unique_ptr<Ui::Server_Add_Order_Details> ui;
    std::unique_ptr<ItemOrder> m_itemOrder;
    int m_mode = 1;
    QString m_orderNO;
    QStringList m_clasIDs;
    QHash<int, int> m_setMealArray; // row id -> position
    QList<QList<Line>> m_sections;  // rows of each section, read at the refresh
    int m_detailSno = -1;           // group of the line whose detail popup is open
};
