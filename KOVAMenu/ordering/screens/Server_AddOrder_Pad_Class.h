#pragma once
#include "ordering/models/ItemBigClass.h"
#include "ordering/screens/ClassPanelController.h"
#include <QList>

// The class panel of the custom add-dishes mode: every sub-class of KVB_PadItemClass_Custom
// in one flat list under the first top-level class, each with the number of order lines of
// that class; the first class drawn while none is chosen is reported on its own.
class Server_AddOrder_Pad_Class : public ClassPanelController {
    Q_OBJECT
public:
    explicit Server_AddOrder_Pad_Class(QObject* parent = nullptr);

    ServerOrderClassDelegate* delegate() const { return m_delegate; }
    void setDelegate(ServerOrderClassDelegate* d) { m_delegate = d; }
    const QList<ItemBigClass_Pad>& bigClasArray() const { return m_bigClasArray; }

    void viewDidLoad() override;

    // Sub-classes of any parent; dishes of a class; order lines of a class over every order.
    int smallClasCount(const QString& bigClassID);
    int itemCount(const QString& classID);
    int addCount(const QString& classID);

    int numberOfSections(kova::TableView* tableView) override;
    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    void bigClassOpened(int section) override;
    void bigClassClosed(int section) override;

protected:
    void loadView() override;

private:
    void initBigClasArray();
    int countOf(const QString& sql, const QVariantList& args);

    QList<ItemBigClass_Pad> m_bigClasArray;
    ServerOrderClassDelegate* m_delegate = nullptr;
};
