#pragma once
#include "ordering/cells/RequestHeaderDelegate.h"
#include "ordering/models/RequestClass.h"
#include "ordering/panes/AddOrder_SectionList.h"
#include <memory>

namespace Ui {
class AddOrder_Request;
}

// Taste (iType 1) or request (iType 2) pane: one collapsible section per class, entries
// ticked freely, at most one in a single-choice class. It writes nothing: the settings screen
// reads the sections' selectedList when confirmed.
class AddOrder_Request : public AddOrder_SectionList, public RequestHeaderDelegate {
    Q_OBJECT
public:
    enum { TypeTaste = 1, TypeRequest = 2 };

    explicit AddOrder_Request(QWidget* parent = nullptr);
    ~AddOrder_Request() override;

    void awakeFromNib() override;
    void initView() {}
    void save() override {}
    void refreshView() override;
    int requestCountByClassID(const QString& classID) const;
    // The detail type of the pane's entries: 0 tastes, 1 requests.
    int detailType() const;

    // Table.
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    QWidget* viewForHeaderInSection(kova::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    // Headers.
    void requesClassClosed(int section) override;
    void requesClassOpened(int section) override;

    int iType() const { return m_iType; }
    void setIType(int type) { m_iType = type; }
    const QList<RequestClass>& requestClassList() const { return m_requestClassList; }
    kova::TableView* tabView() const;

protected:
    void setupLayout() override;
    int sectionCount() const override { return int(m_requestClassList.size()); }
    FoldingSection& foldingSection(int section) override { return m_requestClassList[section]; }
    // Whether refreshView opens every class section (the reservation pane starts them closed).
    virtual bool sectionsStartOpen() const { return true; }

private:
    std::unique_ptr<Ui::AddOrder_Request> ui;
    int m_iType = TypeTaste;
    QList<RequestClass> m_requestClassList;
};
