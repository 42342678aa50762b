/*
 * Supplies InfoPages with the layout, the page title and the button behaviour for designed pages
 * of type 1.
 */
#include "customer/screens/DiscountInfo.h"
#include "customer/panes/PagesView.h"
#include "ui_DiscountInfo.h"

// The type is set on construction because viewDidLoad already counts the pages by it.
DiscountInfo::DiscountInfo(QObject* parent) : InfoPages(parent), ui(std::make_unique<Ui::DiscountInfo>()) { setPageType(1); }

DiscountInfo::~DiscountInfo() = default;

void DiscountInfo::setupLayout(QWidget* view)
{
    // setupUi must come first: it creates the widgets that attachLayout stores and connects.
    ui->setupUi(view);
    attachLayout(ui->bgView, ui->btnPageIndex, ui->btnLeft, ui->btnRight, ui->btnClose);
}

QWidget* DiscountInfo::bgView() const { return ui->bgView; }
QPushButton* DiscountInfo::btnLeft() const { return ui->btnLeft; }
QPushButton* DiscountInfo::btnRight() const { return ui->btnRight; }
QPushButton* DiscountInfo::btnClose() const { return ui->btnClose; }

QString DiscountInfo::pageTitle(int number, int count) const { return QString::asprintf("%d / %d ", number, count); }

void DiscountInfo::btnLeftClicked() { pageView()->prevView(); }
void DiscountInfo::btnRightClicked() { pageView()->nextView(); }
