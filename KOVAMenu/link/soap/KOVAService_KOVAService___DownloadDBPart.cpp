/*
 * Converts a part request both ways between its members and XML: addFields lists what is present,
 * while deserializeNode builds a message and fills it from the node's element children.
 */
#include "link/soap/KOVAService_KOVAService___DownloadDBPart.h"
#include "link/soap/SOAPSupport.h"

std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> KOVAService_KOVAService___DownloadDBPart::deserializeNode(xmlNodePtr node)
{
    auto message = std::make_shared<KOVAService_KOVAService___DownloadDBPart>();
    message->deserializeAttributesFromNode(node);
    message->deserializeElementsFromNode(node);
    return message;
}

void KOVAService_KOVAService___DownloadDBPart::addFields(SOAPSupport::Fields& fields) const
{
    if (!m_FileName.isNull())
        fields.append({"FileName", m_FileName});
    // A present 0 is still sent; 3.0 goes out as "3".
    if (m_PartNo)
        fields.append({"PartNo", SOAPSupport::numberText(*m_PartNo)});
}

void KOVAService_KOVAService___DownloadDBPart::deserializeElementsFromNode(xmlNodePtr node)
{
    for (xmlNodePtr child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE)
            continue;
        const QString name = SOAPSupport::localName(child);
        if (name == QLatin1String("FileName")) {
            m_FileName = SOAPSupport::readText(child).value_or(QString());
        } else if (name == QLatin1String("PartNo")) {
            // Text without a leading number gives 0, not absent: "12x" gives 12 and "x" gives 0.
            m_PartNo = SOAPSupport::readNumber(child);
        }
    }
}
