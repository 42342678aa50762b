// The envelope's field text, written without libxml2: the forms its formatted dump produced.
#include "link/soap/SOAPSupport.h"
#include <gtest/gtest.h>

namespace {

QString fieldText(const QString& text)
{
    QString out = QStringLiteral("<f>");
    SOAPSupport::appendFieldText(out, text);
    return out;
}

TEST(SOAPFieldText, CharactersTravelAsTheyAlwaysHave)
{
    const struct {
        QString text;
        const char* wire;
    } cases[] = {
        {QStringLiteral("A01 \t\n~"), "<f>A01 \t\n~"},
        {QStringLiteral("&\"'<>"), "<f>&amp;&amp;quot;&amp;apos;&amp;lt;&amp;gt;"},
        {QStringLiteral("a\rb"), "<f>a&#xD;b"},
        {QString::fromUtf8("\xC3\xA9\xE5\xB0\x91\xF0\x9F\x98\x80\x7F"), "<f>&#xE9;&#x5C11;&#x1F600;\x7F"},
        {QString(QChar(0xD800)) + QLatin1Char('x'), "<f>?x"}, // Qt's UTF-8 of an unpaired surrogate
        // Characters XML cannot carry are left out; the rest of the field travels.
        {QStringLiteral("ab\x01" "cd"), "<f>abcd"},
        {QStringLiteral("\x1B" "a\x1F<\x0B"), "<f>a&amp;lt;"},
        {QString::fromUtf16(u"ab\uFFFE\uFFFFc"), "<f>abc"},
        {QStringLiteral("\x01"), "<f>"},
        {QString(), "<f>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldText(c.text), QString::fromUtf8(c.wire)) << c.wire;
}

} // namespace
