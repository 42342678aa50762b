#include <QApplication>
#include <QCommandLineParser>
#include <QWidget>
#include "platform/Paths.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("KOVAMenu");
    QCommandLineParser parser;
    parser.addHelpOption();
    QCommandLineOption homeOption("home", "Folder for the terminal's documents, caches and keychain.", "DIR");
    parser.addOption(homeOption);
    parser.process(app);
    kova::Paths::setHome(kova::Paths::defaultHome(parser.value(homeOption)));

    QWidget window;
    window.setFixedSize(1024, 768);
    window.show();
    return app.exec();
}
