#pragma once
#include "tables/models/TableState.h"
#include <QString>
#include <optional>

class DBHelper;
namespace kova { class ImageButton; class TabBar; }

// The tables of KVB_Point under an area filter and a state filter, as the table lists, the
// table picker and the waiter main screen's grid show them (in cCode order).
namespace TableList {

// The state of each state tab by position: all (0), free, in use, being cleaned, booked, paying.
inline constexpr int TabStates[6] = {0, TableState::Free, TableState::InUse, TableState::Cleaning, TableState::Booked,
                                     TableState::BuyBill};
// The filter of a state tab: all for 0, else that state.
inline TableCondition stateFilter(int state) { return state == 0 ? TableCondition::all() : TableCondition::state(state); }

// How many tables both filters let through; 0 without a database.
int count(DBHelper* db, const TableCondition& area, const TableCondition& state);

struct Row {
    QString code;
    QString name;
    int state = 0;
    QString areaName;
};
// The table at `row` of the list; none without a database or past the end.
std::optional<Row> rowAt(DBHelper* db, const TableCondition& area, const TableCondition& state, int row);

// The state tabs' pictures (every tab but "all").
void setStatePictures(kova::TabBar* tabBar);
// Each state tab's badge: its number of tables under `area`, none at 0.
void showStateBadges(kova::TabBar* tabBar, DBHelper* db, const TableCondition& area);

// Label and picture of a known state; any other state leaves the button as it was.
void showState(kova::ImageButton* button, int state);

} // namespace TableList
