/*
 * Moves three independent numbers between optional members and XML. Any of them may be missing,
 * and reading accepts them in whatever order they come, while writing keeps a fixed order.
 */
#include "link/soap/KOVAService_KOVAService___GetDBFileInfoResponse.h"
#include "link/soap/SOAPSupport.h"

std::shared_ptr<KOVAService_KOVAService___GetDBFileInfoResponse> KOVAService_KOVAService___GetDBFileInfoResponse::deserializeNode(xmlNodePtr node)
{
    auto message = std::make_shared<KOVAService_KOVAService___GetDBFileInfoResponse>();
    message->deserializeAttributesFromNode(node);
    message->deserializeElementsFromNode(node);
    return message;
}

void KOVAService_KOVAService___GetDBFileInfoResponse::addFields(SOAPSupport::Fields& fields) const
{
    // Tests presence, not value, so a size of 0 is written too.
    if (m_PartSize)
        fields.append({"PartSize", SOAPSupport::numberText(*m_PartSize)});
    if (m_PartCount)
        fields.append({"PartCount", SOAPSupport::numberText(*m_PartCount)});
    if (m_FileSize)
        fields.append({"FileSize", SOAPSupport::numberText(*m_FileSize)});
}

void KOVAService_KOVAService___GetDBFileInfoResponse::deserializeElementsFromNode(xmlNodePtr node)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString name = SOAPSupport::localName(child);
        if (name == QLatin1String("PartSize")) {
            // A fraction or exponent is kept: "1.5e3" reads as 1500. An empty element resets the
            // member to absent, even after an earlier good value.
            m_PartSize = SOAPSupport::readNumber(child);
        } else if (name == QLatin1String("PartCount")) {
            m_PartCount = SOAPSupport::readNumber(child);
        } else if (name == QLatin1String("FileSize")) {
            m_FileSize = SOAPSupport::readNumber(child);
        }
    }
}
