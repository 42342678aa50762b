/*
 * Declares a table page that is its own data source and table delegate, so the table calls back
 * into this object for counts, titles, heights and cells. The owner sets the delegate before
 * showing the page, and btnDoneClicked later calls it once per press.
 */
#pragma once
#include "ui/base/BaseViewController.h"
#include "settings/screens/commonDelegate.h"
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class CommonSettingViewController;
}

// The common settings page "常用设置": the server address (with the port read from the
// server) and the device's code and identifier.
class CommonSettingViewController : public BaseViewController,
                                    public kova::TableViewDataSource,
                                    public kova::TableViewDelegate {
    Q_OBJECT
public:
    // Heights in pixels for section 0 and section 1, handed out by heightForRowAtIndexPath.
    static constexpr int ServerRowHeight = 66;
    static constexpr int DeviceRowHeight = 180;

    explicit CommonSettingViewController(QObject* parent = nullptr);
    ~CommonSettingViewController() override;

    commonDelegate* comDelegate() const { return m_comDelegate; }
    // Null is allowed and means nobody is told. A delegate that is set must outlive its use here,
    // because the pointer is not tracked.
    void setComDelegate(commonDelegate* delegate) { m_comDelegate = delegate; }
    kova::TableView* tabView() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    QString titleForHeaderInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    void btnDoneClicked();

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::CommonSettingViewController> ui;
    commonDelegate* m_comDelegate = nullptr; // not owned
};
