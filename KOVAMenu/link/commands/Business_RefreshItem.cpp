/*
 * Builds the ITEM request, a standard root with no added values.
 */
#include "link/commands/Business_RefreshItem.h"

Business_RefreshItem::Business_RefreshItem() = default;

QString Business_RefreshItem::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}
