#pragma once
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include <QSize>
#include <QString>
#include <memory>

namespace kova {
class NavigationItem;
}
namespace Ui {
class Customer_Call;
}

// The guest's call for service: the restaurant's call phrases (system parameters 6 to 14),
// a confirmation, then "KHFW" with the terminal's table; the server's answer is shown.
class Customer_Call : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr QSize SheetSize = QSize(370, 500);

    explicit Customer_Call(QObject* parent = nullptr);
    ~Customer_Call() override;

    QString cCallText() const { return m_cCallText; }
    kova::NavigationItem* naItem() const { return m_naItem; }
    kova::TableView* tabView() const;

    // Sends the call for the chosen phrase (the confirmation's "确定").
    void sendCall();

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    QString phraseAt(int row) const;

    std::unique_ptr<Ui::Customer_Call> ui;
    QString m_cCallText;
    kova::NavigationItem* m_naItem = nullptr; // child of this
};
