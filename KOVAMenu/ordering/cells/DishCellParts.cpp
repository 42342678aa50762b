/*
 * Makes styled labels for dish cells and connects tap and pinch recognizers on a picture to the
 * caller's functions.
 */
#include "ordering/cells/DishCellParts.h"
#include "platform/GestureRecognizer.h"
#include <QLabel>

namespace DishCellParts {

QLabel* label(QWidget* parent, const char* name, const QRect& frame, const QString& css, Qt::Alignment align)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(frame);
    l->setStyleSheet(css);
    l->setAlignment(align);
    return l;
}

void watchPicture(QWidget* picture, QObject* context, std::function<void()> tapped, std::function<void()> pinched)
{
    auto* tap = new kova::TapGestureRecognizer(picture);
    // With context as the receiver, Qt drops the connection when it is destroyed, so the callback
    // cannot run on a dead object.
    QObject::connect(tap, &kova::GestureRecognizer::recognized, context, [tapped = std::move(tapped)] { tapped(); });
    auto* pinch = new kova::PinchGestureRecognizer(picture);
    QObject::connect(pinch, &kova::GestureRecognizer::recognized, context, [pinch, pinched = std::move(pinched)] {
        // Other states of the gesture are ignored, so the callback runs at its start and not again
        // as the fingers move.
        if (pinch->state() == kova::GestureRecognizer::Began)
            pinched();
    });
}

} // namespace DishCellParts
