/*
 * Builds the RVBill request from terminalRoot, with no added values.
 */
#include "link/commands/Business_RVBill.h"

Business_RVBill::Business_RVBill() = default;

QString Business_RVBill::RequestXML()
{
    kova::XmlElement root = terminalRoot(CMD());
    return documentText(root);
}
