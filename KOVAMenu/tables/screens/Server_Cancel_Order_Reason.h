#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/TableView.h"
#include <QList>
#include <QMap>
#include <memory>

class CancelOrderReasonSelectorDelegate;
namespace Ui {
class Server_Cancel_Order_Reason;
}

// The cancel reasons of the data file, in code order; a tap reports the reason to the
// delegate with the popover that shows the picker.
class Server_Cancel_Order_Reason : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr QSize ContentSize{150, 300};

    explicit Server_Cancel_Order_Reason(QObject* parent = nullptr);
    ~Server_Cancel_Order_Reason() override;

    void setDelegate(CancelOrderReasonSelectorDelegate* delegate) { m_delegate = delegate; }
    kova::PopoverController* container() const { return m_container; }
    void setContainer(kova::PopoverController* container) { m_container = container; }
    // Records with "id" (the reason code) and "Name".
    const QList<QMap<QString, QString>>& reasonList() const { return m_reasonList; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }
    kova::TableView* tableView() const;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::Server_Cancel_Order_Reason> ui;
    CancelOrderReasonSelectorDelegate* m_delegate = nullptr;
    kova::PopoverController* m_container = nullptr;
    QList<QMap<QString, QString>> m_reasonList;
};
