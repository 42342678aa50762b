#pragma once
#include <functional>

class QPushButton;
class QWidget;

// The shared behaviour of the collapsible section headers of the dish-setting lists: a single
// tap anywhere on the header runs `toggle`; the disclosure button (checked = open) shows an
// arrow pointing down when open and right when closed, and lets taps through to the header.
namespace SectionDisclosure {
void attach(QWidget* header, QPushButton* disclosure, std::function<void()> toggle);
}
