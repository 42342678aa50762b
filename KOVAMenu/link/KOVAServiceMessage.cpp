#include "link/KOVAServiceMessage.h"

xmlNodePtr KOVAServiceMessage::xmlNodeForDoc(xmlDocPtr doc, const QString& elementName, const QString& elementNSPrefix) const
{
    const QByteArray prefix = (elementNSPrefix.isEmpty() ? nsPrefix() : elementNSPrefix).toUtf8();
    xmlNsPtr ns = xmlSearchNs(doc, xmlDocGetRootElement(doc), BAD_CAST prefix.constData());
    xmlNodePtr node = xmlNewDocNode(doc, ns, BAD_CAST elementName.toUtf8().constData(), nullptr);
    addAttributesToNode(node);
    addElementsToNode(node);
    return node;
}

void KOVAServiceMessage::addAttributesToNode(xmlNodePtr) const {}

void KOVAServiceMessage::deserializeAttributesFromNode(xmlNodePtr) {}
