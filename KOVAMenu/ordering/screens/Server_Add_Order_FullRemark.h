#pragma once
#include "ordering/cells/MultipleCellChackedDelegate.h"
#include "platform/TableView.h"
#include "ui/base/BaseViewController.h"
#include <memory>

class DBHelper;
namespace Ui {
class Server_Add_Order_FullRemark;
}
class QLineEdit;
class QPushButton;

// Whole-order remarks: the standard remarks to tick and one free text. Reports result 1 with
// the choice (remark code -> text; the free text under "0"). It always opens with nothing ticked.
class Server_Add_Order_FullRemark : public BaseViewController,
                                    public MultipleCellChackedDelegate,
                                    public kova::TableViewDataSource,
                                    public kova::TableViewDelegate {
    Q_OBJECT
public:
    static constexpr int SheetWidth = 380;
    static constexpr int SheetHeight = 460;

    explicit Server_Add_Order_FullRemark(QObject* parent = nullptr);
    Server_Add_Order_FullRemark(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent = nullptr);
    ~Server_Add_Order_FullRemark() override;

    void viewDidLoad() override;
    // Shown in every orientation.
    bool shouldAutorotateToInterfaceOrientation(int orientation) const override;
    void btnOKClicked();
    void ItemChecked(list_item_multiple_choice* cell) override;

    kova::TableView* tabView() const;
    QLineEdit* edtRemark() const;

    int numberOfRowsInSection(kova::TableView* tableView, int section) override;
    kova::TableViewCell* cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    int heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath) override;

protected:
    void setupLayout(QWidget* view) override;

private:
    DBHelper* db() const;
    // Adds the remark when missing, else removes it; answers whether it is now chosen.
    bool toggle(const QString& code, const QString& text);
    std::unique_ptr<Ui::Server_Add_Order_FullRemark> ui;
};
