/*
 * Holds a request document as text, neither parsed nor checked here.
 */
#pragma once
#include "link/soap/KOVAServiceMessage.h"
#include <QString>
#include <memory>
#include <optional>

// The call message "KOVAService___Request".
class KOVAService_KOVAService___Request : public KOVAServiceMessage {
public:
    static QString elementName() { return QStringLiteral("KOVAService___Request"); }
    static std::shared_ptr<KOVAService_KOVAService___Request> deserializeNode(xmlNodePtr node);

    void addFields(SOAPSupport::Fields& fields) const override;
    void deserializeElementsFromNode(xmlNodePtr node) override;

    // A null text when absent.
    QString ARequestXML() const { return m_ARequestXML; }
    // Pass the document unescaped, since escaping belongs to the envelope step. A null text leaves
    // the field out of the call.
    void setARequestXML(const QString& value) { m_ARequestXML = value; }

private:
    QString m_ARequestXML;
};
