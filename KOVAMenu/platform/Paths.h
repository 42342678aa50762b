#pragma once
#include <QString>

namespace kova {

// Where the terminal keeps its files. Everything lives under one home folder:
//   Documents/, Library/Caches/, Library/Preferences/, Keychain/
// The bundle (shipped databases, pictures, sounds) is a separate, read-only folder.
namespace Paths {

// Sets the home folder and creates its sub-folders. Call before anything reads a path.
void setHome(const QString& dir);
QString home();
QString documents();
QString caches();
QString preferences();
QString keychain();

// The bundle: KOVA_BUNDLE when set, else the folder "bundle" beside the executable,
// else the build tree's bundle folder.
void setBundle(const QString& dir);
QString bundle();
// Path of a resource in the bundle ("DemoData/KOVAData/KOVAData.db").
QString bundleFile(const QString& relative);

// The default home: --home, then KOVA_HOME, then the application data folder.
QString defaultHome(const QString& commandLineHome);

} // namespace Paths
} // namespace kova
