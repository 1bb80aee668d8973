#pragma once

// The editable text of a markdown document with its cursor and selection, which the markdown
// editor binds to and the chapter rail follows. One signal tells of every change: an edit, and
// also a move of the cursor or the selection.

#include <QObject>
#include <QString>

class MarkdownTextController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY changed)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY changed)
public:
    explicit MarkdownTextController(QString text = {}, QObject* parent = nullptr);

    const QString& text() const { return m_text; }
    // The cursor is selectionEnd; both are equal when nothing is selected.
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    // Counts the changes of the text (never of the selection alone): what a listener compares
    // to tell an edit from a caret move without comparing the texts.
    quint64 textRevision() const { return m_textRevision; }

    // Replaces the whole text; the selection is kept where it still fits. Notifies when the
    // text changed.
    Q_INVOKABLE void setText(const QString& text);
    // Replaces the characters from start to end (clamped, in either order) with the text and
    // puts the cursor after it; notifies.
    Q_INVOKABLE void replace(int start, int end, const QString& text);
    // Clamped to the text; notifies when it moved.
    Q_INVOKABLE void setSelection(int start, int end);
    // Makes the text this controller's own, with room to grow, so that the edits after it
    // change it in place. A text still shared (with the buffer's original text, which it
    // starts as) is otherwise copied whole by the first edit: a keystroke costing as much as
    // the document. Tells nobody; the text stays the same.
    void reserveForEdits();

Q_SIGNALS:
    void changed();

private:
    int clamp(int position) const;

    QString m_text;
    quint64 m_textRevision = 0;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
};
