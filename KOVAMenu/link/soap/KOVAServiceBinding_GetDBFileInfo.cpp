/*
 * Fills in the GetDBFileInfo part of a SOAP exchange: the message to send, the name of the reply
 * element and the reader for it.
 */
#include "link/soap/KOVAServiceBinding_GetDBFileInfo.h"
#include "link/soap/KOVAService_KOVAService___GetDBFileInfoResponse.h"

KOVAServiceBinding_GetDBFileInfo::KOVAServiceBinding_GetDBFileInfo(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate,
    std::shared_ptr<KOVAService_KOVAService___GetDBFileInfo> parameters)
    : KOVAServiceBindingOperation(std::move(binding), delegate), m_parameters(std::move(parameters))
{
}

// The element name and action come from static functions, so they are available even when the
// message is null.
void KOVAServiceBinding_GetDBFileInfo::main() { sendEnvelope(KOVAService_KOVAService___GetDBFileInfo::elementName(), m_parameters.get(), soapAction()); }

// Compared with local names, so it has to be given without a prefix.
QString KOVAServiceBinding_GetDBFileInfo::replyElementName() const { return KOVAService_KOVAService___GetDBFileInfoResponse::elementName(); }

std::shared_ptr<KOVAServiceMessage> KOVAServiceBinding_GetDBFileInfo::deserializeReply(xmlNodePtr node) const
{
    return KOVAService_KOVAService___GetDBFileInfoResponse::deserializeNode(node);
}
