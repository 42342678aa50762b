#pragma once
#include "ordering/cells/ClassRowCell.h"
#include "ordering/screens/OrderClassDelegate.h"
#include "ordering/screens/TablePanelController.h"
#include "system/DBHelper.h"
#include <QList>

// A class panel: top-level classes as sections, their sub-classes as rows, one of them chosen.
class ClassPanelController : public TablePanelController, public BigClassDelegate {
    Q_OBJECT
public:
    explicit ClassPanelController(QObject* parent = nullptr);

    QString cItemClasID() const { return m_cItemClasID; }
    kova::TableView* ItemClassTable() const { return m_table; }

protected:
    // What a choice reports beside the class id: ">>big>>small [dishes]".
    static QString classInfo(const QString& bigClassName, const QString& className, int itemCount);

    // The open top-level classes `sql` lists (id, name), without their sub-class counts.
    template <class BigClass>
    static QList<BigClass> readTopClasses(DBHelper& db, const QString& sql)
    {
        QList<BigClass> classes;
        DBResultSet rs = db.queryData(sql);
        while (rs.next()) {
            BigClass c;
            c.cBigClassID = rs.stringValue(0);
            c.cBigClassName = rs.stringValue(1);
            c.bOpen = true;
            classes.append(c);
        }
        return classes;
    }

    bool isChosenRow(const kova::IndexPath& indexPath) const
    {
        return indexPath.section == m_bigClasIndex && indexPath.row == m_smallClasIndex;
    }
    void chooseRow(const kova::IndexPath& indexPath)
    {
        m_smallClasIndex = indexPath.row;
        m_bigClasIndex = indexPath.section;
    }

    // Makes the row's class the chosen one and reports it to `delegate` (when there is one).
    template <class Delegate>
    void chooseClass(const ClassRowCell& cell, Delegate* delegate)
    {
        m_cItemClasID = cell.cItemClasID;
        if (delegate)
            delegate->classSelected(m_cItemClasID, classInfo(cell.cItemBigClasName, cell.cItemClasName, cell.itemCount));
    }

    int m_bigClasIndex = 0;
    int m_smallClasIndex = 0;
    QString m_cItemClasID;
};
