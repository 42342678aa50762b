/*
 * Builds the GQ request, a standard root with no added values.
 */
#include "link/commands/Business_RefreshItem_GQ.h"

Business_RefreshItem_GQ::Business_RefreshItem_GQ() = default;

QString Business_RefreshItem_GQ::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}
