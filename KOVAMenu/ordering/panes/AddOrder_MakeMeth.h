#pragma once
#include "ordering/cells/MakeMeth_Cell_HeaderDelegate.h"
#include "ordering/models/MakeMethClass.h"
#include "ordering/panes/AddOrder_SectionList.h"
#include <QStringList>
#include <memory>

namespace Ui {
class AddOrder_MakeMeth;
}
class QLineEdit;

// Making-method pane: the dish's own and linked methods ("<专有>") and every method class as
// collapsible sections; any number of methods may be ticked, and one free-text method typed.
// It writes nothing: the settings screen reads makewayList and texMakeText when confirmed.
class AddOrder_MakeMeth : public AddOrder_SectionList, public MakeMeth_Cell_HeaderDelegate {
    Q_OBJECT
public:
    explicit AddOrder_MakeMeth(QWidget* parent = nullptr);
    ~AddOrder_MakeMeth() override;

    void awakeFromNib() override;
    void refreshView() override;
    void initSOLDData();
    int allMakeMethCount() const;
    int itemMakeMethCount() const;
    int makeMethCountByClassID(const QString& classID) const;

    // Fee text of a method: "￥%.2f    [ x 数量]" when the fee counts per portion, else "￥%.2f".
    static QString feeText(double mMakeFee, int iRelateQtyFlg);

    // Table.
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    QWidget* viewForHeaderInSection(kova::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    // Headers.
    void makeMethClassClosed(int section) override;
    void makeMethClassOpened(int section) override;

    QString cItemID() const { return m_cItemID; }
    void setCItemID(const QString& id) { m_cItemID = id; }
    QStringList makewayList() const { return m_makewayList; }
    const QList<MakeMethClass>& clasArr() const { return m_clasArr; }
    int iMakeMethCountByItem() const { return m_iMakeMethCountByItem; }
    kova::TableView* tabView() const;
    QLineEdit* texMakeText() const;

protected:
    void setupLayout() override;
    int sectionCount() const override { return int(m_clasArr.size()); }
    FoldingSection& foldingSection(int section) override { return m_clasArr[section]; }

private:
    std::unique_ptr<Ui::AddOrder_MakeMeth> ui;
    QString m_cItemID;
    QStringList m_makewayList;
    QList<MakeMethClass> m_clasArr;
    int m_iMakeMethCountByItem = 0;
};
