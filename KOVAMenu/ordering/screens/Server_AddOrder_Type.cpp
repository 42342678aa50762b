/*
 * Shows eight fixed dish types as a column of buttons and reports the tapped one to the delegate.
 * loadView builds the table, and viewDidLoad then attaches it, after which the table asks for its
 * rows. The row at m_iSelectedIndex is drawn highlighted; a tap on a button reports the type and
 * moves the highlight, while selecting the row itself moves only the highlight.
 */
#include "ordering/screens/Server_AddOrder_Type.h"
#include "ordering/cells/Server_AddOrder_Type_Cell.h"
#include <QLabel>
#include <QPushButton>

// Type numbers don't follow the row order: row 1 carries type 5 and row 5 carries type 6. The
// delegate therefore needs the type, never the row index.
const Server_AddOrder_Type::TypeRow Server_AddOrder_Type::kRows[8] = {
    {"推荐", 1}, {"促销", 5}, {"新菜", 2}, {"套餐", 3}, {"时价", 4}, {"限量", 6}, {"临时菜", 7}, {"沽清", 8},
};

Server_AddOrder_Type::Server_AddOrder_Type(QObject* parent) : TablePanelController(parent) {}

void Server_AddOrder_Type::loadView()
{
    QWidget* root = makePanelView(QStringLiteral("Server_AddOrder_Type"), 209, QStringLiteral("tabView"));
    root->setStyleSheet(QStringLiteral("#Server_AddOrder_Type { background: #fbf6ee; }"));
    m_table->setBackgroundColor(QColor(0xfb, 0xf6, 0xee));
    m_table->setSeparatorStyle(kova::TableView::SeparatorStyleNone);
    m_table->setRowHeight(Server_AddOrder_Type_Cell::kHeight);
    setView(root);
}

void Server_AddOrder_Type::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_iSelectedIndex = 0;
    attachTable();
}

int Server_AddOrder_Type::numberOfRowsInSection(kova::TableView* tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return 8;
}

kova::TableViewCell* Server_AddOrder_Type::cellForRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    auto* cell = tableView->dequeueOrMake<Server_AddOrder_Type_Cell>(
        Server_AddOrder_Type_Cell::reuseIdentifier(), [this](const QString& id) {
            auto* c = new Server_AddOrder_Type_Cell(id);
            c->delegate = m_delegate;
            QPushButton* button = c->btnType;
            // Connected inside the maker, so once per cell. Doing this for reused cells as well
            // would make one tap call btnTypeClicked several times.
            connect(button, &QPushButton::clicked, this, [this, button] { btnTypeClicked(button); });
            return c;
        });
    const int r = indexPath.row;
    // A reused cell may have stood for another row; btnTypeClicked reads this value back to place
    // the highlight.
    cell->row = r;
    if (r >= 0 && r < 8) {
        cell->btnType->setText(QString::fromUtf8(kRows[r].caption));
        cell->setTypeTag(kRows[r].type);
    }
    // Both looks are set in full, because a reused cell still carries its previous one.
    const bool on = r == m_iSelectedIndex;
    cell->imgBg->setVisible(on);
    cell->btnType->setStyleSheet(on ? QStringLiteral("QPushButton { color: white; background: transparent; border: none;"
                                                     " font-size: 18px; font-weight: bold; }")
                                    : QStringLiteral("QPushButton { color: #3b2f25; background: transparent; border: 1px solid #d8c8ae;"
                                                     " border-radius: 8px; font-size: 18px; }"));
    return cell;
}

void Server_AddOrder_Type::btnTypeClicked(QPushButton* button)
{
    if (m_delegate)
        m_delegate->typeSelected(button->property("tag").toInt(), QString());
    // The button sits in the row's content view, which sits in the row.
    QWidget* content = button->parentWidget();
    // If the parent chain is not button, content, cell, the highlight stays where it was, although
    // the delegate has already been told.
    if (auto* cell = content ? qobject_cast<Server_AddOrder_Type_Cell*>(content->parentWidget()) : nullptr)
        m_iSelectedIndex = cell->row;
    m_table->reloadData();
}

void Server_AddOrder_Type::didSelectRowAtIndexPath(kova::TableView* tableView, const kova::IndexPath& indexPath)
{
    m_iSelectedIndex = indexPath.row;
    tableView->reloadData();
}
