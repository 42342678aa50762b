/*
 * Passes one XML document as plain text in ARequestXML, to and from the message's element.
 */
#include "link/soap/KOVAService_KOVAService___Request.h"
#include "link/soap/SOAPSupport.h"

std::shared_ptr<KOVAService_KOVAService___Request> KOVAService_KOVAService___Request::deserializeNode(xmlNodePtr node)
{
    auto message = std::make_shared<KOVAService_KOVAService___Request>();
    message->deserializeAttributesFromNode(node);
    message->deserializeElementsFromNode(node);
    return message;
}

void KOVAService_KOVAService___Request::addFields(SOAPSupport::Fields& fields) const
{
    // Added unescaped: appendFieldText makes the wire form, so escaping here as well would add one
    // layer too many.
    if (!m_ARequestXML.isNull())
        fields.append({"ARequestXML", m_ARequestXML});
}

void KOVAService_KOVAService___Request::deserializeElementsFromNode(xmlNodePtr node)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString name = SOAPSupport::localName(child);
        if (name == QLatin1String("ARequestXML")) {
            // Escaped markup comes back as characters; real child elements inside the field add
            // nothing to the text.
            m_ARequestXML = SOAPSupport::readText(child).value_or(QString());
        }
    }
}
