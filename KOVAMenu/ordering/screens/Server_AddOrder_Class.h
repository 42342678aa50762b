#pragma once
#include "ordering/models/ItemBigClass.h"
#include "ordering/screens/ClassPanelController.h"
#include <QList>

// The class panel: one collapsible header per big class of KVB_ItemClass with its small
// classes as rows; a tap on a small class reports it. The first small class drawn while none
// is chosen is reported on its own, so the owner's list starts filtered to it.
class Server_AddOrder_Class : public ClassPanelController {
    Q_OBJECT
public:
    explicit Server_AddOrder_Class(QObject* parent = nullptr);

    OrderClassDelegate* delegate() const { return m_delegate; }
    void setDelegate(OrderClassDelegate* d) { m_delegate = d; }
    const QList<ItemBigClass>& bigClasArray() const { return m_bigClasArray; }
    int bigClasIndex() const { return m_bigClasIndex; }
    int smallClasIndex() const { return m_smallClasIndex; }

    void viewDidLoad() override;

    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForHeaderInSection(kova::TableView* tableView, int section) override;
    QWidget* viewForHeaderInSection(kova::TableView* tableView, int section) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    void bigClassOpened(int section) override;
    void bigClassClosed(int section) override;

protected:
    void loadView() override;

private:
    void initBigClasArray();

    QList<ItemBigClass> m_bigClasArray;
    OrderClassDelegate* m_delegate = nullptr;
};
