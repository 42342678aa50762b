#pragma once
#include "customer/panes/PagesViewDataSource.h"
#include <QRect>
#include <QString>

// The source of a paging view whose pages are whole views made by the screen, not pictures of
// the menu file. Each page gets an id of its own (naming no picture) that changes with every
// renewal, and its view is laid over the paging view's page once the pages stand still.
class ViewPagesSource : public PagesViewDataSource {
public:
    QString pageIDAtIndex(int index) override;
    void setupEventView(MenuView* view) override;

protected:
    explicit ViewPagesSource(QString idPrefix) : m_idPrefix(std::move(idPrefix)) {}
    // Every page takes a new id, so every page is laid out afresh.
    void renewPageIds() { ++m_generation; }
    virtual int viewPageCount() const = 0;
    // Where a page's view lies on the paging view's page.
    virtual QRect pageFrame(const MenuView* view) const;

private:
    QString currentPrefix() const;
    int pageOfId(const QString& pageId) const;

    QString m_idPrefix;
    int m_generation = 0;
};
