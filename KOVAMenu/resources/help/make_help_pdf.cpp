// Renders the help text (first line: the title; blank lines separate paragraphs) into the
// shipped help document. Usage: kova_help_tool <text file> <pdf file>
#include "resources/help/HelpText.h"
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

// Returns 2 for a wrong argument count, 1 when the text file can't be opened and 0 after printing.
int main(int argc, char* argv[])
{
    // Must exist before fonts and text layout are used. It also removes the options Qt itself
    // knows from argc, so the count below sees what is left.
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: kova_help_tool <text> <pdf>\n");
        return 2;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(in.readAll());
    // The text "Help\n\nOne\nTwo" becomes one h1 and two p elements; the lines arrive escaped, so
    // a "<" in the text file prints as a character.
    const QString html = QStringLiteral("<html><body style='font-family:\"WenQuanYi Micro Hei\",\"Noto Sans CJK SC\",sans-serif;'>")
                         + kova::helpTextHtml(text, QStringLiteral("<h1 style='color:#385487;'>%1</h1>"),
                                              QStringLiteral("<p style='font-size:14pt; line-height:160%;'>%1</p>"))
                         + QStringLiteral("</body></html>");

    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setTitle(text.section(QLatin1Char('\n'), 0, 0).trimmed());
    pdf.setCreator(QStringLiteral("KOVAMenu"));
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(144);
    pdf.setPageMargins(QMarginsF(16, 18, 16, 18), QPageLayout::Millimeter);
    QTextDocument doc;
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    // The document has no page size of its own, so print lays it out for the writer's page and
    // breaks it into as many pages as it needs.
    doc.print(&pdf);
    return 0;
}
