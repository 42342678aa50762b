/*
 * Ties the DownloadDBPart message to the general SOAP exchange, which the base class runs by
 * calling the three overrides.
 */
#pragma once
#include "link/soap/KOVAServiceBindingOperation.h"
#include "link/soap/KOVAService_KOVAService___DownloadDBPart.h"
#include <memory>

// The call of the operation "DownloadDBPart".
class KOVAServiceBinding_DownloadDBPart : public KOVAServiceBindingOperation {
public:
    KOVAServiceBinding_DownloadDBPart(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate,
        std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> parameters);

    // Sent as the SOAPAction header.
    static QString soapAction() { return QStringLiteral("urn:KOVALibrary-KOVAService#DownloadDBPart"); }
    // The pointer is borrowed: it is valid only as long as the operation or another owner holds
    // the message.
    KOVAService_KOVAService___DownloadDBPart* parameters() const { return m_parameters.get(); }

protected:
    void main() override;
    QString replyElementName() const override;
    std::shared_ptr<KOVAServiceMessage> deserializeReply(xmlNodePtr node) const override;

private:
    // Shared, so the message stays alive until the envelope is written.
    std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> m_parameters;
};
