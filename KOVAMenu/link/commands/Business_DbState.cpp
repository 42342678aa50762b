/*
 * Builds the database state poll, which adds no values to the standard root, and reads the answer
 * from attributes on the reply's root element.
 */
#include "link/commands/Business_DbState.h"
#include "system/NumberText.h"

Business_DbState::Business_DbState() = default;

QString Business_DbState::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    return documentText(root);
}

int Business_DbState::UpdateFlg(const QString& xml)
{
    const std::optional<kova::XmlElement> root = readReply(xml);
    // An unreadable reply counts the same as one without the attribute, so both give -1.
    if (!root || !root->hasAttribute(QStringLiteral("UpdateFlg")))
        return NothingToFetch;
    return kova::leadingInt(root->attribute(QStringLiteral("UpdateFlg")));
}

std::optional<QString> Business_DbState::ReplyDevCode(const QString& xml)
{
    const std::optional<kova::XmlElement> root = readReply(xml);
    if (!root || !root->hasAttribute(QStringLiteral("DevCode")))
        return std::nullopt;
    // An attribute that is present but empty still gives a value, not nullopt.
    return root->attribute(QStringLiteral("DevCode"));
}
