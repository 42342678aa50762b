#pragma once
// What the settings pages listing their settings in a grouped table share.
#include "platform/NavigationBar.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include <QObject>
#include <QString>

// The page's table: grouped, rows not selectable, filled and answered by the page.
template <class Page>
void setupSettingTable(kova::TableView* table, Page* page)
{
    table->setStyle(kova::TableView::Grouped);
    table->setAllowsSelection(false);
    table->setDataSource(page);
    table->setTableDelegate(page);
}

// The page's title, on its navigation bar too, and a "完成" button calling its btnDoneClicked.
template <class Page>
void setupSettingNavigation(Page* page, const QString& title)
{
    page->setTitle(title);
    page->navigationItem()->setTitle(title);
    auto* done = new kova::BarButtonItem(QStringLiteral("完成"), kova::BarButtonItem::Plain);
    QObject::connect(done, &kova::BarButtonItem::triggered, page, [page] { page->btnDoneClicked(); });
    page->navigationItem()->setRightBarButtonItem(done);
}
