/*
 * Searches customers at the server while the user types and reports the chosen one to a delegate.
 * Each change to a non-empty text sends a request, and answer turns a successful reply into the
 * list behind the table. A tap passes on the customer's ID and closes the view. In demo mode
 * nothing is sent and a message appears instead.
 */
#include "tables/screens/Server_Choice_Customer.h"
#include "tables/cells/Server_Choice_Customer_Cell.h"
#include "tables/screens/ChoiceCustomerDelegate.h"
#include "ui_Server_Choice_Customer.h"
#include "link/commands/BusinessRequest.h"
#include "link/commands/Business_FindCoustomer.h"
#include "platform/AlertView.h"
#include "system/KOVASystem.h"
#include <QLabel>

namespace {
// Reply values as the server sends them; none, or "(null)", reads empty.
QString shown(const QString& value) { return value == QLatin1String("(null)") ? QString() : value; }
} // namespace

Server_Choice_Customer::Server_Choice_Customer(QObject* parent)
    : BaseViewController(parent), ui(std::make_unique<Ui::Server_Choice_Customer>())
{
}

Server_Choice_Customer::~Server_Choice_Customer() = default;

void Server_Choice_Customer::setupLayout(QWidget* view)
{
    ui->setupUi(view);
    connect(ui->btnReturn, &QPushButton::clicked, this, [this] { btnReturnClick(); });
    connect(ui->serCondition, &QLineEdit::textChanged, this, [this](const QString& text) { searchBarTextDidChange(text); });
}

QLineEdit* Server_Choice_Customer::serCondition() const { return ui->serCondition; }
kova::TableView* Server_Choice_Customer::tvCustomer() const { return ui->tvCustomer; }

void Server_Choice_Customer::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_arrayList.clear();
    ui->tvCustomer->setDataSource(this);
    ui->tvCustomer->setTableDelegate(this);
    ui->tvCustomer->setRowHeight(Server_Choice_Customer_Cell::Height);
}

// Clearing the field sends nothing and leaves the customers found last on screen.
void Server_Choice_Customer::searchBarTextDidChange(const QString& searchText)
{
    if (searchText.isEmpty())
        return;
    if (kvSystem() && kvSystem()->LoginMode() == KOVASystem::LoginDemo) {
        // One refusal on screen at a time, however many keys are typed.
        if (!m_refusal)
            m_refusal = kova::AlertView::showMessage(QStringLiteral("提示"), QStringLiteral("当前为演示模式,不能发送请求!"),
                                                     QStringLiteral("确定"));
        return;
    }
    // The text is captured by value, since the parameter is only a reference belonging to the
    // signal's caller.
    request([searchText](BusinessRequest& r) { r.FindCustomer(searchText); }, [this](BusinessRequest& r) { answer(r); });
}

// A success replaces the whole list, also with an empty one when nobody matches. A failure shows
// the server's message and keeps the earlier customers, so their rows can still be tapped.
void Server_Choice_Customer::answer(BusinessRequest& reply)
{
    if (reply.Sucess()) {
        m_arrayList.clear();
        for (const QMap<QString, QString>& m : Business_FindCoustomer::ReplyList(reply.XML())) {
            m_arrayList.append(Customer{m.value(QStringLiteral("ID")), m.value(QStringLiteral("Code")),
                                        m.value(QStringLiteral("Name")), m.value(QStringLiteral("Sex")),
                                        m.value(QStringLiteral("Type")), m.value(QStringLiteral("Telephone")),
                                        m.value(QStringLiteral("Mobile"))});
        }
    } else {
        auto* alert = new kova::AlertView(QStringLiteral("提示"), reply.Msg(), nullptr, QStringLiteral("确定"), {});
        alert->setTag(-1);
        alert->show();
    }
    ui->tvCustomer->reloadData();
}

void Server_Choice_Customer::btnReturnClick() { popupViewClose(); }

int Server_Choice_Customer::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return int(m_arrayList.size());
}

// Gives the same constant that viewDidLoad sets as the row height; change both together.
int Server_Choice_Customer::heightForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    Q_UNUSED(indexPath);
    return Server_Choice_Customer_Cell::Height;
}

kova::TableViewCell* Server_Choice_Customer::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_Choice_Customer_Cell>(
        QString::fromLatin1(Server_Choice_Customer_Cell::Identifier),
        [](const QString& id) { return new Server_Choice_Customer_Cell(id); });
    // A row outside the list gets the cell back unfilled instead of reading past the end.
    if (indexPath.row < 0 || indexPath.row >= m_arrayList.size())
        return cell;
    const Customer& c = m_arrayList[indexPath.row];
    // The "(null)" text is blanked only for display. The stored record keeps the value as sent,
    // and that is what a tap reports.
    cell->lblID()->setText(shown(c.ID));
    cell->lblCode()->setText(shown(c.Code));
    cell->lblName()->setText(shown(c.Name));
    cell->lblSex()->setText(shown(c.Sex));
    cell->lblType()->setText(shown(c.Type));
    cell->lblTelephone()->setText(shown(c.Telephone));
    cell->lblMobile()->setText(shown(c.Mobile));
    return cell;
}

void Server_Choice_Customer::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    Q_UNUSED(tableView);
    if (indexPath.row < 0 || indexPath.row >= m_arrayList.size())
        return;
    // The delegate is told before the view closes, while the list holding the ID is certainly
    // still there. Without a delegate the tap just closes the view.
    if (m_delegate)
        m_delegate->selectedOneCustomer(m_arrayList[indexPath.row].ID);
    popupViewClose();
}
