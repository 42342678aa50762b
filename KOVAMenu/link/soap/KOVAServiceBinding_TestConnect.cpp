/*
 * Supplies what a TestConnect exchange needs beyond the base operation: the outgoing message, the
 * expected reply element and its reader.
 */
#include "link/soap/KOVAServiceBinding_TestConnect.h"
#include "link/soap/KOVAService_KOVAService___TestConnectResponse.h"

KOVAServiceBinding_TestConnect::KOVAServiceBinding_TestConnect(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate,
    std::shared_ptr<KOVAService_KOVAService___TestConnect> parameters)
    : KOVAServiceBindingOperation(std::move(binding), delegate), m_parameters(std::move(parameters))
{
}

// Serializes the message at once, so later changes to it do not affect the post.
void KOVAServiceBinding_TestConnect::main() { sendEnvelope(KOVAService_KOVAService___TestConnect::elementName(), m_parameters.get(), soapAction()); }

QString KOVAServiceBinding_TestConnect::replyElementName() const { return KOVAService_KOVAService___TestConnectResponse::elementName(); }

std::shared_ptr<KOVAServiceMessage> KOVAServiceBinding_TestConnect::deserializeReply(xmlNodePtr node) const
{
    // The node belongs to the document that the base class frees after reading the Body.
    return KOVAService_KOVAService___TestConnectResponse::deserializeNode(node);
}
