/*
 * Turns header and body messages into the text of a SOAP envelope. A libxml2 tree is built with
 * the namespaces declared on its root, each message adds its own node through xmlNodeForDoc, and
 * the tree is dumped as indented UTF-8 text and freed.
 */
#include "link/KOVAServiceBinding_envelope.h"
#include "link/KOVAService.h"
#include "link/KOVAServiceMessage.h"
#include "link/SOAPSupport.h"
#include "platform/Log.h"
#include <libxml/tree.h>

KOVAServiceBinding_envelope* KOVAServiceBinding_envelope::sharedInstance()
{
    // Created on the first call and shared from then on; callers must not delete it.
    static KOVAServiceBinding_envelope instance;
    return &instance;
}

QString KOVAServiceBinding_envelope::serializedFormUsingHeaderElements(const Elements& headerElements,
                                                                    const Elements& bodyElements) const
{
    SOAPSupport::ensureParserInitialised();
    xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
    if (!doc) {
        kova::log(QStringLiteral("Error creating the xml document tree"));
        return QString();
    }
    xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST "Envelope", nullptr);
    xmlDocSetRootElement(doc, root);
    xmlNsPtr soap = xmlNewNs(root, BAD_CAST "http://schemas.xmlsoap.org/soap/envelope/", BAD_CAST "soap");
    xmlSetNs(root, soap);
    xmlNsPtr xsl = xmlNewNs(root, BAD_CAST "http://www.w3.org/1999/XSL/Transform", BAD_CAST "xsl");
    xmlNewNs(root, BAD_CAST "http://www.w3.org/2001/XMLSchema-instance", BAD_CAST "xsi");
    xmlNewNs(root, BAD_CAST "http://www.w3.org/2001/XMLSchema", BAD_CAST "xsd");
    // SOAPSupport::addField looks this prefix up to qualify the fields, so it must be declared on
    // the root before messages are added.
    xmlNewNs(root, BAD_CAST KOVAService::NamespaceURI, BAD_CAST "KOVAService");
    xmlNewNsProp(root, xsl, BAD_CAST "version", BAD_CAST "1.0");

    auto addAll = [doc](xmlNodePtr parent, const Elements& elements) {
        for (const auto& e : elements)
            xmlAddChild(parent, e.second->xmlNodeForDoc(doc, e.first));
    };
    // An empty set leaves its element out altogether.
    if (!headerElements.isEmpty())
        addAll(xmlNewChild(root, soap, BAD_CAST "Header", nullptr), headerElements);
    if (!bodyElements.isEmpty())
        addAll(xmlNewChild(root, soap, BAD_CAST "Body", nullptr), bodyElements);

    xmlChar* buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemory(doc, &buffer, &size, 1);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(buffer), size);
    // The QString holds its own copy, so the dump buffer and the tree can both go.
    xmlFree(buffer);
    xmlFreeDoc(doc);
    return text;
}
