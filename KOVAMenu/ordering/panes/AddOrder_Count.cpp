/*
 * Edits how many of a dish are ordered and given, and in which unit. refreshView() loads the
 * stored line, or the dish's own unit and price when there is none, into the members and
 * placeholders, then fills the picker. Typing and the step buttons work on the fields, a picked
 * unit on m_cUnitName and m_cPrice; nothing is written before save(), which reads the fields back
 * first. The picker rows and a later pick use the same query order, so a row number means the same
 * unit in both.
 */
#include "ordering/panes/AddOrder_Count.h"
#include "ordering/models/ItemOrder.h"
#include "system/DBHelper.h"
#include "ui_AddOrder_Count.h"
#include <QRegularExpression>
#include <cmath>

namespace {
QString twoDecimals(double v) { return QString::number(v, 'f', 2); }
}

AddOrder_Count::AddOrder_Count(QWidget* parent) : AddOrder_Info_Base(parent) {}

// Here Ui::AddOrder_Count is a complete type, which the unique_ptr needs to delete it; the header
// only declares the class.
AddOrder_Count::~AddOrder_Count() = default;

void AddOrder_Count::setupLayout()
{
    ui = std::make_unique<Ui::AddOrder_Count>();
    ui->setupUi(this);
    connect(ui->btnCountDec, &QPushButton::clicked, this, [this] { btnCountDecClicked(); });
    connect(ui->btnCountInc, &QPushButton::clicked, this, [this] { btnCountIncClicked(); });
    connect(ui->btnZSDec, &QPushButton::clicked, this, [this] { btnZSDecClicked(); });
    connect(ui->btnZSInc, &QPushButton::clicked, this, [this] { btnZSIncClicked(); });
    kova::TextField::setDelegate(ui->edtItemCount, this);
    kova::TextField::setDelegate(ui->edtItemZS, this);
    ui->unitPickerView->setDataSource(this);
    ui->unitPickerView->setDelegate(this);
}

void AddOrder_Count::awakeFromNib()
{
    AddOrder_Info_Base::awakeFromNib();
    m_unitArray.clear();
    m_cUnitName.clear();
    m_cPrice.clear();
}

// These three answer nullptr for a pane made without its layout.
QLineEdit* AddOrder_Count::edtItemCount() const { return ui ? ui->edtItemCount : nullptr; }
QLineEdit* AddOrder_Count::edtItemZS() const { return ui ? ui->edtItemZS : nullptr; }
kova::PickerView* AddOrder_Count::unitPickerView() const { return ui ? ui->unitPickerView : nullptr; }

QString AddOrder_Count::numberText(double value)
{
    const qint64 n = qint64(value * 100);
    if (n % 100 != 0)
        return QString::number(value, 'f', n % 10 != 0 ? 2 : 1);
    return QString::number(value, 'f', 0);
}

bool AddOrder_Count::acceptsEdit(const QString& text, int location, int length, const QString& replacement)
{
    if (replacement.isEmpty() || replacement == QLatin1String("\n"))
        return true;
    // The whole text after the edit decides, wherever the caret stands and however much is
    // pasted at once.
    QString result = text;
    // Example: "12.5" with "0" inserted at 4 gives "12.50" and passes; one more digit gives
    // "12.505" and is refused. A position past the end is clamped to the end, so the replacement
    // is appended.
    result.replace(qBound(0, location, int(text.size())), qMax(0, length), replacement);
    static const QRegularExpression number(QStringLiteral("^[0-9]*(\\.[0-9]{0,2})?$"));
    return number.match(result).hasMatch();
}

bool AddOrder_Count::shouldChangeCharactersInRange(QLineEdit* textField, int location, int length, const QString& replacementString)
{
    return acceptsEdit(textField->text(), location, length, replacementString);
}

// An untouched field counts as its placeholder, so a stored 3 that nobody retypes is read as 3.
// Text that is no number, such as the lone "." that acceptsEdit() lets through, reads as 0.
double AddOrder_Count::fieldValue(const QLineEdit* field)
{
    if (!field)
        return 0;
    return (field->text().isEmpty() ? field->placeholderText() : field->text()).toDouble();
}

