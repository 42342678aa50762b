#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/TableView.h"
#include <QList>
#include <QPointer>
#include <memory>

class ChoiceCustomerDelegate;
class QLineEdit;
namespace kova {
class AlertView;
}
namespace Ui {
class Server_Choice_Customer;
}

// The member search of the open-table dialog: each change of the search text asks the
// server ("CXHY"); the members of the last answer are listed and a tap hands the member's id
// to the delegate and closes. Nothing is kept on the terminal. Refused in demo mode: the
// live server's members are not for anybody who enters the demo.
class Server_Choice_Customer : public BaseViewController,
                               public kova::TableViewDataSource,
                               public kova::TableViewDelegate {
    Q_OBJECT
public:
    struct Customer {
        QString ID, Code, Name, Sex, Type, Telephone, Mobile;
    };
    static constexpr QSize SheetSize{500, 420};

    explicit Server_Choice_Customer(QObject* parent = nullptr);
    ~Server_Choice_Customer() override;

    ChoiceCustomerDelegate* delegate() const { return m_delegate; }
    void setDelegate(ChoiceCustomerDelegate* delegate) { m_delegate = delegate; }
    const QList<Customer>& arrayList() const { return m_arrayList; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override { return isLandscape(orientation); }

    void searchBarTextDidChange(const QString& searchText);
    void btnReturnClick();

    QLineEdit* serCondition() const;
    kova::TableView* tvCustomer() const;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    void answer(BusinessRequest& reply);

    std::unique_ptr<Ui::Server_Choice_Customer> ui;
    ChoiceCustomerDelegate* m_delegate = nullptr;
    QList<Customer> m_arrayList;
    QPointer<kova::AlertView> m_refusal;
};
