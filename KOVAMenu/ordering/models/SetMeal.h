#pragma once
#include "ordering/models/SetMealItem.h"
#include <QList>
#include <QString>

class DBHelper;
struct DBStatement;

// One set meal being chosen: the dish, the number of sets and its components with the
// current choices. Reads the data file; writes nothing itself (insertStatements() gives the
// rows for the caller's transaction).
class SetMeal {
public:
    int iSOLDID = 0;           // head being edited
    QString cSetMealID;        // dish id
    QString cItemCode;         // dish code
    QString cItemName;
    QString cUnitName;
    QString cItemClasID;
    QString cItemClasName;
    double mStdPr = 0;         // set price
    double mOptionAddPro = 0;  // added price of the current choices, one set
    double mQty = 0;           // number of sets
    double msQty = 0;          // free-given sets, kept from a stored head
    int iEditOptFlg = 0;       // 1: optional quantities may be changed
    QList<SetMealItem> DefItems;
    QList<SetMealItem> OptItems;

    // The dish of that code (ItemView) with its default and optional components; a code the
    // view lacks leaves the set meal empty. One set.
    void read(DBHelper* db, const QString& setMealCode);
    // The choices stored under the head row soldID (sets, replacements, chosen optional
    // components and their quantities). Answers the head's group number, 0 when it is gone.
    int readStored(DBHelper* db, int soldID);

    // Fills default component p with replacement code / with its own dish again. False when
    // nothing changed (no such position or row).
    bool replaceDefItem(DBHelper* db, int p, const QString& code);
    bool cancelReplace(DBHelper* db, int p);

    // Added price of one set: every default and every chosen optional component.
    double addedPrice() const;
    // Stores addedPrice() as mOptionAddPro and answers it.
    double refreshPrice();

    // Head, default lines, chosen optional lines with ids firstID, firstID + 1, ... in group
    // `group` of order orderNO on table pointCode. Every value bound, amounts with two decimals.
    QList<DBStatement> insertStatements(int firstID, int group, const QString& pointCode, const QString& orderNO) const;
};
