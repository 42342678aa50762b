#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class ServerList;
}
namespace kova {
class NavigationItem;
}

// The chooser of the servers that answered the discovery: one row per address, the marked
// row is reported as the result code when "完成" is tapped. There is no cancel.
class ServerList : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    explicit ServerList(QObject* parent = nullptr);
    ServerList(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~ServerList() override;

    void viewDidLoad() override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    void btnOK();

    kova::NavigationItem* navTitle() const;
    void setNavTitle(kova::NavigationItem* item);
    int selectedRow() const { return m_selectedRow; }
    kova::TableView* tableView() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::ServerList> ui;
    int m_selectedRow = 0;
};
