#pragma once
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include <QImage>
#include <QStringList>
#include <memory>

namespace Ui {
class Server_Change_Count;
}
class DBHelper;
class ItemOrder;
class QLabel;
class QPushButton;
class QWidget;
class Server_Change_CountDelegate;

// Quick count popup of the custom add-dishes mode: whole portions or halves (the two counters
// exclude each other) and the dish's making methods; saving adds one line with that quantity and
// one making-method detail per chosen method, to the opener's order book.
class Server_Change_Count : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    // A: halves, no methods; B: halves and methods; C: methods, no halves.
    enum Layout { LayoutB = 0, LayoutA, LayoutC };
    static constexpr int RowHeight = 40;

    explicit Server_Change_Count(QObject* parent = nullptr);
    ~Server_Change_Count() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidUnload() override;

    void refreshView();
    int itemMakeMethCount() const;
    void DecCountMethods();
    void DecHalfCountMethods();
    void IncCountMethods();
    void IncHalfCountMethods();
    // Adds the dish; false (after telling the guest) when no line came of it.
    bool save();
    void saveMakeMeth(int soldID);

    // "%@(￥%.2f)[ x 数量]", "%@(￥%.2f)", or the bare name when the method is free.
    static QString methodText(const QString& cName, double mMakeFee, int iRelateQtyFlg);

    // Table.
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    // Hides or moves the areas as the layout asks; the sheet takes the layout's size when shown.
    void applyLayout(Layout layout);
    Layout sheetLayout() const { return m_layout; }
    static Layout layoutNamed(const QString& name);

    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }
    Server_Change_CountDelegate* delegate() const { return m_delegate; }
    void setDelegate(Server_Change_CountDelegate* delegate) { m_delegate = delegate; }
    // The opener's order book (not owned); without one the popup binds a book of its own to
    // the temporary order.
    ItemOrder* itemOrder() const;
    void setItemOrder(ItemOrder* order) { m_itemOrder = order; }
    QStringList makewayList() const { return m_makewayList; }
    QStringList selectMakewayList() const { return m_selectMakewayList; }
    // The tapped picture (shown instead of the dish's own).
    void setItemPicture(const QImage& image);

    QLabel* lblCount() const;
    QLabel* lblHalfCount() const;
    QPushButton* btnItemName() const;
    QLabel* itemImage() const;
    kova::TableView* myTableView() const;
    QWidget* myView() const;
    QWidget* myPicView() const;
    QWidget* myImage() const;
    QWidget* myCountView() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;

    std::unique_ptr<Ui::Server_Change_Count> ui;
    QString m_cItemID;
    Server_Change_CountDelegate* m_delegate = nullptr;
    ItemOrder* m_itemOrder = nullptr;
    std::unique_ptr<ItemOrder> m_ownOrder;
    QStringList m_makewayList;
    QStringList m_selectMakewayList;
    Layout m_layout = LayoutB;
    bool m_sheetPlaced = false;
    QImage m_picture;
};
