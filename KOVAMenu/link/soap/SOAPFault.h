/*
 * Offers one set of four texts for both SOAP versions, so callers need not know which arrived.
 */
#pragma once
#include "link/soap/KOVAServiceBodyPart.h"
#include <QString>
#include <libxml/tree.h>
#include <memory>

// A SOAP fault found in a reply's Body (1.1 or 1.2 envelope).
class SOAPFault : public KOVAServiceBodyPart {
public:
    // The node must not be null, since its namespace is read first.
    static std::shared_ptr<SOAPFault> deserializeNode(xmlNodePtr node);

    QString faultcode() const { return m_faultcode; }
    QString faultstring() const { return m_faultstring; }
    QString faultactor() const { return m_faultactor; }
    QString detail() const { return m_detail; }

private:
    QString m_faultcode;
    QString m_faultstring;
    QString m_faultactor;
    QString m_detail;
};
