/*
 * Formats the text reported with a chosen class, for example ">>Drinks>>Tea [12]" for twelve
 * dishes.
 */
#include "ordering/screens/ClassPanelController.h"

ClassPanelController::ClassPanelController(QObject* parent) : TablePanelController(parent) {}

QString ClassPanelController::classInfo(const QString& bigClassName, const QString& className, int itemCount)
{
    return QStringLiteral(">>%1>>%2 [%3]").arg(bigClassName, className).arg(itemCount);
}
