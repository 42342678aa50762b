/*
 * Starts the application: it reads the command line, sets the home folder, shows one window with a
 * plain root view controller and returns the event loop's exit code.
 */
#include <QApplication>
#include <QCommandLineParser>
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("KOVAMenu");
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption homeOption("home", "Folder for the terminal's documents, caches and keychain.", "DIR");
    QCommandLineOption quitOption("quit-after", "Quit after the given milliseconds (smoke runs).", "MS");
    parser.addOption(homeOption);
    parser.addOption(quitOption);
    parser.process(app);
    // Set before the window and its controller are built, so both start with the chosen home
    // folder.
    kova::Paths::setHome(kova::Paths::defaultHome(parser.value(homeOption)));

    kova::Window window;
    window.setRootViewController(new kova::ViewController());
    window.show();
    // Text that is not a number becomes 0 in toInt, so 0 is then the delay passed on.
    if (parser.isSet(quitOption))
        kova::callLater(parser.value(quitOption).toInt(), &app, [] { QCoreApplication::quit(); });
    return app.exec();
}
