/*
 * Keeps a small amount of state for a form that talks to the server twice. The page on show is
 * read from the widgets through classListShown, m_busType names the request whose reply is handled
 * next, and m_cItemClassCode holds the class across page changes.
 */
#pragma once
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include "platform/AlertView.h"
#include <memory>

class DBHelper;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Ui {
class Server_NewTempItem;
}

// A dish that is not on the menu: name, unit, price and small class. "NEWTEMPITEM" creates it on
// the server, then "TEMPITEM" brings the server's temporary dishes, which replace the local ones
// as a whole. Two pages on one background: the form and the small-class list.
class Server_NewTempItem : public BaseViewController,
                           public kova::TableViewDataSource,
                           public kova::TableViewDelegate,
                           public kova::AlertViewDelegate {
    Q_OBJECT
public:
    // The values follow the order of the requests: a good reply to 1 triggers 2, and a good reply
    // to 2 ends the chain.
    enum { BusNewTempItem = 1, BusTempItem = 2 };
    // Length of the page slide in milliseconds, the same in both directions.
    static constexpr int PageMs = 500;

    explicit Server_NewTempItem(QObject* parent = nullptr);
    Server_NewTempItem(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    // Defined in the source file, where the forward-declared form type is complete, as unique_ptr
    // needs for deleting it.
    ~Server_NewTempItem() override;

    int busType() const { return m_busType; }
    QString cItemClassCode() const { return m_cItemClassCode; }
    // Decides whether back returns to the form or closes the popup.
    bool classListShown() const;

    void viewDidLoad() override;
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override
    {
        Q_UNUSED(orientation);
        return true;
    }

    void ItemClass();
    void btnHideKeybardClicked();
    void selectItemClass();
    void btnBackClicked();
    void btnOkClicked();
    bool textFieldShouldReturn(QLineEdit* textField) override;
    void netWorkTransOnSuccess() override;
    void alertView(kova::AlertView* alertView, int clickedButtonAtIndex) override;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

    QWidget* mainView() const;
    kova::TableView* classTableView() const;
    QWidget* viewBg() const;
    QWidget* updateView() const;
    QLineEdit* txtName() const;
    QLineEdit* txtUnit() const;
    QLineEdit* txtClass() const;
    QLineEdit* txtPrice() const;
    QLabel* navItem() const;
    QPushButton* btnOK() const;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    void hideKeyboard();
    // Expects the XML of the temporary dish reply, not that of the creation reply.
    void replaceTempItems(const QString& replyXml);

    std::unique_ptr<Ui::Server_NewTempItem> ui;
    int m_busType = BusNewTempItem;
    // Empty until a class is tapped; viewDidLoad clears it.
    QString m_cItemClassCode;
};
