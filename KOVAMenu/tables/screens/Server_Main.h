#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"
#include <QString>
#include <memory>

class PointView;
class QLabel;
class QPushButton;
class Server_RVTips;
namespace kova {
class ScrollView;
}
namespace Ui {
class Server_Main;
}

// The waiter panel of the template-menu road: one button per table operation on the current
// table, no table grid. Screens of later layers are made by name. It runs the new-reservation
// poll while it exists when the online-order chime is on.
class Server_Main : public BaseViewController, public ControllerReturnDelegate, public kova::AlertViewDelegate {
    Q_OBJECT
public:
    enum { AlertPrintBill = 1, AlertCloseTable = 2 };
    enum { RequestOpenTable = 1, RequestDBUpdate = 2, RequestChangeTable = 3 };
    static constexpr int SkinCount = 6;

    explicit Server_Main(QObject* parent = nullptr);
    ~Server_Main() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // The current table as code and name ("未选择" without one).
    void refreshCurrentTableLabel();
    QLabel* lblCurrentTable() const;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    // Layout actions.
    void btnOpentableClicked();
    void btnOpenTableBookClicked();
    void btnChangePeopQtyClicked();
    void btnTransAccountsClicked();
    void btnChangeTableClicked();
    void btnCloseTabelClicked();
    void btnTabelStateClicked();
    void btnPrintBillClicked();
    void btnAddOrderClicked();
    void btnRushFoodClicked();
    void btnUpFoodClicked();
    void btnQueryBillClicked();
    void btnCancelOrderClicked();
    void btnNewTempItem();
    void btnRVItem();
    void btnSettingClicked();
    void btnAboutClicked();
    void btnDBRefresh();
    void btnDBUpdate();
    // The whole-bill remark belongs to the bill screen, which has the bill it is part of.
    void btnFullRemarkClicked() {}

    // The table list in its container, made once.
    void initPointView();
    // The skins strip: six skin pictures; nothing in the layout shows it.
    void initSkins();
    void btnShowOrHideSkines();

    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;

    Server_RVTips* tip() const { return m_tip.get(); }
    PointView* pointView() const { return m_pointView; }
    QPushButton* btnUser() const;
    QLabel* lblDemo() const;
    QWidget* pointViewContainer() const;
    kova::ScrollView* scrollViewSkins() const;
    QWidget* viewSkins() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    bool refusedInDemo();
    // Presents a screen made by name; false when nobody made it.
    bool present(kova::ViewController* vc, int sheetWidth = 0, int sheetHeight = 0);
    kova::ViewController* make(const QString& name, int requestCode = 0, bool reportHere = false,
                               const QVariantMap& inputs = {});
    void openAddOrder();

    std::unique_ptr<Ui::Server_Main> ui;
    std::unique_ptr<Server_RVTips> m_tip;
    PointView* m_pointView = nullptr;
};
