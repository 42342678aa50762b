#pragma once
#include "tables/screens/BillLinesScreen.h"
#include "tables/screens/CancelOrderReasonSelectorDelegate.h"
#include <QStringList>
#include <QVariantMap>
#include <memory>

class QLineEdit;
class QPushButton;
namespace Ui {
class Server_Cancel_Order;
}

// Cancelling dishes of the current table ("TC"): per bill line the quantity and the
// free-given quantity to cancel, set by steppers or taken whole by the line's mark (or all
// lines' by select-all), a cancel reason from the reason popover and an authorisation number.
// A line without a dish code cannot be marked or sent.
class Server_Cancel_Order : public BillLinesScreen, public CancelOrderReasonSelectorDelegate {
    Q_OBJECT
public:
    explicit Server_Cancel_Order(QObject* parent = nullptr);
    ~Server_Cancel_Order() override;

    void viewDidLoad() override;

    // Layout actions.
    void btnOkClick();
    void btnSelectClicked(QPushButton* sender);
    void btnSelectCancelOrderReason(QPushButton* sender);
    // Row actions (the row index).
    void btnCellSelectClicked(int row);
    void btnDecCountClicked(int row);
    void btnincCountClicked(int row);
    void btnDecCSQtyClicked(int row);
    void btnincCSQtyClicked(int row);

    void SelectReason(const QString& name, const QString& cID, kova::PopoverController* container) override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    const QStringList& itemSelectedIndex() const { return m_itemSelectedIndex; }
    const QList<QVariantMap>& arrayList() const { return m_arrayList; }
    QString reasonCode() const { return m_reasonCode; }
    kova::PopoverController* currentPopver() const { return currentPopover.get(); }

    QLineEdit* edtAuthNo() const;
    QLineEdit* edtCancelOrderReason() const;
    QPushButton* btnSelectAll() const;

    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;
    void billArrived(const QList<Line>& lines) override;

private:
    bool canMark(int row) const;
    bool hasSomething(int row) const;
    void afterChange(int row);
    int markableCount() const;

    std::unique_ptr<Ui::Server_Cancel_Order> ui;
    QStringList m_itemSelectedIndex;
    QList<QVariantMap> m_arrayList;
    QString m_reasonCode;
};
