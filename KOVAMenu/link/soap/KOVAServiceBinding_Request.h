/*
 * Joins the Request message to the base class's exchange, which decides when the overrides run.
 */
#pragma once
#include "link/soap/KOVAServiceBindingOperation.h"
#include "link/soap/KOVAService_KOVAService___Request.h"
#include <memory>

// The call of the operation "Request".
class KOVAServiceBinding_Request : public KOVAServiceBindingOperation {
public:
    KOVAServiceBinding_Request(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate,
        std::shared_ptr<KOVAService_KOVAService___Request> parameters);

    // Names the operation in the SOAPAction header.
    static QString soapAction() { return QStringLiteral("urn:KOVALibrary-KOVAService#Request"); }
    KOVAService_KOVAService___Request* parameters() const { return m_parameters.get(); }

protected:
    // Reached through start(), which first puts a fresh response in place.
    void main() override;
    QString replyElementName() const override;
    std::shared_ptr<KOVAServiceMessage> deserializeReply(xmlNodePtr node) const override;

private:
    // Shared with the caller, so changes made before start() still reach the envelope.
    std::shared_ptr<KOVAService_KOVAService___Request> m_parameters;
};
