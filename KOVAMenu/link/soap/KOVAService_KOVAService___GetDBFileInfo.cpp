/*
 * Maps a single FileName between the member and XML, in both directions by the same element name.
 */
#include "link/soap/KOVAService_KOVAService___GetDBFileInfo.h"
#include "link/soap/SOAPSupport.h"

std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> KOVAService_KOVAService___GetDBFileInfo::deserializeNode(xmlNodePtr node)
{
    auto message = std::make_shared<KOVAService_KOVAService___GetDBFileInfo>();
    // Attributes come first and elements second, though the attribute step leaves this message
    // unchanged.
    message->deserializeAttributesFromNode(node);
    message->deserializeElementsFromNode(node);
    return message;
}

void KOVAService_KOVAService___GetDBFileInfo::addFields(SOAPSupport::Fields& fields) const
{
    if (!m_FileName.isNull())
        fields.append({"FileName", m_FileName});
}

void KOVAService_KOVAService___GetDBFileInfo::deserializeElementsFromNode(xmlNodePtr node)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString name = SOAPSupport::localName(child);
        if (name == QLatin1String("FileName")) {
            // A FileName with no text or with an xsi:type ends up null, the same state as a
            // missing element.
            m_FileName = SOAPSupport::readText(child).value_or(QString());
        }
    }
}
