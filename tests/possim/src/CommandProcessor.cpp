#include "CommandProcessor.h"
#include "PosState.h"

namespace possim {

CommandProcessor::CommandProcessor(PosState& state) : m_state(state) {}

QString CommandProcessor::process(const QString&)
{
    m_lastSummary = QStringLiteral("? refused");
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Response Result=\"0\"><Msg></Msg></Response>");
}

void CommandProcessor::refuse(const QString& cmd, const QString& message)
{
    if (message.isEmpty())
        m_refusals.remove(cmd);
    else
        m_refusals.insert(cmd, message);
}

void CommandProcessor::clearRefusals() { m_refusals.clear(); }

} // namespace possim
