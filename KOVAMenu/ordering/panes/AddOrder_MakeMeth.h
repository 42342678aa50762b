#pragma once
#include "ordering/cells/MakeMeth_Cell_HeaderDelegate.h"
#include "ordering/models/MakeMethClass.h"
#include "ordering/panes/AddOrder_Info_Base.h"
#include "platform/TableView.h"
#include <QStringList>
#include <memory>

namespace Ui {
class AddOrder_MakeMeth;
}
class QLineEdit;

// Making-method pane: the dish's own and linked methods ("<专有>") and every method class as
// collapsible sections; any number of methods may be ticked, and one free-text method typed.
// It writes nothing: the settings screen reads makewayList and texMakeText when confirmed.
class AddOrder_MakeMeth : public AddOrder_Info_Base,
                          public kova::TableViewDataSource,
                          public kova::TableViewDelegate,
                          public MakeMeth_Cell_HeaderDelegate {
    Q_OBJECT
public:
    static constexpr int HeaderHeight = 40;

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
    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForHeaderInSection(kova::TableView* tableView, int section) override;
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

private:
    std::unique_ptr<Ui::AddOrder_MakeMeth> ui;
    QString m_cItemID;
    QStringList m_makewayList;
    QList<MakeMethClass> m_clasArr;
    int m_iMakeMethCountByItem = 0;
};
