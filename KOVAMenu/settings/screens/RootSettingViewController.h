/*
 * Declares the first page of the settings, a table screen that is its own data source and table
 * delegate and also receives the close notices of the pages below it. Those notices arrive through
 * separate small interfaces, one method each, and the page passes the news on to the single
 * receiver set with setRootDelegate. That receiver is a plain pointer, so it has to outlive the
 * page or be set back to null.
 */
#pragma once
#include "ui/base/BaseViewController.h"
#include "settings/screens/aboutDelegate.h"
#include "settings/screens/commonDelegate.h"
#include "settings/screens/otherDelegate.h"
#include "settings/screens/rootDelegate.h"
#include "update/UPDateDelegate.h"
#include "platform/TableView.h"
#include <QUrl>
#include <memory>

namespace Ui {
class RootSettingViewController;
}

// The root settings page "设置": the settings groups. Answers each page's close notice with
// rootDelegateMethods on its rootDelegate.
class RootSettingViewController : public BaseViewController,
                                  public kova::TableViewDataSource,
                                  public kova::TableViewDelegate,
                                  public commonDelegate,
                                  public otherDelegate,
                                  public aboutDelegate,
                                  public UPDateDelegate {
    Q_OBJECT
public:
    static constexpr const char* CellIdentifier = "rootCellIdentfier";

    explicit RootSettingViewController(QObject* parent = nullptr);
    // Defined out of line because the form type is only declared here, and unique_ptr needs the
    // complete type to delete it.
    ~RootSettingViewController() override;

    ::rootDelegate* rootDelegate() const { return m_rootDelegate; }
    // Null is a valid value: SystemSettingStoryboard passes it for "SettingMain", where nobody is
    // told of the close.
    void setRootDelegate(::rootDelegate* delegate) { m_rootDelegate = delegate; }
    kova::TableView* tabView() const;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    QString titleForHeaderInSection(kova::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    // The interfaces for the common, other and about pages have empty default bodies, so a method
    // renamed on one side would drop its notice silently; override turns that into a compile
    // error.
    void commonDelegateMethods() override;
    void otherDelegateMethods() override;
    void aboutDelegateMethods() override;
    void downLoadMethods() override;

    // "完成".
    void btnDoneClicked();

    // "V" and the application's version.
    static QString versionText();

protected:
    void setupLayout(QWidget* view) override;

private:
    void tellRoot();

    std::unique_ptr<Ui::RootSettingViewController> ui;
    ::rootDelegate* m_rootDelegate = nullptr; // not owned
};
