#pragma once
#include <QMap>
#include <QString>
#include <QStringList>

namespace possim {

class PosState;

// Answers command documents: takes the decoded "Request" document text (as carried in
// "ARequestXML") and returns the reply document text (carried in "AResponseXML").
// Never throws and never crashes on malformed input: it answers a failure reply instead.
class CommandProcessor {
public:
    explicit CommandProcessor(PosState& state);

    QString process(const QString& requestDocument);

    // Fault: a command code answered with Result 0 and this message (empty message: clear).
    void refuse(const QString& cmd, const QString& message);
    // The same for the next `times` commands of that code only (then it answers normally again).
    void refuse(const QString& cmd, const QString& message, int times);
    // How many commands the refusals have answered so far.
    int refusedCount() const { return m_refusedCount; }
    void clearRefusals();

    // Log line of the last command ("CMD ok" / "CMD refused: msg").
    QString lastSummary() const { return m_lastSummary; }

    // Every command code answered (the whole catalogue), sorted.
    static QStringList commandCodes();

private:
    PosState& m_state;
    QMap<QString, QString> m_refusals;
    QMap<QString, int> m_refusalsLeft; // codes refused a limited number of times
    int m_refusedCount = 0;
    QString m_lastSummary;
};

} // namespace possim
