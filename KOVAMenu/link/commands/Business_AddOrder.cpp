/*
 * Hands over a finished order document as it was given, bypassing the document writer of the base,
 * so the text must already carry its root and command code.
 */
#include "link/commands/Business_AddOrder.h"

Business_AddOrder::Business_AddOrder(const QString& sXML)
    : m_sXML(sXML)
{
}

QString Business_AddOrder::RequestXML()
{
    return m_sXML;
}
