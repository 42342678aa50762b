/*
 * Builds the CTCX request from terminalRoot; it names no table, since it asks about all.
 */
#include "link/commands/Business_TableRefreshState.h"

Business_TableRefreshState::Business_TableRefreshState() = default;

QString Business_TableRefreshState::RequestXML()
{
    kova::XmlElement root = terminalRoot(CMD());
    return documentText(root);
}
