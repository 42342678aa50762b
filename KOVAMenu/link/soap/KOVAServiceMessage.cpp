/*
 * Gives messages a default attribute reader that ignores the node's attributes.
 */
#include "link/soap/KOVAServiceMessage.h"

void KOVAServiceMessage::deserializeAttributesFromNode(xmlNodePtr) {}
