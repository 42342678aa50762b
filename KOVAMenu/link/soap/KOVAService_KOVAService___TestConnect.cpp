/*
 * Implements a call without parameters, so both directions are empty.
 */
#include "link/soap/KOVAService_KOVAService___TestConnect.h"
#include "link/soap/SOAPSupport.h"

std::shared_ptr<KOVAService_KOVAService___TestConnect> KOVAService_KOVAService___TestConnect::deserializeNode(xmlNodePtr node)
{
    auto message = std::make_shared<KOVAService_KOVAService___TestConnect>();
    message->deserializeAttributesFromNode(node);
    message->deserializeElementsFromNode(node);
    return message;
}

void KOVAService_KOVAService___TestConnect::addFields(SOAPSupport::Fields&) const {}

// The node is not touched and child elements are ignored, so deserializeNode gives an equally
// empty message for whatever node it gets.
void KOVAService_KOVAService___TestConnect::deserializeElementsFromNode(xmlNodePtr) {}
