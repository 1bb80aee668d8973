#pragma once

// The editable text behind a markdown artifact. Its dirty flag follows the text alone: a move
// of the cursor or the selection tells nobody, and typing a change and then typing it back
// makes the buffer clean again.

#include "services/artifact_panel/artifact.h"
#include "features/side_panel/buffers/markdown_text_controller.h"

class MarkdownBuffer : public EditableArtifact {
    Q_OBJECT
    // What the panel's markdown views read and edit.
    Q_PROPERTY(MarkdownTextController* textController READ textController CONSTANT)
public:
    enum class Manuscript { unknown, yes, no };

    // Decodes the bytes as UTF-8 (a leading byte-order mark skipped, malformed sequences shown
    // as U+FFFD); no bytes give the empty text. Starts clean.
    static MarkdownBuffer* fromBytes(const std::optional<QByteArray>& bytes, QObject* parent = nullptr);

    QString kind() const override { return QStringLiteral("markdown"); }
    // Created once; none after dispose.
    MarkdownTextController* textController() const { return m_controller; }
    QString rawMarkdown() const;
    const QString& originalText() const { return m_originalText; }
    // After a save in place: the saved text becomes the one the dirty flag compares with
    // (then markClean with the saved bytes).
    void setOriginalText(const QString& text);
    // The UTF-8 of the current text.
    QByteArray serialize() const override;
    // Puts the original text back when the text differs from it (which makes the buffer clean).
    void revertToClean();
    Manuscript manuscript() const { return m_manuscript; }
    // Stores the value and notifies, when it differs.
    void markManuscript(bool isManuscript);
    // Stops following the text controller, disposes it, then drops the listeners.
    void dispose() override;

private:
    MarkdownBuffer(QString text, std::optional<QByteArray> bytes, QObject* parent);
    void onTextChanged();

    MarkdownTextController* m_controller;
    QString m_originalText;
    // The text's revision last looked at, and the text itself once the controller is gone.
    quint64 m_lastSeenRevision = 0;
    QString m_lastSeenText;
    Manuscript m_manuscript = Manuscript::unknown;
};
