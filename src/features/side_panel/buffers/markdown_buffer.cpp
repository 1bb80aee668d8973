/*
 * Ties a markdown text under edit to the dirty flag of its artifact. A text change reaches
 * onTextChanged through the controller's signal, where the text is compared with the stored
 * original and the flag is set or cleared. Reverting takes that same path, and reading still works
 * after disposal from a last copy of the text.
 */
#include "features/side_panel/buffers/markdown_buffer.h"

#include "features/side_panel/buffers/markdown_text_controller.h"
#include "features/side_panel/buffers/text_decoding.h"

MarkdownBuffer* MarkdownBuffer::fromBytes(const std::optional<QByteArray>& bytes, QObject* parent)
{
    QString text = bytes ? text_decoding::lenientUtf8(*bytes) : QString();
    return new MarkdownBuffer(std::move(text), bytes, parent);
}

// The controller copies the text before it is moved into m_originalText. Members initialise in
// declaration order, so swapping the two fields would hand the controller a moved-from string.
MarkdownBuffer::MarkdownBuffer(QString text, std::optional<QByteArray> bytes, QObject* parent)
    : EditableArtifact(std::move(bytes), parent)
    , m_controller(new MarkdownTextController(text, this))
    , m_originalText(std::move(text))
{
    connect(m_controller, &MarkdownTextController::changed, this, &MarkdownBuffer::onTextChanged);
}

QString MarkdownBuffer::rawMarkdown() const
{
    return m_controller ? m_controller->text() : m_lastSeenText;
}

void MarkdownBuffer::setOriginalText(const QString& text)
{
    m_originalText = text;
}

QByteArray MarkdownBuffer::serialize() const
{
    return rawMarkdown().toUtf8();
}

void MarkdownBuffer::onTextChanged()
{
    // Cursor and selection moves end here. The revision, not a copy of the text: a copy kept
    // here would make the controller copy the whole text again at the next keystroke.
    if (m_controller->textRevision() == m_lastSeenRevision) return;
    m_lastSeenRevision = m_controller->textRevision();
    const QString& text = m_controller->text();
    const bool original = text == m_originalText;
    if (!original && !isDirty()) {
        markDirty();
    } else if (original && isDirty()) {
        markClean();
    } else {
        // With the original "ab", "abc" marks dirty, "abcd" only notifies, and a return to "ab"
        // marks clean.
        notify();
    }
}

void MarkdownBuffer::revertToClean()
{
    // setText emits changed, so it is onTextChanged that clears the flag.
    if (m_controller && m_controller->text() != m_originalText) m_controller->setText(m_originalText);
}

void MarkdownBuffer::markManuscript(bool isManuscript)
{
    const Manuscript value = isManuscript ? Manuscript::yes : Manuscript::no;
    if (value == m_manuscript) return;
    m_manuscript = value;
    notify();
}

void MarkdownBuffer::dispose()
{
    if (m_controller) {
        disconnect(m_controller, nullptr, this, nullptr);
        // The text after disposal stays readable for a last serialise.
        m_lastSeenText = m_controller->text();
        // Deletion is deferred so that a controller call still on the stack can finish.
        m_controller->deleteLater();
        m_controller = nullptr;
    }
    EditableArtifact::dispose();
}
