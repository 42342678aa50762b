/*
 * Binds the GetDBFileInfo message to the base class's exchange, which calls the overrides to send
 * it and to read the reply.
 */
#pragma once
#include "link/soap/KOVAServiceBindingOperation.h"
#include "link/soap/KOVAService_KOVAService___GetDBFileInfo.h"
#include <memory>

// The call of the operation "GetDBFileInfo".
class KOVAServiceBinding_GetDBFileInfo : public KOVAServiceBindingOperation {
public:
    KOVAServiceBinding_GetDBFileInfo(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate,
        std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> parameters);

    // Goes out as the SOAPAction header of the post.
    static QString soapAction() { return QStringLiteral("urn:KOVALibrary-KOVAService#GetDBFileInfo"); }
    // Null if the call was made without a message; ownership stays with the operation.
    KOVAService_KOVAService___GetDBFileInfo* parameters() const { return m_parameters.get(); }

protected:
    void main() override;
    QString replyElementName() const override;
    std::shared_ptr<KOVAServiceMessage> deserializeReply(xmlNodePtr node) const override;

private:
    // Held for the operation's whole life, so the caller may drop its own share after the call
    // starts.
    std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> m_parameters;
};
