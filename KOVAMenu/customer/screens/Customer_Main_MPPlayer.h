#pragma once
#include "ui/base/BaseViewController.h"
#include <QString>
#include <memory>

namespace kova {
class MoviePlayer;
class NavigationItem;
}
namespace Ui {
class Customer_Main_MPPlayer;
}

// A dish's film (<cCode>.mp4 of the documents folder) in an embedded player, titled with the
// dish's name. Opened by the guest menu's video hot spots.
class Customer_Main_MPPlayer : public BaseViewController {
    Q_OBJECT
public:
    explicit Customer_Main_MPPlayer(QObject* parent = nullptr);
    ~Customer_Main_MPPlayer() override;

    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }

    kova::MoviePlayer* moviePlayer() const { return m_moviePlayer.get(); }
    QWidget* moviceView() const;
    kova::NavigationItem* naItemTitle() const { return m_naItemTitle; }

    void initView();
    // The "完成" button.
    void back();

    void viewDidLoad() override;
    void viewDidUnload() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

protected:
    void setupLayout(QWidget* view) override;

private:
    std::unique_ptr<Ui::Customer_Main_MPPlayer> ui;
    QString m_cItemID;
    std::unique_ptr<kova::MoviePlayer> m_moviePlayer;
    kova::NavigationItem* m_naItemTitle = nullptr; // child of this
};
