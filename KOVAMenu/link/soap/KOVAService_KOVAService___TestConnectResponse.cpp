/*
 * Reads and writes one true-or-false Result, with absence as a third state kept apart from false.
 */
#include "link/soap/KOVAService_KOVAService___TestConnectResponse.h"
#include "link/soap/SOAPSupport.h"

std::shared_ptr<KOVAService_KOVAService___TestConnectResponse> KOVAService_KOVAService___TestConnectResponse::deserializeNode(xmlNodePtr node)
{
    auto message = std::make_shared<KOVAService_KOVAService___TestConnectResponse>();
    message->deserializeAttributesFromNode(node);
    message->deserializeElementsFromNode(node);
    return message;
}

void KOVAService_KOVAService___TestConnectResponse::addFields(SOAPSupport::Fields& fields) const
{
    // Tests that a value is present; a present false is written as "false".
    if (m_Result)
        fields.append({"Result", SOAPSupport::booleanText(*m_Result)});
}

void KOVAService_KOVAService___TestConnectResponse::deserializeElementsFromNode(xmlNodePtr node)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString name = SOAPSupport::localName(child);
        if (name == QLatin1String("Result")) {
            // Other spellings such as "1" or "TRUE" give absent, and they also clear a value read
            // from an earlier Result.
            m_Result = SOAPSupport::readBoolean(child);
        }
    }
}
