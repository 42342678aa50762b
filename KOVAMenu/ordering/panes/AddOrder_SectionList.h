#pragma once
#include "ordering/models/FoldingSection.h"
#include "ordering/panes/AddOrder_Info_Base.h"
#include "platform/TableView.h"
#include <QLabel>
#include <QPushButton>
#include <QStringList>

// The folding list of a dish-setting pane (making methods, tastes, requests): a header per
// section with its name and row count that opens or closes it, a section's rows shown only
// while it is open (taken out when it closes, exactly those put back when it opens), and
// rows ticked by a tap.
class AddOrder_SectionList : public AddOrder_Info_Base, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 40;

    explicit AddOrder_SectionList(QWidget* parent = nullptr);
    ~AddOrder_SectionList() override;

    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    int heightForHeaderInSection(kova::TableView* tableView, int section) override;

    // Ticks code, or unticks it when ticked; onlyOne: a new tick replaces the others.
    static void toggleTick(QStringList& ticked, const QString& code, bool onlyOne);

protected:
    virtual int sectionCount() const = 0;
    virtual FoldingSection& foldingSection(int section) = 0;

    // The layout's table, with this pane as its data source and delegate.
    void attachTable(kova::TableView* table);
    // Header taps.
    void closeSection(int section);
    void openSection(int section);

    // A header of class Header for the section, named namePrefix and the section number, its
    // taps going to delegate.
    template <class Header, class Delegate>
    Header* sectionHeader(int section, const char* namePrefix, Delegate* delegate)
    {
        const FoldingSection& s = foldingSection(section);
        auto* header = new Header;
        header->setObjectName(QString::fromLatin1(namePrefix) + QString::number(section));
        header->lblName()->setText(QStringLiteral("%1 [%2]").arg(s.cName).arg(s.rowCount));
        header->setDelegate(delegate);
        header->btnDisclosure()->setChecked(s.bOpen);
        header->setSection(section);
        return header;
    }
    // A pooled or new row of class Cell, drawn without a selection highlight.
    template <class Cell>
    static Cell* reusableCell(kova::TableView* table)
    {
        return table->dequeueOrMake<Cell>(QString::fromLatin1(Cell::Identifier), [](const QString& id) {
            auto* made = new Cell(id);
            made->setSelectionStyle(kova::TableViewCell::SelectionStyleNone);
            return made;
        });
    }

private:
    kova::TableView* m_table = nullptr;
};
