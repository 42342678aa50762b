#pragma once
#include "ui/base/BaseViewController.h"
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

namespace Ui {
class DishSettingsSheet;
}
namespace kova {
class NavigationItem;
}
class AddOrder_Info_Base;
class AddOrder_MakeMeth;
class AddOrder_Request;
class AddOrder_Serveway;
class DBHelper;

// The dish settings form sheet both an order line and a reservation dish row are edited in:
// a navigation bar ("关闭" left -> back(), "完成" right -> complete()), a segmented control over
// the five panes (count, making methods, serve way, tastes, requests) and the container they
// fill. Presented as a form sheet it places itself at 460 x 500, centred on the screen.
// Subclasses make the panes in initViews() and hand them over with showPanes().
class DishSettingsSheet : public BaseViewController {
    Q_OBJECT
public:
    enum Segment { SegCount = 0, SegMakeMeth = 1, SegServeway = 2, SegTaste = 3, SegRequest = 4 };
    static constexpr int SheetWidth = 460;
    static constexpr int SheetHeight = 500;

    explicit DishSettingsSheet(QObject* parent = nullptr);
    DishSettingsSheet(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~DishSettingsSheet() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // Makes the panes; called once the view is loaded.
    virtual void initViews() = 0;
    virtual void complete() = 0;
    virtual void back() = 0;
    // Shows pane 0 count, 1 making methods, 2 serve way, 3 tastes, 4 requests; others change nothing.
    void refreshViews(int index);
    void segControlAction(int index);

    QWidget* viewContainer() const;
    kova::NavigationItem* navItem() const;
    // The pane shown, -1 before any.
    int shownPane() const { return m_shownPane; }

protected:
    void setupLayout(QWidget* view) override;
    // The data database, nullptr without a system object.
    DBHelper* db() const;
    // Puts the panes (in segment order) into the container, refreshes each and shows the count.
    void showPanes(const QList<AddOrder_Info_Base*>& panes);

    // A choice to store as a detail: (cCode, cName).
    using DetailChoice = QPair<QString, QString>;
    // The ticked making methods the menu still has, in the order ticked, then the free text
    // exactly as typed under code "0".
    QList<DetailChoice> chosenMakingMethods(const AddOrder_MakeMeth* pane) const;
    // The chosen serve way as the menu has it; false without one.
    bool chosenServeWay(const AddOrder_Serveway* pane, DetailChoice* way) const;
    // The ticked tastes or requests the menu still has, class by class in the order ticked:
    // with trType (AddOrder_Request::TypeTaste or TypeRequest) only entries of classes of that
    // type, with 0 the first entry of each code.
    QList<DetailChoice> chosenRequests(const AddOrder_Request* pane, int trType) const;

private:
    std::unique_ptr<Ui::DishSettingsSheet> ui;
    QList<AddOrder_Info_Base*> m_panes;   // children of the container
    int m_shownPane = -1;
    bool m_sheetPlaced = false;
};
