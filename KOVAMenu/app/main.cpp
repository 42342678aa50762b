/*
 * Runs the Qt event loop around one delegate, with the home folder and an optional quit timer
 * taken from the command line. The home folder is set before the delegate is made, so the launch
 * finds it in place.
 */
#include <QApplication>
#include <QCommandLineParser>
#include "app/KOVAMenuAppDelegate.h"
#include "system/KOVAVersion.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("KOVAMenu");
    QApplication::setApplicationVersion(kova::appVersion());
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption homeOption("home", "Folder for the terminal's documents, caches and keychain.", "DIR");
    QCommandLineOption quitOption("quit-after", "Quit after the given milliseconds (smoke runs).", "MS");
    parser.addOption(homeOption);
    parser.addOption(quitOption);
    parser.process(app);
    kova::Paths::setHome(kova::Paths::defaultHome(parser.value(homeOption)));

    // Declared outside the block so that it outlives the delegate; the block destroys the
    // delegate's widgets while app still exists, as Qt requires.
    int result = 0;
    {
        // The delegate makes the system object, the window and the start screen.
        KOVAMenuAppDelegate delegate;
        delegate.application();
        if (parser.isSet(quitOption))
            kova::callLater(parser.value(quitOption).toInt(), &app, [] { QCoreApplication::quit(); });
        result = app.exec();
        delegate.applicationWillTerminate();
    }
    return result;
}
