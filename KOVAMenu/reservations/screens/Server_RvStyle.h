#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/TableView.h"
#include <memory>

class Server_RvStyleDelegate;
namespace Ui {
class Server_RvStyle;
}

// The channel popover of the reservation list: "全部", then one row per channel the stored
// reservations use. A tap reports the popover, the caption and the channel to the delegate.
class Server_RvStyle : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr QSize ContentSize{220, 340};

    explicit Server_RvStyle(QObject* parent = nullptr);
    ~Server_RvStyle() override;

    void setDelegate(Server_RvStyleDelegate* delegate) { m_delegate = delegate; }
    kova::PopoverController* container() const { return m_container; }
    void setContainer(kova::PopoverController* container) { m_container = container; }
    kova::TableView* tableView() const;

    void viewDidLoad() override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    // The channel of popover row n (from 1); false when it cannot be read.
    bool channelAt(int row, int* type) const;

    std::unique_ptr<Ui::Server_RvStyle> ui;
    Server_RvStyleDelegate* m_delegate = nullptr;
    kova::PopoverController* m_container = nullptr;
};
