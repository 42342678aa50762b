/*
 * Builds a fault by reading either the 1.2 or the 1.1 child elements into the same four texts. A
 * missing element leaves its text empty, and a fault still results.
 */
#include "link/soap/SOAPFault.h"
#include "link/soap/SOAPSupport.h"
#include <libxml/tree.h>

namespace {
// Accepts a null node so that lookups can be nested; the first match by local name wins, whatever
// its namespace.
xmlNodePtr child(xmlNodePtr node, const char* name)
{
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && SOAPSupport::localName(c) == QLatin1String(name))
            return c;
    return nullptr;
}

// Text of all descendants; entity references of the reply's own DTD stay unexpanded.
QString allText(xmlNodePtr node)
{
    QString text;
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            text += QString::fromUtf8(reinterpret_cast<const char*>(c->content));
        else if (c->type == XML_ELEMENT_NODE)
            text += allText(c);
    }
    return text;
}
} // namespace

std::shared_ptr<SOAPFault> SOAPFault::deserializeNode(xmlNodePtr node)
{
    auto fault = std::make_shared<SOAPFault>();
    // A node with no namespace, or with another one, is read as 1.1.
    const bool soap12 = node->ns && node->ns->href &&
                        xmlStrEqual(node->ns->href, BAD_CAST "http://www.w3.org/2003/05/soap-envelope");
    if (soap12) {
        fault->m_faultcode = SOAPSupport::nodeText(child(child(node, "Code"), "Value"));
        // Reason keeps its words in child elements, so nodeText would miss them. Texts in several
        // languages run together: "Busy" and "Occupé" give "BusyOccupé".
        fault->m_faultstring = allText(child(node, "Reason"));
        fault->m_faultactor = SOAPSupport::nodeText(child(node, "Node"));
        fault->m_detail = allText(child(node, "Detail"));
    } else {
        fault->m_faultcode = SOAPSupport::nodeText(child(node, "faultcode"));
        fault->m_faultstring = SOAPSupport::nodeText(child(node, "faultstring"));
        fault->m_faultactor = SOAPSupport::nodeText(child(node, "faultactor"));
        fault->m_detail = allText(child(node, "detail"));
    }
    return fault;
}
