#pragma once
#include <QString>
#include <QtGlobal>

class MenuView;
class QWidget;

// What a paging view asks of its screen.
class PagesViewDataSource {
public:
    virtual ~PagesViewDataSource() = default;
    // The page id at an index (also asked for -1 and for the page count), empty when none.
    virtual QString pageIDAtIndex(int index) = 0;
    virtual void pageIndexChanged(int index) = 0;
    // Lays the screen's controls over a page once the pages stand still (optional).
    virtual void setupEventView(MenuView* view) { Q_UNUSED(view); }
    // Never asked by the paging view.
    virtual QWidget* viewAtIndex(int index) { Q_UNUSED(index); return nullptr; }
};