// Without widgets the members keep the values they were given; with them the fields win over
// anything set through setMQty() or setMsQty().
void AddOrder_Count::readFields()
{
    if (!ui)
        return;
    m_mQty = fieldValue(ui->edtItemCount);
    m_msQty = fieldValue(ui->edtItemZS);
}

void AddOrder_Count::refreshView()
{
    // Start values for a line that is not stored yet. The field texts are emptied because a
    // leftover one would hide the new placeholder and win in fieldValue().
    m_mQty = 1;
    m_msQty = 0;
    if (ui) {
        ui->edtItemCount->clear();
        ui->edtItemZS->clear();
        ui->edtItemCount->setPlaceholderText(QStringLiteral("1"));
        ui->edtItemZS->setPlaceholderText(QStringLiteral("0"));
    }
    DBHelper* helper = db();
    if (!helper)
        return;
    DBResultSet line = helper->queryData(
        QStringLiteral("SELECT cItemID, mQty, msQty, IFNULL(cUnitName, '') AS cUnitName, mStdPr FROM KVB_SOLDItem WHERE cSOLDID = ?"),
        {iSOLDID()});
    if (line.next()) {
        m_mQty = line.doubleValue("mQty");
        m_msQty = line.doubleValue("msQty");
        if (ui) {
            ui->edtItemCount->setPlaceholderText(numberText(m_mQty));
            ui->edtItemZS->setPlaceholderText(numberText(m_msQty));
        }
        m_cUnitName = line.stringValue("cUnitName");
        m_cPrice = line.stringValue("mStdPr");
    } else {
        line.close();
        DBResultSet dish = helper->queryData(
            QStringLiteral("SELECT cItemID, cCode, cName, IFNULL(cUnitName, '') AS cUnitName, mStdPr FROM %1 WHERE cItemID = ?")
                .arg(ItemOrder::dishViewName(kvSystem())),
            {m_cItemID});
        if (dish.next()) {
            m_cUnitName = dish.stringValue("cUnitName");
            m_cPrice = dish.stringValue("mStdPr");
        }
    }
    // Comes last because it looks for m_cUnitName among the units to preselect it.
    unitInit();
}

// With oneRow the caller binds a row number after the dish id.
QString AddOrder_Count::unitQuery(bool oneRow) const
{
    // cCode settles the order among units of equal rank, so a row number names one unit.
    return QStringLiteral("SELECT cUnitName, mStdPr FROM ItemGroup WHERE cGroupID = "
                          "(SELECT cGroupID FROM ItemGroup WHERE cItemID = ? LIMIT 1) "
                          "ORDER BY iMainItemFlg DESC, cCode")
        + (oneRow ? QStringLiteral(" LIMIT 1 OFFSET ?") : QString());
}

void AddOrder_Count::unitInit()
{
    m_unitArray.clear();
    // Stays 0, the first unit, when no name matches m_cUnitName.
    int selected = 0;
    if (DBHelper* helper = db()) {
        DBResultSet rs = helper->queryData(unitQuery(false), {m_cItemID});
        while (rs.next()) {
            const QString unit = rs.stringValue("cUnitName");
            if (unit == m_cUnitName)
                selected = int(m_unitArray.size());
            m_unitArray.append(QStringLiteral("￥%1 / %2").arg(rs.stringValue("mStdPr"), unit));
        }
    }
    // A dish without a group still shows one row, made of the current unit and price. Picking it
    // finds nothing in didSelectRow(), which leaves both as they are.
    if (m_unitArray.isEmpty())
        m_unitArray.append(QStringLiteral("￥%1 / %2").arg(m_cPrice, m_cUnitName));
    if (ui) {
        ui->unitPickerView->reloadAllComponents();
        ui->unitPickerView->selectRow(selected, 0, false);
    }
}

int AddOrder_Count::numberOfComponentsInPickerView(kova::PickerView*) { return 1; }

