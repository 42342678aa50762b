#pragma once
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "ui/base/BaseViewController.h"
#include <QPointer>
#include <QStringList>
#include <memory>

class DBHelper;
class QLineEdit;
class RVAddOrder_FullRemarkDelegate;
namespace kova {
class PopoverController;
}
namespace Ui {
class Server_RVAddOrder_FullRemark;
}

// Whole-bill remark of a downloaded reservation: standard remarks to tick and one free text of
// at most 20 characters. OK stores them joined by "," (remarks in list order, the text last) as
// the reservation's remark and reports to the delegate, which closes the popover.
class Server_RVAddOrder_FullRemark : public BaseViewController, public kova::TableViewDataSource, public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int RowHeight = 45;
    static constexpr int MaxTextLength = 20;
    static constexpr QSize ContentSize{300, 500};

    explicit Server_RVAddOrder_FullRemark(QObject* parent = nullptr);
    ~Server_RVAddOrder_FullRemark() override;

    QString cRVID() const { return m_cRVID; }
    void setCRVID(const QString& id) { m_cRVID = id; }
    RVAddOrder_FullRemarkDelegate* fullRemarkDelegate() const { return m_delegate; }
    void setFullRemarkDelegate(RVAddOrder_FullRemarkDelegate* delegate) { m_delegate = delegate; }
    kova::PopoverController* container() const { return m_container; }
    void setContainer(kova::PopoverController* container) { m_container = container; }
    QStringList arrayCode() const { return m_arrayCode; }

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int) const override { return true; }
    void btnOKClicked();
    // The remark OK would store now.
    QString remarkText() const;
    // Whether the free-text field takes the edit: deletions always; a replacement made only of
    // the separators "@|,*~^ " never; anything else while the result stays within 20 characters.
    static bool acceptsEdit(const QString& text, int location, int length, const QString& replacement);
    bool shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString) override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    kova::TableView* tabView() const;
    QLineEdit* tfRemark() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    // Row r of the remark table (code, name); empty code when there is none.
    QPair<QString, QString> remarkAt(int row) const;

    std::unique_ptr<Ui::Server_RVAddOrder_FullRemark> ui;
    QString m_cRVID;
    RVAddOrder_FullRemarkDelegate* m_delegate = nullptr;
    QPointer<kova::PopoverController> m_container;
    QStringList m_arrayCode;
};
