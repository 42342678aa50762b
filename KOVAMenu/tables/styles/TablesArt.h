#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

// The pictures of the table screens, drawn in code so that no picture files are needed:
// the state pictures "tablestate_free" ... "tablestate_buybill" (tile faces), the state buttons
// "state_button_<n>" / "state_button_selected_<n>" (0 all, 1-5 the states), the area bar
// buttons "btn_area_ipad" and "btn_area_selected_ipad", and the state marker pictures.
namespace TablesArt {
// The picture of that name, or a null picture for an unknown name. Cached.
QPixmap picture(const QString& name);
// The colour of a state (1-5) in pictures and badges; grey otherwise.
QColor stateColor(int state);
}
