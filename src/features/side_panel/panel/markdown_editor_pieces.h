#pragma once

// The markdown editor's text in pieces: one field per run of whole lines some kilobytes long,
// stacked on the sheet, so that a keystroke lays out again only the lines of its own piece.
// Qt's text layout places every line after an edit again, so one field over a long document
// made each keystroke cost as much as the lines below it.
//
// The pieces are the buffer's text cut at line breaks: the break between two pieces is no
// character of either field, it is the gap between them. Each field's edits go to the buffer's
// text controller at once as the range they replaced (offset by the piece's start), so the
// buffer, its dirty flag and a save see one text; a text set elsewhere (a revert) cuts the
// pieces again. Backspace at a piece's start and Delete at its end remove the break between
// two pieces, which joins them into one field. The keys that leave a piece (arrows at its
// edges, Ctrl+Home and Ctrl+End) move the caret into the next one (crossing()); shifted, they
// extend a selection into it.
//
// A selection that reaches over a piece's edge is held here as two buffer offsets (its anchor
// and its caret) and shown as each field's share of it; while it stands, the keys that copy,
// cut, delete, type or paste act on the whole selected text as one edit with one undo step.
// The mouse over the stack goes through here too (pressAt(), dragTo()): a press, a drag or a
// Shift+click is a buffer offset, wherever the pointer is, so a drag carries a selection from
// one field into the next.
//
// A text in several pieces keeps one undo history here, in buffer offsets, for all its edits:
// the fields keep none, so that a field loaded again (two pieces joined, the text cut again)
// or made again loses no step. A text of one piece leaves its field's own history alone.

#include "features/side_panel/buffers/markdown_text_controller.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

class QTextDocument;

class MarkdownEditorPieces : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(MarkdownTextController* controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool spanning READ spanning NOTIFY spanningChanged)
    // The item the fields are stacked in: the mouse's points are in its coordinates.
    Q_PROPERTY(QQuickItem* stack READ stack WRITE setStack NOTIFY stackChanged)
