#pragma once
#include "customer/panes/Customer_ItemClassDelegate.h"
#include "customer/panes/ViewPagesSource.h"
#include "customer/screens/Customer_MenuBase.h"
#include <QVariantList>
#include <memory>

class Customer_ItemClass;
class PagesView;
namespace Ui {
class Customer_SystemStyle;
}

// A guest menu of one dish per page: the dish's big picture with its name, price, description
// and an order button, under two bars of dish classes. The pages of the chosen sub-class are
// swiped in a paging view; the screen lays each dish's picture over its page.
// Its bar has no "more".
class Customer_SystemStyle : public Customer_MenuBase, public Customer_ItemClassDelegate, public ViewPagesSource {
    Q_OBJECT
public:
    explicit Customer_SystemStyle(QObject* parent = nullptr);
    Customer_SystemStyle(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Customer_SystemStyle() override;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;

    // State the tests read.
    bool CustomStyle() const { return m_customStyle; }
    const QString& sClassFilter() const { return m_sClassFilter; }
    int pageIndex() const { return m_pageIndex; }
    int pageIndexTmp() const { return m_pageIndexTmp; }
    const QString& cItemID() const { return m_cItemID; }
    PagesView* pageView() const { return m_pageView; }
    Customer_ItemClass* itemClass() const { return m_itemClass; }

    // Class bars.
    void SelectClass(bool custom, const QString& cSmallClasID) override;
    int pageCountOfClass() const;

    // Pages: every page id names this screen's generation of pages and the dish position.
    void pageIndexChanged(int index) override;
    QWidget* viewAtIndex(int index) override;

    void btnAddOrderClicked();

protected:
    int viewPageCount() const override;
    void loadView() override;
    void rememberPage() override { m_pageIndexTmp = m_pageIndex; }
    // The pages laid out again on the page the guest was on.
    void orderReturned() override;

private:
    struct Dish {
        QString cItemID;
        QString cCode;
        QString cName;
        double mStdPr = 0;
        QString cUnitName;
        QString cDesp;
    };
    bool dishAt(int index, Dish* dish) const;
    void showOrdered(bool ordered);
    void reloadPages(int index);

    std::unique_ptr<Ui::Customer_SystemStyle> ui;
    PagesView* m_pageView = nullptr;        // child of bgView
    Customer_ItemClass* m_itemClass = nullptr; // child of bgClasView
    bool m_customStyle = false;
    QString m_sClassFilter = QStringLiteral(" 1=1 ");
    QVariantList m_filterArgs;
    int m_pageIndex = 0;
    int m_pageIndexTmp = 0;
    QString m_cItemID;
};
