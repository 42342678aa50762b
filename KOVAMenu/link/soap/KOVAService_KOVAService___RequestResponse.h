/*
 * Holds a reply document as text for the caller to parse; no structure is checked at this level.
 */
#pragma once
#include "link/soap/KOVAServiceMessage.h"
#include <QString>
#include <memory>
#include <optional>

// The reply message "KOVAService___RequestResponse".
class KOVAService_KOVAService___RequestResponse : public KOVAServiceMessage {
public:
    static QString elementName() { return QStringLiteral("KOVAService___RequestResponse"); }
    // Returns a message even when the node has no AResponseXML; the text is then null, so test it
    // with isNull().
    static std::shared_ptr<KOVAService_KOVAService___RequestResponse> deserializeNode(xmlNodePtr node);

    void addFields(SOAPSupport::Fields& fields) const override;
    void deserializeElementsFromNode(xmlNodePtr node) override;

    // A null text when absent.
    QString AResponseXML() const { return m_AResponseXML; }
    void setAResponseXML(const QString& value) { m_AResponseXML = value; }

private:
    QString m_AResponseXML;
};
