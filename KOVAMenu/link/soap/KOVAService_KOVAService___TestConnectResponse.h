/*
 * Carries the answer of the connection test in three states: true, false or not given.
 */
#pragma once
#include "link/soap/KOVAServiceMessage.h"
#include <QString>
#include <memory>
#include <optional>

// The reply message "KOVAService___TestConnectResponse".
class KOVAService_KOVAService___TestConnectResponse : public KOVAServiceMessage {
public:
    static QString elementName() { return QStringLiteral("KOVAService___TestConnectResponse"); }
    static std::shared_ptr<KOVAService_KOVAService___TestConnectResponse> deserializeNode(xmlNodePtr node);

    void addFields(SOAPSupport::Fields& fields) const override;
    void deserializeElementsFromNode(xmlNodePtr node) override;

    // The optional itself converts to true when it holds false, so look at the contained value and
    // not just its presence.
    std::optional<bool> Result() const { return m_Result; }
    void setResult(std::optional<bool> value) { m_Result = value; }

private:
    std::optional<bool> m_Result;
};
