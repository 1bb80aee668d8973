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
// edges, Ctrl+Home and Ctrl+End) move the caret into the next one (crossing()).

#include "services/artifact_panel/markdown_text_controller.h"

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
    // Undo and redo over all pieces in the order of the edits: the piece whose field takes the
    // next undo (or redo) step, -1 when none has one. Each field keeps its own steps; these
    // tell whose turn it is.
    Q_INVOKABLE int undoPiece();
    Q_INVOKABLE int redoPiece();

Q_SIGNALS:
    void controllerChanged();
    void countChanged();

private:
    struct Piece {
        qsizetype length = 0;
        QPointer<QQuickItem> field;
        QPointer<QTextDocument> document;
        QMetaObject::Connection listener;
        QMetaObject::Connection steps;
        void unfollow()
        {
            QObject::disconnect(listener);
            QObject::disconnect(steps);
        }
    };

    void load();
    void loadField(Piece& piece, const QString& text);
    QString pieceText(int index) const;
    int indexOf(const QTextDocument* document) const;
    qsizetype bufferLength() const;
    void onPieceChange(QTextDocument* document, int position, int removed, int added);

    void forgetSteps(const QTextDocument* document);

    QPointer<MarkdownTextController> m_controller;
    std::vector<Piece> m_pieces;
    // The fields' undo steps in the order they were made, and the steps undone, latest last.
    QList<QPointer<QTextDocument>> m_undoOrder;
    QList<QPointer<QTextDocument>> m_redoOrder;
    quint64 m_revision = 0;
    bool m_matched = false;
    bool m_busy = false;
};
