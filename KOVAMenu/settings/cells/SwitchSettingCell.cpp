/*
 * Builds a settings row from its form and hands out the caption, tip and switch inside it; the
 * page that shows the row fills them and listens to the switch.
 */
#include "settings/cells/SwitchSettingCell.h"
#include "platform/Controls.h"
#include "ui_SwitchSettingCell.h"

SwitchSettingCell::SwitchSettingCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::SwitchSettingCell>())
{
    ui->setupUi(contentView());
}

SwitchSettingCell::~SwitchSettingCell() = default;

QLabel* SwitchSettingCell::lblCaption() const { return ui->lblCaption; }
QLabel* SwitchSettingCell::lblTipInfo() const { return ui->lblTipInfo; }
kova::Switch* SwitchSettingCell::swith() const { return ui->swith; }
