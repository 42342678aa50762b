/*
 * By default a message takes nothing from a node's attributes.
 */
#include "link/KOVAServiceMessage.h"

void KOVAServiceMessage::deserializeAttributesFromNode(xmlNodePtr) {}
