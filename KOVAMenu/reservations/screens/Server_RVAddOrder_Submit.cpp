/*
 * Supplies the reservation side of the shared submit dialog: which order is loaded, whether it may
 * be sent, and what the document contains. loadOrder makes the model and fills in the table;
 * buildOrderDocument then reads the remark and dish rows straight from Online_RV and
 * Online_RVItem, taking the table code from the form and just the order number from the model.
 * Once an order is accepted, the delegate is told after the base class has done its part. The
 * reservation id, and the point id if there is one, have to be set before loadOrder runs.
 */
#include "reservations/screens/Server_RVAddOrder_Submit.h"
#include "ui_Server_RVAddOrder_Submit.h"
#include "ordering/models/OrderDocument.h"
#include "reservations/models/ItemOrderOnline.h"
#include "reservations/panes/RVPaneDetails.h"
#include "reservations/screens/Server_RVAddOrder_SubmitDelegat.h"
#include "platform/Log.h"
#include "system/DBHelper.h"
#include "system/KOVASystem.h"
#include "tables/screens/Server_Open_Table.h"
#include "tables/screens/TableSheets.h"
#include "ui/widgets/UITextField_RightInfo.h"

Server_RVAddOrder_Submit::Server_RVAddOrder_Submit(QObject* parent)
    : OrderSubmitDialogFor(parent), ui(std::make_unique<Ui::Server_RVAddOrder_Submit>())
{
    setObjectName(QStringLiteral("Server_RVAddOrder_Submit"));
}

Server_RVAddOrder_Submit::Server_RVAddOrder_Submit(int requestCode, ControllerReturnDelegate* controllerReturnDelegate, QObject* parent)
    : OrderSubmitDialogFor(requestCode, controllerReturnDelegate, parent), ui(std::make_unique<Ui::Server_RVAddOrder_Submit>())
{
    setObjectName(QStringLiteral("Server_RVAddOrder_Submit"));
}

Server_RVAddOrder_Submit::~Server_RVAddOrder_Submit() = default;

void Server_RVAddOrder_Submit::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    // The widgets exist only after setupUi, so they are handed to the base class afterwards.
    bindForm(*ui);
}

DBHelper* Server_RVAddOrder_Submit::db() const { return kvSystem() ? kvSystem()->getDataHelper() : nullptr; }

void Server_RVAddOrder_Submit::loadOrder()
{
    // Made first because readPointNameWithPointID returns without doing anything while there is no
    // model.
    m_itemOrder = std::make_unique<ItemOrderOnline>(m_crVID, kvSystem());
    ui->btnSelectPoint->show();
    if (!m_pointID.isEmpty()) {
        // Writes code and name into the model, from which the next two lines fill the field.
        // Without a point id the field is left untouched.
        readPointNameWithPointID(m_pointID);
        ui->edtTableCode->setText(m_itemOrder->PointCode());
        setRightInfo(ui->edtTableCode, m_itemOrder->PointName());
    }
}

void Server_RVAddOrder_Submit::orderAccepted()
{
    // The shared handling comes first, so the delegate hears of the success when that work is
    // done.
    OrderSubmitDialogFor::orderAccepted();
    if (m_delegate)
        m_delegate->sumbitSuccess();
}

// Fills the model's table code and name from the reservation row with this point id. If no row
// matches, both stay as they were.
void Server_RVAddOrder_Submit::readPointNameWithPointID(const QString& pointID)
{
    DBHelper* helper = db();
    if (!helper || !m_itemOrder)
        return;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT cPointName FROM Online_RV WHERE cPointID = ? LIMIT 1"), {pointID});
    if (!rs.next())
        return;
    // The server names the table "code-name".
    const QString stored = rs.stringValue(0);
    rs.close();
    // "A01-Window" gives code "A01" and name "Window"; parts after the second are not used.
    // Without a hyphen the whole string is the code.
    const QStringList parts = stored.split(QLatin1Char('-'));
    m_itemOrder->setPointCode(parts.value(0));
    if (parts.size() > 1) {
        m_itemOrder->setPointName(parts.value(1));
        return;
    }
    // A bare code: the name from the table list, if it knows the code.
    DBResultSet point = helper->queryData(QStringLiteral("SELECT cName FROM KVB_Point WHERE cCode = ? LIMIT 1"), {stored});
    // A code missing from the table list clears the name, so no name of another table remains
    // beside it.
    m_itemOrder->setPointName(point.next() ? point.stringValue(0) : QString());
}

// The choice is copied into the model as well as the form, so that presetTableDialog offers it
// when the dialog is opened again.
void Server_RVAddOrder_Submit::SelectTable(const QString& code, const QString& cPointName)
{
    OrderSubmitDialogFor::SelectTable(code, cPointName);
    if (m_itemOrder) {
        m_itemOrder->setPointName(cPointName);
        m_itemOrder->setPointCode(code);
    }
}

