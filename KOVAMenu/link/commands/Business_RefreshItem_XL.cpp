/*
 * Builds the XL request, a standard root with no added values.
 */
#include "link/commands/Business_RefreshItem_XL.h"

Business_RefreshItem_XL::Business_RefreshItem_XL() = default;

QString Business_RefreshItem_XL::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}
