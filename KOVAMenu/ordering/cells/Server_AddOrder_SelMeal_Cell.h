#pragma once
#include "platform/TableView.h"
#include <QList>

class KOVASystem;
class QLabel;
class SetMealDelegate;
class SetMealItem;
class Server_AddOrder_SelMeal_Cell_View;

// A row of the set-meal choice: two component views side by side, or four tiles when the
// display style setting is 4. Fills each view from one component and its data rows.
class Server_AddOrder_SelMeal_Cell : public kova::TableViewCell {
    Q_OBJECT
public:
    static constexpr const char* CellIdentifier = "SelMeal_CellIdentifier";

    explicit Server_AddOrder_SelMeal_Cell(const QString& reuseIdentifier, QWidget* parent = nullptr);
    ~Server_AddOrder_SelMeal_Cell() override;

    SetMealDelegate* setMealDelegate() const { return m_setMealDelegate; }
    void setSetMealDelegate(SetMealDelegate* d) { m_setMealDelegate = d; }
    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int iEditOptFlg() const { return m_iEditOptFlg; }
    void setIEditOptFlg(int v) { m_iEditOptFlg = v; }

    // Left to right; each is hidden while it has no component.
    const QList<Server_AddOrder_SelMeal_Cell_View*>& viewArray() const { return m_viewArray; }
    // Height of a row of this kind.
    int rowHeight() const;

    // Components for the views of the row (nullptr leaves a place empty).
    void refreshCell(const SetMealItem* item1, const SetMealItem* item2);
    void refreshNewCell(const SetMealItem* item1, const SetMealItem* item2, const SetMealItem* item3, const SetMealItem* item4);
    void refeshView(int k, const SetMealItem* item);

    // The dish's small picture (cache, or the demo pictures in demo mode; the default picture
    // when there is no file) into the view's picture, on the next turn of the run loop.
    static void setItemImage(Server_AddOrder_SelMeal_Cell_View* view, const QString& cCode);
    // The same for any picture label (rounded corners), and the file it shows.
    static void setDishPicture(QLabel* label, const QString& cCode);
    static QString smallPictureFile(const QString& cCode);
    // "￥%.2f/<unit>", and a dish name in black or, replaced or the way back, in red.
    static QString priceText(double price, const QString& unit);
    static void setNameColour(QLabel* label, bool red);

private:
    KOVASystem* m_kvSystem = nullptr; // not owned
    QList<Server_AddOrder_SelMeal_Cell_View*> m_viewArray;
    SetMealDelegate* m_setMealDelegate = nullptr; // not owned
    int m_row = 0;
    int m_iEditOptFlg = 0;
};
