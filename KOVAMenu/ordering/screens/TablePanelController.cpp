/*
 * Builds a panel whose root widget holds one table, and keeps the table at the root's size through
 * an event filter; makePanelView() has to come before attachTable(), which uses the table it
 * creates.
 */
#include "ordering/screens/TablePanelController.h"
#include <QEvent>

TablePanelController::TablePanelController(QObject* parent) : BaseViewController(parent) {}

QWidget* TablePanelController::makePanelView(const QString& name, int width, const QString& tableName)
{
    auto* root = new QWidget;
    root->setObjectName(name);
    root->setAttribute(Qt::WA_StyledBackground, true);
    root->resize(width, 600);
    m_table = new kova::TableView(root);
    m_table->setObjectName(tableName);
    m_table->setGeometry(root->rect());
    root->installEventFilter(this);
    return root;
}

void TablePanelController::attachTable()
{
    m_table->setDataSource(this);
    m_table->setTableDelegate(this);
}

bool TablePanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_table && watched == view() && event->type() == QEvent::Resize)
        m_table->setGeometry(view()->rect());
    // The resize is passed on, not swallowed, so the base class still sees it.
    return BaseViewController::eventFilter(watched, event);
}
