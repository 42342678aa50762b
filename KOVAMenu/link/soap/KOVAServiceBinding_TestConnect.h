/*
 * Connects the TestConnect message with the base class's exchange, which calls the overrides for
 * sending and for reading the reply.
 */
#pragma once
#include "link/soap/KOVAServiceBindingOperation.h"
#include "link/soap/KOVAService_KOVAService___TestConnect.h"
#include <memory>

// The call of the operation "TestConnect".
class KOVAServiceBinding_TestConnect : public KOVAServiceBindingOperation {
public:
    KOVAServiceBinding_TestConnect(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate,
        std::shared_ptr<KOVAService_KOVAService___TestConnect> parameters);

    // Passed by main() to the binding, which sends it as the SOAPAction header.
    static QString soapAction() { return QStringLiteral("urn:KOVALibrary-KOVAService#TestConnect"); }
    // Hands out the message without a share in it, so it must not be deleted by the caller.
    KOVAService_KOVAService___TestConnect* parameters() const { return m_parameters.get(); }

protected:
    void main() override;
    QString replyElementName() const override;
    std::shared_ptr<KOVAServiceMessage> deserializeReply(xmlNodePtr node) const override;

private:
    std::shared_ptr<KOVAService_KOVAService___TestConnect> m_parameters;
};
