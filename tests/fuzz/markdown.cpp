// Assistant text as the transcript renders it: built into a document in every variant, laid
// out at a width the input picks, and read back as the copy actions and the view read it.

#include "fuzz_target.h"

#include "features/chat/markdown/markdown_document.h"

#include <QAbstractTextDocumentLayout>
#include <QTextDocument>

MORVANE_FUZZ_TARGET(markdown)
{
    fuzz::Input input(data, size);
    const std::uint8_t pick = input.byte();
    const QString text = QString::fromUtf8(input.rest(), qsizetype(input.restSize()));
    MarkdownStyle style;
    style.variant = static_cast<MarkdownWidgetVariant>(pick % 5);
    QTextDocument doc;
    MarkdownDocumentBuilder::build(&doc, text, style);
    doc.setTextWidth(40 + (pick >> 3) * 20);
    (void)doc.documentLayout()->documentSize();
    (void)MarkdownDocumentBuilder::plainText(&doc);
    for (const QString& code : MarkdownDocumentBuilder::codeBlocks(&doc)) (void)MarkdownDocumentBuilder::copyTextOf(code);
    if (doc.characterCount() > 0) (void)MarkdownDocumentBuilder::joinedPosition(&doc, (pick * 7) % doc.characterCount());
    (void)MarkdownDocumentBuilder::leftToRight(text);
    return 0;
}
