/*
 * Sets up the row's widgets from the layout and gives it its arrow; caption and detail are left
 * for the caller to fill through the accessors.
 */
#include "settings/cells/RootSettingCell.h"
#include "ui/art/SettingsArt.h"
#include "ui_RootSettingCell.h"

RootSettingCell::RootSettingCell(const QString& reuseIdentifier, QWidget* parent)
    : kova::TableViewCell(StyleDefault, reuseIdentifier, parent), ui(std::make_unique<Ui::RootSettingCell>())
{
    ui->setupUi(contentView());
    ui->imageView->setPixmap(SettingsArt::disclosureArrow(18));
}

// Needs the complete Ui type, which only the generated header included here provides.
RootSettingCell::~RootSettingCell() = default;

QLabel* RootSettingCell::imageView() const { return ui->imageView; }
QLabel* RootSettingCell::lblCaption() const { return ui->lblCaption; }
QLabel* RootSettingCell::lblDetail() const { return ui->lblDetail; }
