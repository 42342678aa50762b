/*
 * Takes the reply's inner XML document out of AResponseXML as text, and can write it back the same
 * way.
 */
#include "link/soap/KOVAService_KOVAService___RequestResponse.h"
#include "link/soap/SOAPSupport.h"

std::shared_ptr<KOVAService_KOVAService___RequestResponse> KOVAService_KOVAService___RequestResponse::deserializeNode(xmlNodePtr node)
{
    auto message = std::make_shared<KOVAService_KOVAService___RequestResponse>();
    message->deserializeAttributesFromNode(node);
    message->deserializeElementsFromNode(node);
    return message;
}

void KOVAService_KOVAService___RequestResponse::addFields(SOAPSupport::Fields& fields) const
{
    if (!m_AResponseXML.isNull())
        fields.append({"AResponseXML", m_AResponseXML});
}

void KOVAService_KOVAService___RequestResponse::deserializeElementsFromNode(xmlNodePtr node)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString name = SOAPSupport::localName(child);
        if (name == QLatin1String("AResponseXML")) {
            // The parser has already turned predefined entities into characters, so an escaped
            // less-than sign is stored as the plain character. CDATA parts are joined to the text
            // around them.
            m_AResponseXML = SOAPSupport::readText(child).value_or(QString());
        }
    }
}
