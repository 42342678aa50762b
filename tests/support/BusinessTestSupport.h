#pragma once
// A system object whose device identifier and terminal code are fixed literals, so that
// command documents can be compared with literal texts.
#include "app/KOVAMenuAppDelegate.h"
#include "system/KOVASystem.h"
#include "platform/KeyChain.h"
#include "support/TestEnv.h"
#include <QRegularExpression>
#include <QStringList>
#include <memory>

namespace kova::test {

inline const QString kDevID = QStringLiteral("6B1F0C2E-3D4A-4B5C-8D9E-0A1B2C3D4E5F");

class FixedTerminal {
public:
    explicit FixedTerminal(const QString& devCode = QStringLiteral("07"))
    {
        KeyChain::setPassword(QStringLiteral("KOVAService"), QStringLiteral("DeviceID"), kDevID);
        m_app = std::make_unique<KOVAMenuAppDelegate>();
        m_app->createSystem();
        m_app->kvSystem()->w_DevCode(devCode);
    }
    ~FixedTerminal() { m_app.reset(); }
    KOVASystem* sys() const { return m_app->kvSystem(); }

private:
    TempHome m_home;
    std::unique_ptr<KOVAMenuAppDelegate> m_app;
};

// The text with the attributes of every start tag in name order, so that two documents
// that differ only in attribute order compare equal; everything else stays byte for byte.
inline QString sortedAttributes(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<([A-Za-z_][\\w:.-]*)((?:\\s+[\\w:.-]+=\"[^\"]*\")*)(/?)>"));
    static const QRegularExpression attr(QStringLiteral("\\s+([\\w:.-]+=\"[^\"]*\")"));
    QString out;
    qsizetype last = 0;
    auto it = tag.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(last, m.capturedStart() - last);
        QStringList attrs;
        auto a = attr.globalMatch(m.captured(2));
        while (a.hasNext())
            attrs << a.next().captured(1);
        attrs.sort();
        out += QLatin1Char('<') + m.captured(1);
        for (const QString& one : attrs)
            out += QLatin1Char(' ') + one;
        out += m.captured(3) + QLatin1Char('>');
        last = m.capturedEnd();
    }
    out += text.mid(last);
    return out;
}

} // namespace kova::test
