/*
 * Looks up a text field's tagged label on each call, so the label's own text is the only storage.
 */
#include "ui/widgets/UITextField_RightInfo.h"
#include <QLabel>
#include <QLineEdit>

namespace {
QLabel* rightInfoLabel(const QLineEdit* textField)
{
    if (!textField)
        return nullptr;
    const auto labels = textField->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    // A label without the tag gives an invalid variant, which toInt turns into 0, so it is passed
    // over.
    for (QLabel* label : labels)
        if (label->property("tag").toInt() == 1000)
            return label;
    return nullptr;
}
} // namespace

void setRightInfo(QLineEdit* textField, const QString& text)
{
    if (QLabel* label = rightInfoLabel(textField))
        label->setText(text);
}

QString getRightInfo(const QLineEdit* textField)
{
    const QLabel* label = rightInfoLabel(textField);
    return label ? label->text() : QString();
}