public:
    // What a key pressed in a piece does to the caret beyond the piece's own field.
    enum class Crossing {
        None,            // the field handles the key itself
        ToPreviousEnd,   // the caret goes to the end of the piece before
        ToNextStart,     // ... to the start of the piece after
        ToPreviousLine,  // ... to the last line of the piece before, at the same x
        ToNextLine,      // ... to the first line of the piece after, at the same x
        JoinPrevious,    // the break before the piece is removed
        JoinNext,        // the break after the piece is removed
        ToFirst,         // the start of the first piece
        ToLast,          // the end of the last piece
        // The shifted moves: the selection grows (or shrinks) to the same places.
        ExtendToPreviousEnd,
        ExtendToNextStart,
        ExtendToPreviousLine,
        ExtendToNextLine,
        ExtendToFirst,
        ExtendToLast,
    };
    Q_ENUM(Crossing)
    // What an undo or redo key asks for.
    enum class HistoryStep { NoStep, UndoStep, RedoStep };
    Q_ENUM(HistoryStep)

    // A piece holds at least this many characters of whole lines (the last one what is left).
    static constexpr qsizetype kPieceLength = 32 * 1024;

    explicit MarkdownEditorPieces(QObject* parent = nullptr);

    MarkdownTextController* controller() const { return m_controller; }
    void setController(MarkdownTextController* controller);
    int count() const { return int(m_pieces.size()); }
    QQuickItem* stack() const { return m_stack; }
    void setStack(QQuickItem* stack);
    // Whether a selection reaches over a piece's edge.
    bool spanning() const { return m_anchor >= 0; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The lengths of the pieces the text is cut into: each piece runs to the first line break
    // at or past pieceLength characters from its start, which belongs to no piece. Never
    // empty; the empty text is one empty piece.
    static QList<qsizetype> pieceLengths(QStringView text, qsizetype pieceLength = kPieceLength);

    // What the key does beyond the field of the piece at index (of count pieces), given where
    // the field's caret is.
    static Crossing crossing(int key, int modifiers, int index, int count, int cursor, int length, bool hasSelection,
                             bool onFirstLine, bool onLastLine);
    Q_INVOKABLE MarkdownEditorPieces::Crossing crossingFor(int key, int modifiers, int index, int cursor, int length,
                                                          bool hasSelection, bool onFirstLine, bool onLastLine) const
    {
        return crossing(key, modifiers, index, count(), cursor, length, hasSelection, onFirstLine, onLastLine);
    }

    // Loads the piece's text into the field (a TextEdit or TextArea) and follows its edits.
    Q_INVOKABLE void follow(QQuickItem* field, int index);
    // A field drawn or left out of the frame. One left out keeps no scene of its own: it
    // builds none when its text or selection changes, and its moves (a line more in a piece
    // above) ask nothing of it; drawn again, it builds the lines in view afresh.
    Q_INVOKABLE void setDrawn(QQuickItem* field, bool drawn);
    // Cuts the controller's text into pieces again when it changed since the pieces last
    // matched it (the fields are made again); true when it did.
    Q_INVOKABLE bool pull();
    // While the pieces load or hand an edit to the controller: field changes then are no
    // caret moves of the user's.
    Q_INVOKABLE bool isBusy() const { return m_busy; }

    // The piece that holds the buffer offset, and the offset's position in its field.
    Q_INVOKABLE int pieceAt(int offset) const;
    Q_INVOKABLE int positionIn(int index, int offset) const;
    // The buffer offset where the piece's text starts.
    Q_INVOKABLE int startOf(int index) const;
    Q_INVOKABLE QQuickItem* fieldAt(int index) const;
    // Removes the line break between the piece at index and the one before, joining them into
    // the one before; gives the caret's position in the joined field (where the break was),
    // -1 when there is no piece before.
    Q_INVOKABLE int joinBefore(int index);
    // Whether the key can do more than the field does alone (the keys of crossing(), undo and
    // redo); a letter never does.
    Q_INVOKABLE static bool mayCross(int key);
    // Whether the key is the platform's undo or redo key.
    Q_INVOKABLE static MarkdownEditorPieces::HistoryStep historyStep(int key, int modifiers);
    // Undo and redo over all pieces in the order of the edits, made here: true when there was
    // a step. The caret goes to the end of the text the step put back.
    Q_INVOKABLE bool undo();
    Q_INVOKABLE bool redo();
    // Whether undo and redo go through undo() and redo() rather than the one field.
    Q_INVOKABLE bool ownsHistory() const { return m_ownHistory; }

    // The length of the whole text.
    Q_INVOKABLE int length() const { return int(bufferLength()); }
    // Selects the whole text, every field wholly.
    Q_INVOKABLE void selectAll();
    // Moves the selection's caret to the buffer offset. Without a selection over pieces, its
    // anchor is the position in the field of the piece at index; when anchor and caret come
    // to lie in one piece, its field holds the selection alone again.
    Q_INVOKABLE void extendFrom(int index, int anchor, int caret);
    // Ends a selection over pieces, and clears every field's selection but the one at keep's.
    Q_INVOKABLE void clearSpan(int keep);
    // The selected text of a selection over pieces (the breaks between pieces are line breaks).
    Q_INVOKABLE QString spanText() const;
    // The selection over pieces replaced by the text, as one edit; the caret after it.
    Q_INVOKABLE void replaceSpan(const QString& text);
    // Selects from anchor to caret (buffer offsets): in the one field that holds both as any
    // field's selection, else as a selection over pieces; the caret's field takes the focus.
    Q_INVOKABLE void select(int anchor, int caret);

    // The piece under y, given the bottom of each piece (growing): above the first the first,
    // below the last the last.
    static int pieceAtY(const QList<qreal>& bottoms, qreal y);
    // The buffer offset under a point of the stack: above the first field the text's start, below the last its end.
    Q_INVOKABLE int offsetAt(qreal x, qreal y) const;
    // A mouse press at a point of the stack: the caret goes there, or with Shift the selection
    // grows to it; a second press in a row selects the word there, a third its line. The
    // presses count as one run while they come within the double-click time.
    Q_INVOKABLE void pressAt(qreal x, qreal y, int modifiers);
    // The pointer held down moved there: the selection runs from the press to it.
    Q_INVOKABLE void dragTo(qreal x, qreal y);

    // What a key does to a selection over pieces (or Select All to any): true when it was
    // handled here (copy, cut, paste, delete, typed text, select all); keys that move the caret
    // without Shift end the selection and go on to the field.
    Q_INVOKABLE bool spanKey(int key, int modifiers, const QString& text);

Q_SIGNALS:
    void controllerChanged();
    void countChanged();
    void spanningChanged();
    void stackChanged();
    // The caret was put in the field from here (an undo, a selection, an edit over pieces):
    // the view brings it into sight.
    void caretPlaced(QQuickItem* field);

private:
    struct Piece {
        qsizetype length = 0;
        QPointer<QQuickItem> field;
        QPointer<QTextDocument> document;
        QMetaObject::Connection listener;
        void unfollow() { QObject::disconnect(listener); }
    };

    // Cuts the text into pieces again; a text set elsewhere starts a new history, a cut made
    // by an edit here keeps it.
    void load(bool keepHistory = false);
    void loadField(Piece& piece, const QString& text);
    QString pieceText(int index) const;
    int indexOf(const QTextDocument* document) const;
    qsizetype bufferLength() const;
    void onPieceChange(QTextDocument* document, int position, int removed, int added);

    // One step of the history: [from, from + inserted) held removed before the edit.
    struct EditStep {
        int from = 0;
        QString removed;
        QString inserted;
        // Whether a typed letter or a removed one next to it joins this step.
        bool open = false;
    };
    // Adds an edit made to the history; a typed run, or a run of Backspace or Delete, joins
    // the step before when open is asked for.
    void record(int from, const QString& removed, const QString& inserted, bool open);
    // Replaces [from, to) of the text with text: in the field that holds it when it stays short
    // enough, else through editText(); the caret after the new text. No step is kept.
    void applyEdit(int from, int to, const QString& text);
    // Replaces [from, to) of the text, joining the pieces it touches into one field (cut
    // again when it grows long); the caret after the new text.
    void editText(int from, int to, const QString& text);
    void replaceSpanWith(const QString& text, bool typed);
    void paintSpan();
    void setSpan(int anchor, int caret);
    // The anchor of the selection the focused field (or the buffer) holds, as a buffer offset.
    int selectionAnchor() const;

    QPointer<MarkdownTextController> m_controller;
    QPointer<QQuickItem> m_stack;
    std::vector<Piece> m_pieces;
    // The steps made and the steps undone, latest last.
    QList<EditStep> m_undoOrder;
    QList<EditStep> m_redoOrder;
    bool m_ownHistory = false;
    // The mouse: where the held button's selection started, and the run of presses.
    int m_pressAnchor = -1;
    int m_pressCount = 0;
    qint64 m_lastPressAt = 0;
    QPointF m_lastPressPoint;
    int m_anchor = -1;
    int m_caret = -1;
    quint64 m_revision = 0;
    bool m_matched = false;
    bool m_busy = false;
};