bool Server_RVAddOrder_Submit::readyToSend()
{
    // Refuses an empty reservation before a document is built; a missing model counts as empty.
    if (!m_itemOrder || m_itemOrder->getSumCount() == 0) {
        showNotice(QStringLiteral("已点菜品列表为空!"));
        return false;
    }
    return true;
}

// A null remark is read as an empty string and "0" is skipped, so both give an empty result, as
// does a missing database.
QString Server_RVAddOrder_Submit::storedRemark() const
{
    QString remark;
    DBHelper* helper = db();
    if (!helper)
        return remark;
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT IFNULL(cRemark, '') FROM Online_RV WHERE cRvID = ?"), {m_crVID});
    while (rs.next()) {
        const QString value = rs.stringValue(0);
        if (value != QLatin1String("0")) // the mark of a reservation without remark
            remark += value;
    }
    return remark;
}

QString Server_RVAddOrder_Submit::buildOrderDocument()
{
    KOVASystem* sys = kvSystem();
    DBHelper* helper = db();
    // The remark is read from the table again for each document, so a change stored since the
    // dialog opened is included.
    setFullremark(storedRemark());
    OrderDocument::Header header;
    header.isPresent = ui->btnIsPresent->isChecked();
    // Taken from the field and not from the model, so a table code typed by hand is the one sent.
    header.pointCode = ui->edtTableCode->text();
    header.userCode = sys ? sys->userCode() : QString();
    header.authNO = ui->edtAutnNo->text();
    header.rvID = m_crVID;
    header.remarkContent = fullremark();
    header.pdaIndex = m_itemOrder ? m_itemOrder->OrderNO() : QString();

    // Holds a line together with the keys needed to complete it: the row id for its details, iSno
    // for grouping, code and unit for the item code.
    struct Row {
        int id;
        QString sno, code, unit;
        OrderDocument::Line line;
    };
    QList<Row> rows;
    if (helper) {
        // The rows are first collected in full, and the result set is gone by the time the detail
        // queries below run.
        DBResultSet rs = helper->queryData(QStringLiteral("SELECT iRVItemID, iSno, cItemCode, IFNULL(cUnitName, ''), mQty, IFNULL(msQty, 0) "
                                                          "FROM Online_RVItem WHERE cRVID = ?"),
                                           {m_crVID});
        while (rs.next()) {
            Row row;
            row.id = rs.intValue(0);
            row.sno = rs.stringValue(1);
            row.code = rs.stringValue(2);
            row.unit = rs.stringValue(3);
            row.line.quantity = rs.stringValue(4);
            row.line.sgQuantity = rs.stringValue(5);
            row.line.reservationLine = true;
            rows.append(row);
        }
    }
    QList<OrderDocument::Line> lines;
    int index = -1;
    for (int i = 0; i < rows.size(); ++i) {
        Row& row = rows[i];
        // Neighbouring rows with the same iSno share one line index: 5, 5, 7 gives 0, 0, 1. Each
        // row is compared just with the one before it, so a 5 coming back after the 7 would start
        // index 2.
        if (i == 0 || row.sno != rows.at(i - 1).sno)
            ++index;
        row.line.lineIndex = index;
        // The code sent depends on the unit as well as on the stored item code.
        row.line.itemCode = OrderDocument::itemCodeForUnit(helper, row.code, row.unit);
        // The last argument selects the kind of detail: 3 for serveWay, 2 for makeMeth, 0 for
        // tastText, 1 for requText. Of the serve ways just the first entry is sent, while the
        // other kinds are joined into one string.
        const auto serveWays = rvStoredDetails(helper, row.id, 3);
        row.line.serveWay = serveWays.isEmpty() ? QString() : serveWays.first().first;
        row.line.makeMeth = OrderDocument::joinDetails(rvStoredDetails(helper, row.id, 2));
        row.line.tastText = OrderDocument::joinDetails(rvStoredDetails(helper, row.id, 0));
        row.line.requText = OrderDocument::joinDetails(rvStoredDetails(helper, row.id, 1));
        lines.append(row.line);
    }
    // Without a database the lines are empty and the document is built from the header alone.
    return OrderDocument::build(sys, header, lines);
}

void Server_RVAddOrder_Submit::netWorkTransOnFailure()
{
    kova::log(QStringLiteral("网络传输失败"));
    OrderSubmitDialogFor::netWorkTransOnFailure();
}

void Server_RVAddOrder_Submit::presetTableDialog(Server_Open_Table& dialog)
{
    if (m_itemOrder) {
        // The model's table comes first; if it has no code, what stands in the field is used, so a
        // typed code carries over into the dialog.
        dialog.pointCode() = m_itemOrder->PointCode().isEmpty() ? ui->edtTableCode->text() : m_itemOrder->PointCode();
        dialog.pointName() = m_itemOrder->PointName();
    }
}

void Server_RVAddOrder_Submit::placeTableDialog(Server_Open_Table* dialog) { TableSheets::offset(dialog, 75, 100, 390, 420); }
