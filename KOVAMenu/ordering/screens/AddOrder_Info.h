#pragma once
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <memory>

namespace Ui {
class AddOrder_Info;
}
namespace kova {
class NavigationItem;
}
class AddOrder_Count;
class DBHelper;
class AddOrder_MakeMeth;
class AddOrder_Request;
class AddOrder_Serveway;
class ItemOrder;
class QWidget;

// Dish settings sheet: count, making methods, serve way, tastes and requests of one order line
// (or of a dish about to become one), each in a pane under a segmented control. "完成" writes
// them all back and closes with result code 1; the close button leaves with 0, writing nothing.
// Presented as a form sheet it places itself at 460 x 500, centred on the screen.
class AddOrder_Info : public BaseViewController {
    Q_OBJECT
public:
    enum Segment { SegCount = 0, SegMakeMeth = 1, SegServeway = 2, SegTaste = 3, SegRequest = 4 };
    static constexpr int SheetWidth = 460;
    static constexpr int SheetHeight = 500;

    explicit AddOrder_Info(QObject* parent = nullptr);
    AddOrder_Info(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~AddOrder_Info() override;

    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }
    // The line, or -1 for a dish not yet in the order.
    int iSOLDID() const { return m_iSOLDID; }
    void setISOLDID(int id) { m_iSOLDID = id; }
    // The order book the line belongs to (not owned).
    ItemOrder* itemOrder() const { return m_itemOrder; }
    void setItemOrder(ItemOrder* order) { m_itemOrder = order; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    void initViews();
    // Shows pane 0 count, 1 making methods, 2 serve way, 3 tastes, 4 requests; others change nothing.
    void refreshViews(int index);
    void segControlAction(int index);
    void saveSerWay();
    void saveMakeMeth();
    void saveTaste();
    void saveRequest();
    // Writes the panes back; false (after telling the waiter) when the line is not there to
    // write to, in which case no detail is written.
    bool save();
    void back();
    void complete();
    void btnOKClicked();

    QWidget* viewContainer() const;
    kova::NavigationItem* navItem() const;
    AddOrder_Count* countView() const { return m_countView; }
    AddOrder_MakeMeth* makeMethView() const { return m_makeMethView; }
    AddOrder_Serveway* servewayView() const { return m_servewayView; }
    AddOrder_Request* tasteView() const { return m_tasteView; }
    AddOrder_Request* requestView() const { return m_requestView; }
    // The pane shown, -1 before any.
    int shownPane() const { return m_shownPane; }

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    QList<QWidget*> panes() const;
    bool lineExists(int soldID) const;
    void saveRequests(AddOrder_Request* pane, int trType);

    std::unique_ptr<Ui::AddOrder_Info> ui;
    QString m_cItemID;
    int m_iSOLDID = -1;
    ItemOrder* m_itemOrder = nullptr;
    AddOrder_Count* m_countView = nullptr;   // child of the container
    AddOrder_MakeMeth* m_makeMethView = nullptr;   // child of the container
    AddOrder_Serveway* m_servewayView = nullptr;   // child of the container
    AddOrder_Request* m_tasteView = nullptr;   // child of the container
    AddOrder_Request* m_requestView = nullptr;   // child of the container
    int m_shownPane = -1;
    bool m_sheetPlaced = false;
};
