#pragma once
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

    int m_bigClasIndex = 0;
    int m_smallClasIndex = 0;
    QString m_cItemClasID;
};
