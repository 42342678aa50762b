/*
 * Builds the TEMPITEM request, a standard root with no added values.
 */
#include "link/commands/Business_RefreshItem_TEMP.h"

Business_RefreshItem_TEMP::Business_RefreshItem_TEMP() = default;

QString Business_RefreshItem_TEMP::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}
