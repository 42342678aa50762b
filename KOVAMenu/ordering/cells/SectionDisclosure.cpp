/*
 * Joins a header's tap to a caller's toggle action and keeps the arrow in step with the button.
 */
#include "ordering/cells/SectionDisclosure.h"
#include "platform/GestureRecognizer.h"
#include <QPushButton>

namespace SectionDisclosure {

void attach(QWidget* header, QPushButton* disclosure, std::function<void()> toggle)
{
    disclosure->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto arrow = [disclosure](bool open) { disclosure->setText(open ? QStringLiteral("▾") : QStringLiteral("▸")); };
    // Sets the first arrow by hand, since toggled fires just on a change. The tap does not check
    // the button itself; toggle has to do that, and must not be empty.
    arrow(disclosure->isChecked());
    QObject::connect(disclosure, &QPushButton::toggled, disclosure, arrow);
    auto* tap = new kova::TapGestureRecognizer(header);
    QObject::connect(tap, &kova::GestureRecognizer::recognized, header, [toggle = std::move(toggle)] { toggle(); });
    header->setAttribute(Qt::WA_StyledBackground);
}

} // namespace SectionDisclosure
