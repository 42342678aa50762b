/*
 * Supplies the DownloadDBPart steps that the base operation leaves open: what to send, which reply
 * element to look for and how to read it.
 */
#include "link/soap/KOVAServiceBinding_DownloadDBPart.h"
#include "link/soap/KOVAService_KOVAService___DownloadDBPartResponse.h"

KOVAServiceBinding_DownloadDBPart::KOVAServiceBinding_DownloadDBPart(std::shared_ptr<KOVAServiceBinding> binding, KOVAServiceBindingResponseDelegate* delegate,
    std::shared_ptr<KOVAService_KOVAService___DownloadDBPart> parameters)
    : KOVAServiceBindingOperation(std::move(binding), delegate), m_parameters(std::move(parameters))
{
}

// Runs from start(). A null message is passed on as such and yields an envelope without Body.
void KOVAServiceBinding_DownloadDBPart::main() { sendEnvelope(KOVAService_KOVAService___DownloadDBPart::elementName(), m_parameters.get(), soapAction()); }

QString KOVAServiceBinding_DownloadDBPart::replyElementName() const { return KOVAService_KOVAService___DownloadDBPartResponse::elementName(); }

std::shared_ptr<KOVAServiceMessage> KOVAServiceBinding_DownloadDBPart::deserializeReply(xmlNodePtr node) const
{
    // Called once for each matching element in the Body, while the XML document is still
    // allocated.
    return KOVAService_KOVAService___DownloadDBPartResponse::deserializeNode(node);
}
