/*
 * Gives the markdown field its font values and translates between the buffer's text and what the
 * field holds. fieldText and bufferText swap separator characters one for one, so an offset in one
 * text is the same offset in the other. The line height goes onto a document's blocks as a
 * percentage and is read back from the first block.
 */
#include "features/side_panel/panel/markdown_editor_face.h"

#include "features/side_panel/grids/chapter_rail_model.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

MarkdownEditorFace::MarkdownEditorFace(QObject* parent)
    : QObject(parent)
{
}

QString MarkdownEditorFace::family()
{
    return ChapterRailModel::editorFamily();
}

int MarkdownEditorFace::pixelSize()
{
    return ChapterRailModel::kEditorPixelSize;
}

double MarkdownEditorFace::lineHeight()
{
    return ChapterRailModel::kEditorLineHeight;
}

void MarkdownEditorFace::applyLineHeight(QQuickTextDocument* document)
{
    if (document) applyLineHeight(document->textDocument());
}

void MarkdownEditorFace::applyLineHeight(QTextDocument* document)
{
    if (!document) return;
    QTextBlockFormat format;
    // Proportional heights are percentages: 1.7 is stored as 170, and lineHeightOf divides by 100
    // again.
    format.setLineHeight(lineHeight() * 100, QTextBlockFormat::ProportionalHeight);
    QTextCursor cursor(document);
    // One step of its own in the undo stack would let an undo drop the spacing.
    const bool undo = document->isUndoRedoEnabled();
    document->setUndoRedoEnabled(false);
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(format);
    document->setUndoRedoEnabled(undo);
}

QString MarkdownEditorFace::fieldText(const QString& text)
{
    QString out = text;
    qsizetype blockStart = 0;
    for (qsizetype at = out.indexOf(u'\n'); at >= 0; at = out.indexOf(u'\n', at + 1)) {
        // Counted from the start of the block: a break 599 characters in becomes a line separator,
        // one 600 in stays and ends the block.
        if (at - blockStart < kBlockLength) {
            out[at] = QChar::LineSeparator;
        } else {
            blockStart = at + 1;
        }
    }
    return out;
}

double MarkdownEditorFace::lineHeightOf(const QTextDocument* document)
{
    if (!document) return 1;
    const QTextBlockFormat format = document->firstBlock().blockFormat();
    if (format.lineHeightType() != QTextBlockFormat::ProportionalHeight) return 1;
    return format.lineHeight() / 100;
}

double MarkdownEditorFace::scrollForCaret(double contentY, double viewHeight, double contentHeight, double caretTop,
                                          double caretBottom)
{
    double y = contentY;
    if (caretTop - kCaretMargin < y) y = caretTop - kCaretMargin;
    else if (caretBottom + kCaretMargin > y + viewHeight) y = caretBottom + kCaretMargin - viewHeight;
    // A caret bottom of 450 in a view 400 high at 0 gives 70; the clamp keeps that inside the
    // content, and gives 0 when the content is shorter than the view.
    return std::clamp(y, 0.0, std::max(0.0, contentHeight - viewHeight));
}

QString MarkdownEditorFace::bufferText(QString fieldText)
{
    for (QChar& c : fieldText) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return fieldText;
}
