/*
 * Builds the LINK request, whose one added value is a fixed DevType of 1.
 */
#include "link/commands/Business_Link.h"

Business_Link::Business_Link() = default;

QString Business_Link::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("DevType"), QStringLiteral("1"));
    return documentText(root);
}
