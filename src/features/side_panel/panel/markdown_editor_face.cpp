#include "features/side_panel/panel/markdown_editor_face.h"

#include "features/side_panel/grids/chapter_rail_model.h"
#include "services/artifact_panel/markdown_text_controller.h"

#include <QQuickItem>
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
    return std::clamp(y, 0.0, std::max(0.0, contentHeight - viewHeight));
}

MarkdownEditorSync::MarkdownEditorSync(QObject* parent)
    : QObject(parent)
{
}

void MarkdownEditorSync::setField(QQuickItem* field)
{
    if (field == m_field) return;
    m_field = field;
    m_matched = false;
    follow();
    Q_EMIT fieldChanged();
}

void MarkdownEditorSync::setController(MarkdownTextController* controller)
{
    if (controller == m_controller) return;
    m_controller = controller;
    m_matched = false;
    Q_EMIT controllerChanged();
}

QTextDocument* MarkdownEditorSync::document() const
{
    if (!m_field) return nullptr;
    auto* quick = m_field->property("textDocument").value<QQuickTextDocument*>();
    return quick ? quick->textDocument() : nullptr;
}

void MarkdownEditorSync::follow()
{
    QObject::disconnect(m_listener);
    m_listener = {};
    m_document = document();
    if (m_document) m_listener = connect(m_document, &QTextDocument::contentsChange, this, &MarkdownEditorSync::onContentsChange);
}

QString MarkdownEditorSync::bufferText(QString fieldText)
{
    for (QChar& c : fieldText) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
    }
    return fieldText;
}

bool MarkdownEditorSync::pull()
{
    if (m_pushing || !m_controller || !m_field) return false;
    if (m_matched && m_revision == m_controller->textRevision()) return false;
    load();
    return true;
}

void MarkdownEditorSync::load()
{
    m_loading = true;
    m_field->setProperty("text", MarkdownEditorFace::fieldText(m_controller->text()));
    MarkdownEditorFace::applyLineHeight(document());
    m_loading = false;
    m_revision = m_controller->textRevision();
    m_matched = true;
}

void MarkdownEditorSync::onContentsChange(int position, int removed, int added)
{
    if (m_loading || !m_controller || !m_document || !m_matched) return;
    QTextDocument* doc = m_document;
    // The document ends in a paragraph separator of its own that the text does not hold; a
    // change can be told to reach over it.
    const int length = doc->characterCount() - 1;
    const int from = std::clamp(position, 0, length);
    QString inserted;
    if (added > 0) {
        QTextCursor cursor(doc);
        cursor.setPosition(from);
        cursor.setPosition(std::clamp(position + added, from, length), QTextCursor::KeepAnchor);
        inserted = bufferText(cursor.selectedText());
    }
    const QString& text = m_controller->text();
    const int to = std::clamp(position + removed, from, int(text.size()));
    // A change of formats alone is told as its text removed and added again.
    if (to - from == inserted.size() && QStringView(text).mid(from, to - from) == inserted) {
        m_revision = m_controller->textRevision();
        return;
    }
    m_pushing = true;
    m_controller->replace(from, to, inserted);
    // A change told over a range the text does not match: the whole field is taken.
    if (m_controller->text().size() != length) m_controller->setText(bufferText(doc->toRawText()));
    m_pushing = false;
    m_revision = m_controller->textRevision();
}
