#pragma once
#include "platform/TableView.h"
#include <memory>

namespace Ui {
class SwitchSettingCell;
}
namespace kova {
class Switch;
}
class QLabel;

// One switch row of the other-settings page: caption, tip and the switch.
class SwitchSettingCell : public kova::TableViewCell {
    Q_OBJECT
public:
    explicit SwitchSettingCell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~SwitchSettingCell() override;

    QLabel* lblCaption() const;
    QLabel* lblTipInfo() const;
    kova::Switch* swith() const;

private:
    std::unique_ptr<Ui::SwitchSettingCell> ui;
};
