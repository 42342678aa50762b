/*
 * Gives pages built as widgets their ids and lays each one over its MenuView. An id joins prefix,
 * generation and index, so raising the generation makes the ids handed out before invalid.
 */
#include "customer/panes/ViewPagesSource.h"
#include "customer/panes/MenuView.h"
#include <QVariant>
#include <QWidget>

// The closing dash separates generations: an id starting "x-12-" does not match the prefix "x-1-".
QString ViewPagesSource::currentPrefix() const { return m_idPrefix + QString::number(m_generation) + QLatin1Char('-'); }

QString ViewPagesSource::pageIDAtIndex(int index)
{
    if (index < 0 || index >= viewPageCount())
        return QString();
    return currentPrefix() + QString::number(index);
}

int ViewPagesSource::pageOfId(const QString& pageId) const
{
    const QString current = currentPrefix();
    if (!pageId.startsWith(current))
        return -1; // a page of an earlier class or reload
    bool ok = false;
    const int index = pageId.mid(current.size()).toInt(&ok);
    return ok && index < viewPageCount() ? index : -1;
}

QRect ViewPagesSource::pageFrame(const MenuView* view) const { return view->rect(); }

void ViewPagesSource::setupEventView(MenuView* view)
{
    const int index = pageOfId(view->menuID());
    // A view beyond the last page was given an empty id and may still hold an outdated one; its
    // old overlay must go.
    if (index < 0) {
        view->removeOverlay();
        return;
    }
    if (QWidget* old = view->overlay(); old && old->property("page").toString() == view->menuID())
        return; // already laid out for this page
    view->removeOverlay();
    QWidget* page = viewAtIndex(index);
    if (!page)
        return;
    page->setObjectName(MenuView::OverlayName());
    page->setProperty("page", view->menuID());
    page->setParent(view);
    page->setGeometry(pageFrame(view));
    // setParent hides a widget, so show has to follow it. From then on the view owns the page.
    page->show();
}
