/*
 * Builds the RVCount request from terminalRoot, with no added values.
 */
#include "link/commands/Business_RVTip.h"

Business_RVTip::Business_RVTip() = default;

QString Business_RVTip::RequestXML()
{
    kova::XmlElement root = terminalRoot(CMD());
    return documentText(root);
}
