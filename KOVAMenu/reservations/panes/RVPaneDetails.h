#pragma once
#include <QList>
#include <QPair>
#include <QString>

class DBHelper;

// The stored choices of one reservation dish row of one detail type (cCode, cName), in the
// order they were written.
QList<QPair<QString, QString>> rvStoredDetails(DBHelper* db, int iRVItemID, int type);
