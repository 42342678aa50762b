#pragma once
#include "tables/screens/DFullRemarkDelegate.h"
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"
#include "platform/TableView.h"
#include <QList>
#include <QMap>
#include <memory>

class QLabel;
class QPushButton;
namespace kova {
class SegmentedControl;
}
namespace Ui {
class Server_Bill;
}

// The bill of the current table as the server reports it ("CXZD", two forms by the segment):
// a header of bill facts and one row per line. Prints the bill at the server ("DYDC"), edits
// the whole-bill remark and changes the people count; after those two the bill is fetched
// again. Computes nothing: every value is shown as sent. Landscape only.
class Server_Bill : public BaseViewController,
                    public kova::TableViewDataSource,
                    public kova::TableViewDelegate,
                    public kova::AlertViewDelegate,
                    public ControllerReturnDelegate,
                    public DFullRemarkDelegate {
    Q_OBJECT
public:
    using BillLine = QMap<QString, QString>;
    enum { QueryBill = 0, PrintBill = 1 };
    enum { PrintAskTag = 1 };
    static constexpr QSize PeopQtySheetSize{350, 260};

    explicit Server_Bill(QObject* parent = nullptr);
    ~Server_Bill() override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void refreshBillView();
    void segControlAction() { refreshBillView(); }
    void btnPrintBillClicked();
    void btnFullRemarkClicked(QWidget* sender);
    void btnChangePeopQtyClicked();

    void DFullRemarkSuccess(kova::PopoverController* popover) override;
    void controllerReturn(int requestCode, int resultCode, const QVariantMap& data) override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    const QList<BillLine>& foodList() const { return m_foodList; }
    int busType() const { return m_busType; }
    kova::PopoverController* popover() const { return currentPopover.get(); }

    kova::SegmentedControl* segControl() const;
    kova::TableView* tvfoodList() const;
    QLabel* naItemTitle() const;
    QLabel* lblPos() const;
    QLabel* lblEmpName() const;
    QLabel* lblCreateBillTime() const;
    QLabel* lblCustomer() const;
    QLabel* lblPeopQty() const;
    QLabel* lblTicketCnt() const;
    QLabel* lblSvcFee() const;
    QLabel* lblRoomFee() const;
    QLabel* lblAllMoney() const;
    QLabel* lblFullRemark() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    void billAnswered(BusinessRequest& reply);
    QList<QLabel*> headerLabels() const;

    std::unique_ptr<Ui::Server_Bill> ui;
    QList<BillLine> m_foodList;
    int m_busType = QueryBill;
};
