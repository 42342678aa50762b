#pragma once
#include <QString>

class DBResultSet;

// One component of a set meal as the choice screen holds it: a default component (always part
// of the set, may be replaced) or an optional one (chosen or not).
class SetMealItem {
public:
    int iSOLDID = 0;
    QString cSetMealDTID;   // component id (SetMeal_Def / SetMeal_Opt)
    QString cSetMealID;     // the set meal's dish id
    QString cItemCode;      // dish that fills the component now (a replacement's code when replaced)
    QString cItemName;
    QString cItemID;
    QString cItemUnitName;
    QString cRepItemCode;   // the component's own dish as defined
    double mStdPr = 0;
    double mItemCount = 0;  // quantity as defined
    double mItemPrice = 0;  // price of the component's own dish
    int iReqdFlage = 0;     // 1 default, 0 optional
    bool bSelected = false;
    double mOptionAddPro = 0; // added price of the current dish (per unit when iAddPriRelateQt is 1)
    double mCount = 0;        // quantity in one set
    int iAddPriRelateQt = 0;
    int iRepCount = 0;

    // Replaced exactly when the dish filling it is not its own.
    bool isReplaced() const { return cItemCode != cRepItemCode; }
    // What this component adds to the price of one set.
    double addedPrice() const { return iAddPriRelateQt == 1 ? mCount * mOptionAddPro : mOptionAddPro; }

    // A component from its SetMeal_Def (required) or SetMeal_Opt row.
    static SetMealItem fromDefinition(const DBResultSet& row, const QString& setMealID, bool required);
    // Fills the component with a dish of SetMeal_Rep (or, going back, of its own definition row).
    void takeDish(const DBResultSet& row);
};