int AddOrder_Count::numberOfRowsInComponent(kova::PickerView*, int) { return int(m_unitArray.size()); }

QString AddOrder_Count::titleForRow(kova::PickerView*, int row, int) { return m_unitArray.value(row); }

void AddOrder_Count::didSelectRow(kova::PickerView*, int row, int)
{
    DBHelper* helper = db();
    if (!helper)
        return;
    DBResultSet rs = helper->queryData(unitQuery(true), {m_cItemID, row});
    if (rs.next()) {
        m_cUnitName = rs.stringValue("cUnitName");
        m_cPrice = rs.stringValue("mStdPr");
    }
}

void AddOrder_Count::btnCountDecClicked()
{
    readFields();
    // Steps down only from above 1: 2 becomes 1 and 1 stays, while a typed 1.5 becomes 0.5.
    if (m_mQty > 1)
        m_mQty -= 1;
    ui->edtItemCount->setText(numberText(m_mQty));
}

void AddOrder_Count::btnCountIncClicked()
{
    readFields();
    m_mQty += 1;
    ui->edtItemCount->setText(numberText(m_mQty));
}

void AddOrder_Count::btnZSDecClicked()
{
    readFields();
    // Unlike the ordered quantity this may reach 0; a value under 1 stays, so a step cannot make
    // it negative.
    if (m_msQty >= 1)
        m_msQty -= 1;
    ui->edtItemZS->setText(numberText(m_msQty));
}

void AddOrder_Count::btnZSIncClicked()
{
    readFields();
    m_msQty += 1;
    ui->edtItemZS->setText(numberText(m_msQty));
}

void AddOrder_Count::save()
{
    readFields();
    DBHelper* helper = db();
    if (!helper)
        return;
    // The line must be stored already: without a row nothing is written.
    DBResultSet rs = helper->queryData(QStringLiteral("SELECT IFNULL(iSetMealFlg, 0), iSno, cOrderNO FROM KVB_SOLDItem WHERE cSOLDID = ?"),
                                       {iSOLDID()});
    if (!rs.next())
        return;
    m_iSetMealFlg = rs.intValue(0);
    const int iSno = rs.intValue(1);
    const QString orderNO = rs.stringValue(2);
    rs.close();
    const QString quantity = twoDecimals(m_mQty);
    // The typed quantity is multiplied by each line's mQty_1, so 3 gives 6 where mQty_1 is 2, and
    // 3 where it is null. Flag 1 spreads the quantity over the lines that share iSno and order;
    // flags other than 0 and 1 write nothing.
    if (m_iSetMealFlg == 0) {
        // An empty price becomes null through NULLIF, and COALESCE then keeps the stored mStdPr.
        helper->execSql(QStringLiteral("UPDATE KVB_SOLDItem SET mQty = ROUND(CAST(? AS REAL) * IFNULL(mQty_1, 1), 2), msQty = ?, "
                                       "cUnitName = ?, mStdPr = COALESCE(NULLIF(?, ''), mStdPr) WHERE cSOLDID = ?"),
                        {quantity, twoDecimals(m_msQty), m_cUnitName, m_cPrice, iSOLDID()});
    } else if (m_iSetMealFlg == 1) {
        // Each line keeps its amount per set.
        helper->execSql(QStringLiteral("UPDATE KVB_SOLDItem SET mQty = ROUND(CAST(? AS REAL) * IFNULL(mQty_1, 1), 2) "
                                       "WHERE CAST(iSno AS INTEGER) = ? AND cOrderNO = ?"),
                        {quantity, iSno, orderNO});
        // Unit and price belong to the head alone, so this goes by cSOLDID and not by iSno.
        helper->execSql(QStringLiteral("UPDATE KVB_SOLDItem SET cUnitName = ?, mStdPr = COALESCE(NULLIF(?, ''), mStdPr) WHERE cSOLDID = ?"),
                        {m_cUnitName, m_cPrice, iSOLDID()});
    }
}
