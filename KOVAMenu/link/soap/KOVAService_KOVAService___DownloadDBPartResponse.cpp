/*
 * Moves the reply's Data text between the member and XML; text, comment and unknown element
 * children are skipped on reading.
 */
#include "link/soap/KOVAService_KOVAService___DownloadDBPartResponse.h"
#include "link/soap/SOAPSupport.h"

std::shared_ptr<KOVAService_KOVAService___DownloadDBPartResponse> KOVAService_KOVAService___DownloadDBPartResponse::deserializeNode(xmlNodePtr node)
{
    auto message = std::make_shared<KOVAService_KOVAService___DownloadDBPartResponse>();
    message->deserializeAttributesFromNode(node);
    message->deserializeElementsFromNode(node);
    return message;
}

void KOVAService_KOVAService___DownloadDBPartResponse::addFields(SOAPSupport::Fields& fields) const
{
    if (!m_Data.isNull())
        fields.append({"Data", m_Data});
}

void KOVAService_KOVAService___DownloadDBPartResponse::deserializeElementsFromNode(xmlNodePtr node)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString name = SOAPSupport::localName(child);
        if (name == QLatin1String("Data")) {
            // An empty or xsi:type element stores a null text, so addFields then leaves Data out,
            // and a later empty Data wipes an earlier filled one.
            m_Data = SOAPSupport::readText(child).value_or(QString());
        }
    }
}
