#pragma once
#include <QIcon>
#include <QPixmap>
#include <QString>

// The launcher's pictures, drawn in code so that no picture files are needed.
namespace LauncherArt {
// A white line icon of the button bar: "call", "login", "order", "corp", "discount", "myorder"
// (any other kind gives an empty icon).
QIcon barIcon(const QString& kind);
// The 1024 x 768 backdrop with the corporation's name, for when no corporation picture is
// there at all.
QPixmap backdrop(const QString& name);
} // namespace LauncherArt
