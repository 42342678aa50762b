#pragma once
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"
#include "platform/TableView.h"
#include <QStringList>
#include <memory>

class DFullRemarkDelegate;
class QPushButton;
namespace Ui {
class DFullRemark;
}

// The whole-bill remark of the current table, shown in the bill screen's popover: the
// restaurant's standard remarks to tick (their codes kept in ticking order) and a short free
// text. OK sends "KHYQ" in waiter mode when there is something to send, else only reports.
// The screen never closes itself; the delegate closes the popover.
class DFullRemark : public BaseViewController,
                    public kova::TableViewDataSource,
                    public kova::TableViewDelegate,
                    public kova::AlertViewDelegate {
    Q_OBJECT
public:
    static constexpr int MaxTextLength = 20;
    static constexpr QSize ContentSize{300, 500};

    explicit DFullRemark(QObject* parent = nullptr);
    ~DFullRemark() override;

    DFullRemarkDelegate* fullRemarkdelegate() const { return m_fullRemarkdelegate; }
    void setFullRemarkdelegate(DFullRemarkDelegate* delegate) { m_fullRemarkdelegate = delegate; }
    kova::PopoverController* container() const { return m_container; }
    void setContainer(kova::PopoverController* popover) { m_container = popover; }
    const QStringList& arrayCode() const { return m_arrayCode; }
    // The remark as it would be sent: the ticked codes in order, then the free text.
    QString remarkContent() const;

    void viewDidLoad() override;
    void btnOKClicked();

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    bool shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString) override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    kova::TableView* tvRemark() const;
    QLineEdit* tfRemark() const;
    QPushButton* btnOK() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    void reportDone();

    std::unique_ptr<Ui::DFullRemark> ui;
    QStringList m_arrayCode;
    DFullRemarkDelegate* m_fullRemarkdelegate = nullptr; // not owned
    kova::PopoverController* m_container = nullptr;      // not owned
};
