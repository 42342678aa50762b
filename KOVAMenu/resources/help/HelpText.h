#pragma once
// The help text's shape, shared by the help page and the tool that renders the shipped PDF:
// the first non-blank line is the title, every further non-blank line a paragraph.
#include <QString>
#include <QStringList>

namespace kova {

// The text as HTML: the title through titleFormat, each paragraph through paragraphFormat
// (formats with %1 for the trimmed, escaped line).
inline QString helpTextHtml(const QString& text, const QString& titleFormat, const QString& paragraphFormat)
{
    QString html;
    bool first = true;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        html += (first ? titleFormat : paragraphFormat).arg(line.toHtmlEscaped());
        first = false;
    }
    return html;
}

} // namespace kova
