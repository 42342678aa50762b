#pragma once
#include "ui/base/BaseViewController.h"
#include "settings/screens/otherDelegate.h"
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class OtherSettingViewController;
}
namespace kova {
class Switch;
}

// The other-settings page "其他设置": one switch per on/off setting, and the display style of
// the add-dishes screen. Every flip is stored at once.
class OtherSettingViewController : public BaseViewController,
                                   public kova::TableViewDataSource,
                                   public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* SwitchCellIdentifier = "SwitchSettingCellldentifier";
    static constexpr const char* StyleCellIdentifier = "DOrderStyleCell";
    static constexpr int RowHeight = 65;
    static constexpr int StyleRowHeight = 150;

    // One switch row: where it is, what it says and the tag that names its setting.
    struct SwitchRow {
        int section;
        int row;
        const char* caption;
        const char* tip;
        int tag;
    };
    static const QList<SwitchRow>& switchRows();
    // The setting of a switch tag (0 to 12); false for another tag.
    static bool readSwitch(KOVASystem* system, int tag, bool* value);
    static bool writeSwitch(KOVASystem* system, int tag, bool value);

    explicit OtherSettingViewController(QObject* parent = nullptr);
    ~OtherSettingViewController() override;

    ::otherDelegate* otherDelegate() const { return m_otherDelegate; }
    void setOtherDelegate(::otherDelegate* delegate) { m_otherDelegate = delegate; }
    kova::TableView* tabView() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    QString titleForHeaderInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    // A switch of a row was flipped.
    void swithChanged(kova::Switch* swith);
    void btnDoneClicked();

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::OtherSettingViewController> ui;
    ::otherDelegate* m_otherDelegate = nullptr; // not owned
};
