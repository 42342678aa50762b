#include "link/commands/Business_DbState.h"

Business_DbState::Business_DbState() = default;

QString Business_DbState::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}

std::optional<QString> Business_DbState::ReplyDevCode(const QString& xml)
{
    const std::optional<kova::XmlElement> root = readReply(xml);
    if (!root || !root->hasAttribute(QStringLiteral("DevCode")))
        return std::nullopt;
    return root->attribute(QStringLiteral("DevCode"));
}
