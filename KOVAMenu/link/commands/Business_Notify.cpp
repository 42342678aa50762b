/*
 * Builds the GXZT request, adding the two version strings and then the state, each under the same
 * name as its getter.
 */
#include "link/commands/Business_Notify.h"

Business_Notify::Business_Notify(const QString& ArchVer, const QString& PicVer, const QString& State)
    : m_ArchVer(ArchVer), m_PicVer(PicVer), m_State(State)
{
}

QString Business_Notify::RequestXML()
{
    kova::XmlElement root = standardRoot(CMD());
    addValue(root, QStringLiteral("ArchVer"), m_ArchVer);
    addValue(root, QStringLiteral("PicVer"), m_PicVer);
    addValue(root, QStringLiteral("State"), m_State);
    return documentText(root);
}
