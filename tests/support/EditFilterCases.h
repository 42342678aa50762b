#pragma once
// Tables of edits put to a text field's filter: the text before, the range replaced, the
// replacement and whether the filter must let the edit through.
#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>

namespace kova::test {

struct EditCase {
    const char* text;
    int location, length;
    const char* replacement;
    bool accepted;
};

// accepts(text, location, length, replacement) -> bool, asked about each case in turn.
template <class Filter>
void expectEdits(std::initializer_list<EditCase> cases, Filter accepts)
{
    for (const EditCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " @" + std::to_string(c.location) + "+" + std::to_string(c.length) + " <- " + c.replacement);
        EXPECT_EQ(accepts(QString::fromUtf8(c.text), c.location, c.length, QString::fromUtf8(c.replacement)), c.accepted);
    }
}

} // namespace kova::test
