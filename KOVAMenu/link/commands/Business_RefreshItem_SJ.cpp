/*
 * Builds the SJ request, a standard root with no added values.
 */
#include "link/commands/Business_RefreshItem_SJ.h"

Business_RefreshItem_SJ::Business_RefreshItem_SJ() = default;

QString Business_RefreshItem_SJ::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}
