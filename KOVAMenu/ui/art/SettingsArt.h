#pragma once
#include <QColor>
#include <QPixmap>
#include <QString>

// Small pictures of the settings pages, drawn in code so no picture files are needed.
namespace SettingsArt {
// The grey arrow of a row that opens a page.
QPixmap disclosureArrow(int height = 20);
// The application's emblem for the about pages.
QPixmap appEmblem(int side);
// The style sheet of the settings forms' buttons.
QString buttonStyle(const QColor& base);
}
