#pragma once
#include "ordering/screens/MyOrderClassDelegate.h"
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include <QMap>
#include <memory>

namespace Ui {
class Server_MyOrder_Class;
}
class DBHelper;

// The class list beside the my-order lines: "<全部>" and then each class that has lines in
// the order (set-meal components aside), with its dish count and quantity. The first time
// "<全部>" is drawn it is chosen and reported, so the owner's lines start unfiltered.
class Server_MyOrder_Class : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr const char* AllClasses = "<全部>";

    explicit Server_MyOrder_Class(QObject* parent = nullptr);
    ~Server_MyOrder_Class() override;

    QString cOrderNO() const { return m_cOrderNO; }
    void setCOrderNO(const QString& orderNO) { m_cOrderNO = orderNO; }
    // Class id -> class name of the order's classes.
    const QMap<QString, QString>& clasDic() const { return m_clasDic; }
    // -1 before the first report, 0 every class, k the k-th class.
    int rowIndex() const { return m_rowIndex; }
    MyOrderClassDelegate* delegate() const { return m_delegate; }
    void setDelegate(MyOrderClassDelegate* delegate) { m_delegate = delegate; }
    kova::TableView* clasTableView() const;

    void viewDidLoad() override;
    void reloadTableView();
    void refreshClassCount();

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    MyOrderClassFilter filterOfRow(int row) const;
    void report(int row);

    std::unique_ptr<Ui::Server_MyOrder_Class> ui;
    QString m_cOrderNO;
    QMap<QString, QString> m_clasDic;
    int m_rowIndex = -1;
    MyOrderClassDelegate* m_delegate = nullptr;
};
