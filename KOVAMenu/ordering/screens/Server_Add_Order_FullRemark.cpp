/*
 * Shows the remarks of KVB_FullBillRemark as a list where several can be ticked, with one free
 * text besides. setupLayout() builds the form and makes this object the table's data source and
 * delegate; viewDidLoad() then empties the choice and loads the rows. The choice lives in _data(),
 * not in the cells: a row tap and a cell's own report both go through toggle(), and
 * cellForRowAtIndexPath() draws the tick from there. OK adds the free text, sets return code 1 and
 * closes.
 */
#include "ordering/screens/Server_Add_Order_FullRemark.h"
#include "ordering/cells/list_item_multiple_choice.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "ui_Server_Add_Order_FullRemark.h"
#include <QLabel>

Server_Add_Order_FullRemark::Server_Add_Order_FullRemark(QObject* parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("Server_Add_Order_FullRemark"));
}

Server_Add_Order_FullRemark::Server_Add_Order_FullRemark(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : BaseViewController(requestCode, controllerReturnDelegate, parent)
{
    setObjectName(QStringLiteral("Server_Add_Order_FullRemark"));
}

// Defined here because the unique_ptr member needs the full form class to delete it, and the
// header only forward-declares that class.
Server_Add_Order_FullRemark::~Server_Add_Order_FullRemark() = default;

void Server_Add_Order_FullRemark::setupLayout(QWidget* view)
{
    ui = std::make_unique<Ui::Server_Add_Order_FullRemark>();
    ui->setupUi(view);
    ui->tabView->setDataSource(this);
    ui->tabView->setTableDelegate(this);
    connect(ui->btnOK, &QPushButton::clicked, this, [this] { btnOKClicked(); });
    connect(ui->btnClose, &QPushButton::clicked, this, [this] { CloseView(); });
}

kova::TableView* Server_Add_Order_FullRemark::tabView() const { return ui ? ui->tabView : nullptr; }
QLineEdit* Server_Add_Order_FullRemark::edtRemark() const { return ui ? ui->edtRemark : nullptr; }

DBHelper* Server_Add_Order_FullRemark::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

bool Server_Add_Order_FullRemark::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    Q_UNUSED(orientation);
    return true;
}

void Server_Add_Order_FullRemark::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Emptied before the reload, so the cells are drawn without ticks left in _data().
    _data().clear();
    ui->tabView->reloadData();
}

int Server_Add_Order_FullRemark::numberOfRowsInSection(kova::TableView*, int)
{
    DBHelper* helper = db();
    if (!helper)
        return 0;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT Count(*) FROM KVB_FullBillRemark"));
    return rs.next() ? rs.intValue(0) : 0;
}

kova::TableViewCell* Server_Add_Order_FullRemark::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<list_item_multiple_choice>(QString::fromLatin1(list_item_multiple_choice::Identifier),
                                                                    [](const QString& id) { return new list_item_multiple_choice(id); });
    cell->setDelegate(this);
    // A dequeued cell may still carry another row's code and text, so both are blanked in case the
    // query below finds nothing.
    cell->setID(QString());
    cell->lblText()->clear();
    if (DBHelper* helper = db()) {
        // The row number serves as the offset: row 3 skips three remarks and reads the fourth. No
        // filter is applied, which matches the count in numberOfRowsInSection().
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT cCode, cRemark FROM KVB_FullBillRemark LIMIT ?, 1"), {indexPath.row});
        if (rs.next()) {
            cell->setID(rs.stringValue(0));
            cell->lblText()->setText(rs.stringValue(1));
        }
    }
    // Has to follow setID(), because the tick is looked up by the code the cell now holds.
    cell->setChecked(_data().contains(cell->ID()));
    return cell;
}

int Server_Add_Order_FullRemark::heightForRowAtIndexPath(kova::TableView*, const kova::IndexPath&) { return 46; }

bool Server_Add_Order_FullRemark::toggle(const QString& code, const QString& text)
{
    if (_data().contains(code)) {
        _data().remove(code);
        return false;
    }
    _data().insert(code, text);
    return true;
}

void Server_Add_Order_FullRemark::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = dynamic_cast<list_item_multiple_choice*>(tableView->cellForRowAtIndexPath(indexPath));
    if (!cell)
        return;
    // toggle() answers the new state, so the tick follows _data(): a first tap inserts the code
    // and ticks the row, a second removes it and clears the tick.
    cell->setChecked(toggle(cell->ID(), cell->lblText()->text()));
    tableView->deselectRowAtIndexPath(indexPath, false);
}

void Server_Add_Order_FullRemark::ItemChecked(list_item_multiple_choice* cell)
{
    // The cell has set its tick already.
    if (cell)
        toggle(cell->ID(), cell->lblText()->text());
}

void Server_Add_Order_FullRemark::btnOKClicked()
{
    set_returnCode(1);
    const QString text = ui->edtRemark->text();
    // An empty field adds no entry, so key "0" is present only when there is free text to report.
    if (!text.isEmpty())
        _data().insert(QStringLiteral("0"), text);
    popupViewClose();
}
