/*
 * Provides the Request-specific steps of a SOAP exchange, from sending the message to reading its
 * reply element.
 */
#include "link/soap/KOVAServiceBinding_Request.h"
#include "link/soap/KOVAService_KOVAService___RequestResponse.h"

KOVAServiceBinding_Request::KOVAServiceBinding_Request(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate,
    std::shared_ptr<KOVAService_KOVAService___Request> parameters)
    : KOVAServiceBindingOperation(std::move(binding), delegate), m_parameters(std::move(parameters))
{
}

// May end in a report before it returns, if the binding's address is unusable.
void KOVAServiceBinding_Request::main() { sendEnvelope(KOVAService_KOVAService___Request::elementName(), m_parameters.get(), soapAction()); }

QString KOVAServiceBinding_Request::replyElementName() const { return KOVAService_KOVAService___RequestResponse::elementName(); }

std::shared_ptr<KOVAServiceMessage> KOVAServiceBinding_Request::deserializeReply(xmlNodePtr node) const
{
    // The result joins any faults in the response's body parts, in document order.
    return KOVAService_KOVAService___RequestResponse::deserializeNode(node);
}
