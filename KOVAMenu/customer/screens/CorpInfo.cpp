/*
 * Fills the shared info page screen with its own layout and page type 0, and steps through the
 * pages in a ring. Both buttons work out the target index and hand it to selectPage, which places
 * the views and jumps without animation.
 */
#include "customer/screens/CorpInfo.h"
#include "customer/panes/PagesView.h"
#include "ui_CorpInfo.h"

CorpInfo::CorpInfo(QObject* parent) : InfoPages(parent), ui(std::make_unique<Ui::CorpInfo>()) { setPageType(0); }

// Defined here because unique_ptr needs the complete Ui::CorpInfo to delete it.
CorpInfo::~CorpInfo() = default;

void CorpInfo::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    attachLayout(ui->bgView, ui->btnPageIndex, ui->btnLeft, ui->btnRight, ui->btnClose);
}

QWidget* CorpInfo::bgView() const { return ui->bgView; }
QPushButton* CorpInfo::btnLeft() const { return ui->btnLeft; }
QPushButton* CorpInfo::btnRight() const { return ui->btnRight; }
QPushButton* CorpInfo::btnClose() const { return ui->btnClose; }

QString CorpInfo::pageTitle(int number, int count) const { return QString::asprintf("%d / %d", number, count); }

void CorpInfo::btnLeftClicked()
{
    const int n = pageView()->pageCount();
    if (n <= 0)
        return;
    const int i = pageView()->pageIndex();
    // With 5 pages, left from index 0 goes to 4, and right from 4 goes to 0.
    pageView()->setPageIndex(i > 0 ? i - 1 : n - 1);
    pageView()->selectPage(pageView()->pageIndex(), false);
}

void CorpInfo::btnRightClicked()
{
    const int n = pageView()->pageCount();
    if (n <= 0)
        return;
    const int i = pageView()->pageIndex();
    pageView()->setPageIndex(i < n - 1 ? i + 1 : 0);
    pageView()->selectPage(pageView()->pageIndex(), false);
}
