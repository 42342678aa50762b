/*
 * Declares a call whose element name is its whole content.
 */
#pragma once
#include "link/soap/KOVAServiceMessage.h"
#include <QString>
#include <memory>
#include <optional>

// The call message "KOVAService___TestConnect".
class KOVAService_KOVAService___TestConnect : public KOVAServiceMessage {
public:
    static QString elementName() { return QStringLiteral("KOVAService___TestConnect"); }
    static std::shared_ptr<KOVAService_KOVAService___TestConnect> deserializeNode(xmlNodePtr node);

    void addFields(SOAPSupport::Fields& fields) const override;
    // Overridden because the base function is pure; without it the class could not be
    // instantiated.
    void deserializeElementsFromNode(xmlNodePtr node) override;
};
