/*
 * Runs the folding and ticking that list panes share. A subclass supplies the sections through
 * sectionCount and foldingSection and calls attachTable, after which the table asks this class for
 * its counts. FoldingSection's bOpen decides how many rows are reported, and its indexPaths carry
 * the removed rows from closeSection to the next openSection.
 */
#include "ordering/panes/AddOrder_SectionList.h"

AddOrder_SectionList::AddOrder_SectionList(QWidget* parent) : AddOrder_Info_Base(parent) {}

AddOrder_SectionList::~AddOrder_SectionList() = default;

void AddOrder_SectionList::attachTable(kova::TableView* table)
{
    m_table = table;
    table->setDataSource(this);
    table->setTableDelegate(this);
    table->setSectionHeaderHeight(HeaderHeight);
}

int AddOrder_SectionList::numberOfSections(kova::TableView*) { return sectionCount(); }

int AddOrder_SectionList::numberOfRowsInSection(kova::TableView*, int section)
{
    const FoldingSection& s = foldingSection(section);
    return s.bOpen ? s.rowCount : 0;
}

int AddOrder_SectionList::heightForHeaderInSection(kova::TableView*, int) { return HeaderHeight; }

void AddOrder_SectionList::toggleTick(QStringList& ticked, const QString& code, bool onlyOne)
{
    // With onlyOne and A ticked, tapping B leaves just B, and tapping B again leaves nothing
    // ticked.
    if (ticked.contains(code)) {
        ticked.removeAll(code);
        return;
    }
    if (onlyOne)
        ticked.clear();
    ticked.append(code);
}

void AddOrder_SectionList::closeSection(int section)
{
    if (section < 0 || section >= sectionCount() || !m_table)
        return;
    FoldingSection& s = foldingSection(section);
    s.bOpen = !s.bOpen;
    const int shown = m_table->numberOfRowsInSection(section);
    if (shown > 0) {
        s.indexPaths.clear();
        for (int row = 0; row < shown; ++row)
            s.indexPaths.append(kova::IndexPath::forRow(row, section));
        m_table->deleteRowsAtIndexPaths(s.indexPaths, kova::TableView::RowAnimationAutomatic);
    }
}

void AddOrder_SectionList::openSection(int section)
{
    if (section < 0 || section >= sectionCount() || !m_table)
        return;
    // Flipped before the insert or reload, so numberOfRowsInSection already answers rowCount when
    // the table asks.
    FoldingSection& s = foldingSection(section);
    s.bOpen = !s.bOpen;
    // Without paths recorded by closeSection, as for a section that started closed, the whole
    // table is reloaded.
    if (!s.indexPaths.isEmpty())
        m_table->insertRowsAtIndexPaths(s.indexPaths, kova::TableView::RowAnimationMiddle);
    else
        m_table->reloadData();
    s.indexPaths.clear();
}
