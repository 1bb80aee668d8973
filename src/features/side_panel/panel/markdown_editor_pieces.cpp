/*
 * Edits one markdown buffer through a column of text fields, each holding a piece of the text cut
 * at a line break, and publishes the pieces as list rows. Keystrokes come in through the
 * document's contentsChange signal and are copied to the controller; edits that start here change
 * the controller first and then the field, with m_busy raised so that the signal is not taken for
 * a second edit. The piece lengths plus one break between neighbours must add up to the buffer's
 * length, as offsets are computed from them. m_revision and m_matched tell whether the fields
 * still hold the controller's text.
 */
#include "features/side_panel/panel/markdown_editor_pieces.h"

#include "features/side_panel/panel/markdown_editor_face.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeySequence>
#include <QQuickTextDocument>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {

// Goes through the item's textDocument property, so an item without one gives null just as a null
// field does.
QTextDocument* documentOfEditorField(QQuickItem* field)
{
    if (!field) return nullptr;
    auto* quick = field->property("textDocument").value<QQuickTextDocument*>();
    return quick ? quick->textDocument() : nullptr;
}

// Raised while a flag is to hold, lowered again however the scope ends.
class EditorPiecesBusy {
public:
    // The earlier value is kept because guards nest: loadField raises the flag inside load, and
    // its end must leave the flag up for the rest of load.
    explicit EditorPiecesBusy(bool& flag)
        : m_flag(flag)
        , m_was(flag)
    {
        m_flag = true;
    }
    ~EditorPiecesBusy() { m_flag = m_was; }
    EditorPiecesBusy(const EditorPiecesBusy&) = delete;
    EditorPiecesBusy& operator=(const EditorPiecesBusy&) = delete;

private:
    bool& m_flag;
    bool m_was;
};

} // namespace

MarkdownEditorPieces::MarkdownEditorPieces(QObject* parent)
    : QAbstractListModel(parent)
{
    // One empty piece stands for an empty text. pieceLengths gives at least one length too, so
    // pieceAt has a piece to return.
    m_pieces.resize(1);
}

void MarkdownEditorPieces::setController(MarkdownTextController* controller)
{
    if (controller == m_controller) return;
    m_controller = controller;
    m_matched = false;
    // Loaded before the signal, so that whoever listens finds the pieces already cut from the new
    // controller's text.
    load();
    Q_EMIT controllerChanged();
}

void MarkdownEditorPieces::setStack(QQuickItem* stack)
{
    if (stack == m_stack) return;
    m_stack = stack;
    Q_EMIT stackChanged();
}

int MarkdownEditorPieces::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant MarkdownEditorPieces::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count() || role != Qt::UserRole) return {};
    return startOf(index.row());
}

QHash<int, QByteArray> MarkdownEditorPieces::roleNames() const
{
    return {{Qt::UserRole, QByteArrayLiteral("pieceStart")}};
}

// Cuts at the first line break that lies at least pieceLength after the piece's start, so a long
// line is not split. The break belongs to neither piece. "ab\ncd\nef" with a pieceLength of 3
// gives 5 and 2: the search from 3 finds the break at 5, the next piece starts at 6, and 6 + 3 is
// past the end. 5 + 1 + 2 is the text's 8.
QList<qsizetype> MarkdownEditorPieces::pieceLengths(QStringView text, qsizetype pieceLength)
{
    QList<qsizetype> lengths;
    qsizetype start = 0;
    const qsizetype step = std::max<qsizetype>(1, pieceLength);
    while (true) {
        const qsizetype at = start + step <= text.size() ? text.indexOf(u'\n', start + step) : -1;
        if (at < 0) break;
        lengths.append(at - start);
        start = at + 1;
    }
    lengths.append(text.size() - start);
    return lengths;
}

// Decides from its arguments alone whether a key leaves the piece; None leaves the key to the
// field. With the cursor at 120 in a piece of 120 characters, Right gives ToNextStart if a piece
// follows. With a selection it gives None, as the field first has to collapse the selection by
// itself. Up and Down go by the visual line instead of the cursor's offset.
MarkdownEditorPieces::Crossing MarkdownEditorPieces::crossing(int key, int modifiers, int index, int count, int cursor,
                                                              int length, bool hasSelection, bool onFirstLine,
                                                              bool onLastLine)
{
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    const bool hasPrevious = index > 0;
    const bool hasNext = index + 1 < count;
    // A shifted move at the edge takes the selection into the next piece.
    if (shift) {
        switch (key) {
        case Qt::Key_Left:
            return hasPrevious && cursor == 0 ? Crossing::ExtendToPreviousEnd : Crossing::None;
        case Qt::Key_Right:
            return hasNext && cursor == length ? Crossing::ExtendToNextStart : Crossing::None;
        case Qt::Key_Up:
            return hasPrevious && onFirstLine && !control ? Crossing::ExtendToPreviousLine : Crossing::None;
        case Qt::Key_Down:
            return hasNext && onLastLine && !control ? Crossing::ExtendToNextLine : Crossing::None;
        case Qt::Key_Home:
            return control && hasPrevious ? Crossing::ExtendToFirst : Crossing::None;
        case Qt::Key_End:
            return control && hasNext ? Crossing::ExtendToLast : Crossing::None;
        default:
            return Crossing::None;
        }
    }
    switch (key) {
    case Qt::Key_Backspace:
        return hasPrevious && !hasSelection && cursor == 0 ? Crossing::JoinPrevious : Crossing::None;
    case Qt::Key_Delete:
        return hasNext && !hasSelection && cursor == length ? Crossing::JoinNext : Crossing::None;
    case Qt::Key_Left:
        return hasPrevious && !hasSelection && cursor == 0 ? Crossing::ToPreviousEnd : Crossing::None;
    case Qt::Key_Right:
        return hasNext && !hasSelection && cursor == length ? Crossing::ToNextStart : Crossing::None;
    case Qt::Key_Up:
        return hasPrevious && onFirstLine && !control ? Crossing::ToPreviousLine : Crossing::None;
    case Qt::Key_Down:
        return hasNext && onLastLine && !control ? Crossing::ToNextLine : Crossing::None;
    case Qt::Key_Home:
        return control && hasPrevious ? Crossing::ToFirst : Crossing::None;
    case Qt::Key_End:
        return control && hasNext ? Crossing::ToLast : Crossing::None;
    default:
        return Crossing::None;
    }
}

// Cuts the controller's text anew and hands it to the fields. keepHistory is for an edit made here
// that needs the recut; otherwise both stacks are dropped, because their offsets belong to the
// text that was replaced.
void MarkdownEditorPieces::load(bool keepHistory)
{
    EditorPiecesBusy busy(m_busy);
    // The span's offsets count in the old text, so it ends before the pieces change.
    setSpan(-1, -1);
    // The editor opens on this text, or it was set elsewhere (a revert shares the original's):
    // the copy the first keystroke would make is made here.
    if (m_controller) m_controller->reserveForEdits();
    const QString text = m_controller ? m_controller->text() : QString();
    const QList<qsizetype> lengths = pieceLengths(text);
    if (!keepHistory) {
        m_undoOrder.clear();
        m_redoOrder.clear();
        // A text of one piece keeps its field's own undo; a longer one the history here.
        m_ownHistory = lengths.size() > 1;
    }
    const int before = count();
    // Reuse needs a live field in each piece. If one is missing, the model is reset and follow
    // fills the fields as they are handed in.
    const bool allMade = std::all_of(m_pieces.begin(), m_pieces.end(), [](const Piece& piece) { return !piece.field.isNull(); });
    if (lengths.size() == before && allMade) {
        // As many pieces as before: the fields stay and take their new text.
        for (qsizetype i = 0; i < lengths.size(); ++i) m_pieces[size_t(i)].length = lengths.at(i);
        m_revision = m_controller ? m_controller->textRevision() : 0;
        m_matched = m_controller != nullptr;
        qsizetype start = 0;
        for (Piece& piece : m_pieces) {
            loadField(piece, text.mid(start, piece.length));
            // The extra 1 steps over the line break between two pieces.
            start += piece.length + 1;
        }
        return;
    }
    beginResetModel();
    for (Piece& piece : m_pieces) piece.unfollow();
    m_pieces.clear();
    m_pieces.resize(lengths.size());
    // Lengths and revision are set before endResetModel, since views may make their rows during
    // that call, and follow reads its text by these lengths.
    for (qsizetype i = 0; i < lengths.size(); ++i) m_pieces[size_t(i)].length = lengths.at(i);
    m_revision = m_controller ? m_controller->textRevision() : 0;
    m_matched = m_controller != nullptr;
    endResetModel();
    if (count() != before) Q_EMIT countChanged();
}

// Reloads when the controller's text moved on without the fields, and tells whether it did. Edits
// made here store the new revision themselves, so they do not cause a reload.
bool MarkdownEditorPieces::pull()
{
    if (m_busy || !m_controller) return false;
    if (m_matched && m_revision == m_controller->textRevision()) return false;
    load();
    return true;
}

// Reads from the controller and not from the field, so the piece's length has to be updated before
// this is called after an edit.
QString MarkdownEditorPieces::pieceText(int index) const
{
    if (!m_controller || index < 0 || index >= count()) return {};
    return m_controller->text().mid(startOf(index), m_pieces[size_t(index)].length);
}

void MarkdownEditorPieces::loadField(Piece& piece, const QString& text)
{
    EditorPiecesBusy busy(m_busy);
    // A piece can be without its field for a while; follow loads the text once the field is there.
    if (!piece.field) return;
    // The text and its line height as one edit: the field lays the text out once, with the
    // line height, rather than once without it and again with it (the second layout was half
    // the time of opening the editor on a long document).
    // (A cursor on no document is a null cursor, whose edit block does nothing.)
    QTextCursor edit = piece.document ? QTextCursor(piece.document.data()) : QTextCursor();
    edit.beginEditBlock();
    piece.field->setProperty("text", MarkdownEditorFace::fieldText(text));
    MarkdownEditorFace::applyLineHeight(piece.document.data());
    edit.endEditBlock();
    // Setting the text decides again whether the field follows the view.
    setDrawn(piece.field, piece.field->isVisible());
    // The history here holds every edit of a text in pieces: the field keeps none of its own.
    if (piece.document) piece.document->setUndoRedoEnabled(!m_ownHistory);
}

// Turns a field's drawing on or off through ItemHasContents. The viewport flag is set on each
// path, also when the drawing stays as it was, and is raised only for a drawn field above the
// limit.
void MarkdownEditorPieces::setDrawn(QQuickItem* field, bool drawn)
{
    if (!field) return;
    // As a text field decides on its own: above this many characters it lays out only the
    // lines in view, and looks again at each move.
    constexpr int kLargeText = 10000;
    const bool large = field->property("length").toInt() > kLargeText;
    if (drawn == field->flags().testFlag(QQuickItem::ItemHasContents)) {
        // A text set again made the field decide for itself.
        field->setFlag(QQuickItem::ItemObservesViewport, drawn && large);
        return;
    }
    if (!drawn) {
        // Marked for an update first, so that the next frame lets its scene go.
        field->update();
        field->setFlag(QQuickItem::ItemHasContents, false);
        field->setFlag(QQuickItem::ItemObservesViewport, false);
        return;
    }
    field->setFlag(QQuickItem::ItemHasContents, true);
    field->setFlag(QQuickItem::ItemObservesViewport, large);
    field->update();
}

// Binds the field made for a row to its piece and fills it. An index out of range is ignored.
void MarkdownEditorPieces::follow(QQuickItem* field, int index)
{
    if (!field || index < 0 || index >= count()) return;
    Piece& piece = m_pieces[size_t(index)];
    piece.unfollow();
    piece.field = field;
    piece.document = documentOfEditorField(field);
    if (!piece.document) return;
    // Filled before the listener is connected, so the first text does not come back as an edit.
    loadField(piece, pieceText(index));
    QTextDocument* document = piece.document;
    // The listener holds the document and not the index, since joining or removing pieces shifts
    // the indexes; onPieceChange looks the index up at each change.
    piece.listener = connect(document, &QTextDocument::contentsChange, this,
                             [this, document](int position, int removed, int added) {
                                 onPieceChange(document, position, removed, added);
                             });
}

// A cheap filter by key alone: the keys crossing handles, and Z and Y for the common undo and redo
// shortcuts. True only means that the key deserves a closer look, as neither modifiers nor cursor
// are known here.
bool MarkdownEditorPieces::mayCross(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Z:
    case Qt::Key_Y:
        return true;
    default:
        return false;
    }
}

// Compares with the platform's own key bindings, so an action with several shortcuts matches on
// each of them.
MarkdownEditorPieces::HistoryStep MarkdownEditorPieces::historyStep(int key, int modifiers)
{
    const QKeySequence pressed(QKeyCombination(Qt::KeyboardModifiers(modifiers & Qt::KeyboardModifierMask), Qt::Key(key)));
    if (QKeySequence::keyBindings(QKeySequence::Undo).contains(pressed)) return HistoryStep::UndoStep;
    if (QKeySequence::keyBindings(QKeySequence::Redo).contains(pressed)) return HistoryStep::RedoStep;
    return HistoryStep::NoStep;
}

// Adds an edit to the undo stack, or joins it to the step before when both are open. Offsets are
// buffer offsets. The text removed is passed in because the buffer no longer holds it at this
// point.
void MarkdownEditorPieces::record(int from, const QString& removed, const QString& inserted, bool open)
{
    if (!m_ownHistory || (removed.isEmpty() && inserted.isEmpty())) return;
    // The steps to redo hold offsets into a text that this edit has just changed.
    m_redoOrder.clear();
    // An edit with a line break in it is not joined to the step before.
    const bool newLine = removed.contains(u'\n') || inserted.contains(u'\n');
    if (open && !newLine && !m_undoOrder.isEmpty() && m_undoOrder.constLast().open) {
        EditStep& last = m_undoOrder.last();
        // Typing on at the end of the letters typed before (over a selection or not).
        if (removed.isEmpty() && last.from + last.inserted.size() == from) {
            // "a" typed at 10 and then "b" at 11 meet here, as 10 + 1 is 11, and become one step
            // inserting "ab" at 10. Letters typed where the last step only removed text join that
            // step too.
            last.inserted += inserted;
            return;
        }
        // Backspace on before the letters removed before, or Delete on at their place.
        if (inserted.isEmpty() && last.inserted.isEmpty() && !last.removed.contains(u'\n')) {
            if (from + removed.size() == last.from) {
                // "c" removed at 12 and then "b" at 11: 11 + 1 is 12, so the step now starts at 11
                // and has removed "bc".
                last.from = from;
                last.removed.prepend(removed);
                return;
            }
            if (from == last.from) {
                // Delete leaves the cursor where it is, so the same offset comes again and the new
                // letter goes after those removed before.
                last.removed += removed;
                return;
            }
        }
    }
    // A line break typed ends the run, as a field's own history does.
    m_undoOrder.append(EditStep{from, removed, inserted, open && !inserted.contains(u'\n')});
}

// Takes back the last step by putting its removed text where its inserted text stands. applyEdit
// does not call record, so the step moves between the stacks here and is not recorded as a new
// edit.
bool MarkdownEditorPieces::undo()
{
    if (!m_controller || !m_ownHistory || m_undoOrder.isEmpty()) return false;
    EditStep step = m_undoOrder.takeLast();
    // Closed for good, so that after a redo the next letter typed starts a step of its own.
    step.open = false;
    setSpan(-1, -1);
    // A step at 5 that replaced "ab" with "xyz" is undone by replacing 5 to 8 with "ab"; redo
    // replaces 5 to 7 with "xyz".
    applyEdit(step.from, step.from + int(step.inserted.size()), step.removed);
    m_redoOrder.append(step);
    return true;
}

bool MarkdownEditorPieces::redo()
{
    if (!m_controller || !m_ownHistory || m_redoOrder.isEmpty()) return false;
    EditStep step = m_redoOrder.takeLast();
    setSpan(-1, -1);
    applyEdit(step.from, step.from + int(step.removed.size()), step.inserted);
    m_undoOrder.append(step);
    return true;
}

// Applies an undo or redo step to the buffer and to the field, and leaves the caret after the text
// put in. Offsets are those of the buffer. Edits across pieces, without a field, or growing the
// piece beyond twice kPieceLength go to editText.
void MarkdownEditorPieces::applyEdit(int from, int to, const QString& text)
{
    if (!m_controller) return;
    const int index = pieceAt(from);
    Piece& piece = m_pieces[size_t(index)];
    const qsizetype grown = piece.length + text.size() - (to - from);
    if (index != pieceAt(to) || !piece.field || !piece.document || grown > 2 * kPieceLength) {
        editText(from, to, text);
        return;
    }
    // Within one field: the field takes the edit as it takes a keystroke, laying out its own
    // lines again and no others.
    const int start = startOf(index);
    {
        EditorPiecesBusy busy(m_busy);
        // The controller goes first and its revision is stored, so a later pull finds nothing to
        // load. The field's own change signal is ignored while the guard holds.
        m_controller->replace(from, to, text);
        m_revision = m_controller->textRevision();
        QTextCursor cursor(piece.document.data());
        cursor.setPosition(from - start);
        cursor.setPosition(to - start, QTextCursor::KeepAnchor);
        // fieldText keeps the number of characters, so the piece's length and the caret can be
        // counted from the buffer's text.
        cursor.insertText(MarkdownEditorFace::fieldText(text));
        piece.length = grown;
        clearSpan(index);
        piece.field->forceActiveFocus();
        piece.field->setProperty("cursorPosition", from - start + int(text.size()));
    }
    const int caret = from + int(text.size());
    m_controller->setSelection(caret, caret);
    Q_EMIT caretPlaced(piece.field);
}

// Both values at -1 end the span. The signal is sent only when a span begins or ends, not at each
// move of its caret.
void MarkdownEditorPieces::setSpan(int anchor, int caret)
{
    const bool was = spanning();
    m_anchor = anchor;
    m_caret = caret;
    if (was != spanning()) Q_EMIT spanningChanged();
}

// Shows the span as one selection per field, each with its share. With pieces of 5 and 2
// characters, a span from 3 to 7 shows 3 to 5 in the first and 0 to 1 in the second, which starts
// at 6.
void MarkdownEditorPieces::paintSpan()
{
    if (!spanning()) return;
    EditorPiecesBusy busy(m_busy);
    const int from = std::min(m_anchor, m_caret);
    const int to = std::max(m_anchor, m_caret);
    const int caretPiece = pieceAt(m_caret);
    int start = 0;
    for (int i = 0; i < count(); ++i) {
        const Piece& piece = m_pieces[size_t(i)];
        const int length = int(piece.length);
        const int end = start + length;
        QQuickItem* field = piece.field;
        if (field) {
            int anchor = -1;
            int caret = -1;
            if (i == caretPiece) {
                // The caret's piece keeps the direction of the selection, so its cursor sits at
                // the moving end; the other pieces are selected forwards.
                anchor = std::clamp(m_anchor - start, 0, length);
                caret = m_caret - start;
            } else if (to > start && from < end) {
                anchor = std::clamp(from - start, 0, length);
                caret = std::clamp(to - start, 0, length);
            }
            const int shownStart = field->property("selectionStart").toInt();
            const int shownEnd = field->property("selectionEnd").toInt();
            if (anchor < 0) {
                // A field outside the span drops a selection left from an earlier, wider span.
                if (shownStart != shownEnd) QMetaObject::invokeMethod(field, "deselect");
            } else if (shownStart != std::min(anchor, caret) || shownEnd != std::max(anchor, caret)
                       || field->property("cursorPosition").toInt() != caret) {
                // Only a share that changed is set again: a drag over many pieces redraws the
                // fields at its ends.
                field->setProperty("cursorPosition", anchor);
                QMetaObject::invokeMethod(field, "moveCursorSelection", Q_ARG(int, caret));
            }
        }
        start = end + 1;
    }
    QQuickItem* caretField = fieldAt(caretPiece);
    if (caretField && !caretField->hasActiveFocus()) caretField->forceActiveFocus();
    // The buffer knows the selection too: its end is where the caret is.
    if (m_controller) m_controller->setSelection(m_anchor, m_caret);
    if (caretField) Q_EMIT caretPlaced(caretField);
}

void MarkdownEditorPieces::selectAll()
{
    if (!m_controller) return;
    setSpan(0, length());
    // When both ends lie in one piece there is nothing to span, and the field selects its text
    // itself.
    if (pieceAt(0) == pieceAt(length())) {
        setSpan(-1, -1);
        if (QQuickItem* field = fieldAt(0)) QMetaObject::invokeMethod(field, "selectAll");
        return;
    }
    paintSpan();
}

void MarkdownEditorPieces::extendFrom(int index, int anchor, int caret)
{
    if (!m_controller || index < 0 || index >= count()) return;
    // anchor counts within the piece, caret in the whole buffer. A span already running keeps its
    // own anchor, so repeated Shift moves grow from the same place.
    const int from = spanning() ? m_anchor : startOf(index) + std::clamp(anchor, 0, int(m_pieces[size_t(index)].length));
    select(from, caret);
}

// Selects between two buffer offsets, clamped to the text, in either direction. Ends in different
// pieces become a span; ends in one piece become a plain selection of that field.
void MarkdownEditorPieces::select(int anchor, int caret)
{
    if (!m_controller) return;
    const int from = std::clamp(anchor, 0, length());
    const int to = std::clamp(caret, 0, length());
    const int piece = pieceAt(to);
    if (pieceAt(from) != piece) {
        setSpan(from, to);
        paintSpan();
        return;
    }
    // Within one piece: its field holds the selection as any field does.
    clearSpan(piece);
    QQuickItem* field = fieldAt(piece);
    if (!field) return;
    EditorPiecesBusy busy(m_busy);
    if (!field->hasActiveFocus()) field->forceActiveFocus();
    // The cursor goes to the anchor first, then the selection is drawn from it to the caret, which
    // keeps a backward selection backward.
    field->setProperty("cursorPosition", positionIn(piece, from));
    QMetaObject::invokeMethod(field, "moveCursorSelection", Q_ARG(int, positionIn(piece, to)));
    m_controller->setSelection(to, to);
    Q_EMIT caretPlaced(field);
}

// Gives the end of the selection that stays put, as a buffer offset. Without a span it comes from
// the focused field, and without a focused field from the controller's selection end.
int MarkdownEditorPieces::selectionAnchor() const
{
    if (spanning()) return m_anchor;
    for (int i = 0; i < count(); ++i) {
        QQuickItem* field = m_pieces[size_t(i)].field;
        if (!field || !field->hasActiveFocus()) continue;
        const int cursor = field->property("cursorPosition").toInt();
        const int selectionStart = field->property("selectionStart").toInt();
        const int selectionEnd = field->property("selectionEnd").toInt();
        // The cursor sits at one end, so the anchor is the other: for 4 to 9 with the cursor at 4
        // it is 9. Without a selection both are the cursor.
        return startOf(i) + (cursor == selectionStart ? selectionEnd : selectionStart);
    }
    return m_controller ? m_controller->selectionEnd() : 0;
}

// Finds the first bottom greater than y, so the bottoms must not decrease. With 100, 250 and 400,
// a y of 100 belongs to piece 1 and 500 to the last piece, 2; an empty list gives 0.
int MarkdownEditorPieces::pieceAtY(const QList<qreal>& bottoms, qreal y)
{
    const auto below = std::upper_bound(bottoms.begin(), bottoms.end(), y);
    if (below == bottoms.end()) return std::max(0, int(bottoms.size()) - 1);
    return int(below - bottoms.begin());
}

// Turns a point in the stack's coordinates into a buffer offset. Points above the first piece give
// 0, points below the last give the text's length.
int MarkdownEditorPieces::offsetAt(qreal x, qreal y) const
{
    if (!m_stack || count() == 0) return 0;
    QList<qreal> bottoms;
    bottoms.reserve(count());
    qreal top = 0;
    for (const Piece& piece : m_pieces) {
        const QRectF place = piece.field ? piece.field->mapRectToItem(m_stack, piece.field->boundingRect()) : QRectF();
        if (bottoms.isEmpty()) top = place.top();
        // Each bottom is at least the one before, which the search in pieceAtY relies on; a piece
        // without a field adds no height.
        bottoms.append(bottoms.isEmpty() ? place.bottom() : std::max(bottoms.constLast(), place.bottom()));
    }
    if (y < top) return 0;
    if (y >= bottoms.constLast()) return length();
    const int index = pieceAtY(bottoms, y);
    QQuickItem* field = m_pieces[size_t(index)].field;
    if (!field) return startOf(index);
    QPointF local = field->mapFromItem(m_stack, QPointF(x, y));
    // On the field's last line its own hit test gives its end, whatever the x: the line's top
    // gives the place at x.
    QRectF last;
    QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, last), Q_ARG(int, int(m_pieces[size_t(index)].length)));
    local.setY(std::min(local.y(), last.top() + 1));
    int position = 0;
    QMetaObject::invokeMethod(field, "positionAt", Q_RETURN_ARG(int, position), Q_ARG(qreal, local.x()), Q_ARG(qreal, local.y()));
    return startOf(index) + std::clamp(position, 0, int(m_pieces[size_t(index)].length));
}

// Starts a mouse selection: one press places the caret, two take the word, three the line. With
// Shift a single press extends the selection there is.
void MarkdownEditorPieces::pressAt(qreal x, qreal y, int modifiers)
{
    if (!m_controller) return;
    const QPointF point(x, y);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool inRun = m_pressCount > 0 && now - m_lastPressAt <= hints->mouseDoubleClickInterval()
        && (point - m_lastPressPoint).manhattanLength() <= hints->startDragDistance();
    // A run of quick presses near the same point counts 1, 2, 3 and then 1 again.
    m_pressCount = inRun ? m_pressCount % 3 + 1 : 1;
    m_lastPressAt = now;
    m_lastPressPoint = point;
    const int offset = offsetAt(x, y);
    if ((modifiers & Qt::ShiftModifier) && m_pressCount == 1) {
        m_pressAnchor = selectionAnchor();
        select(m_pressAnchor, offset);
        return;
    }
    const QString& text = m_controller->text();
    // The line at the press, without its line break.
    const int lineStart = offset > 0 ? int(text.lastIndexOf(u'\n', offset - 1)) + 1 : 0;
    // Is -1 on the last line, where the end of the text stands in for the break.
    const qsizetype lineEnd = text.indexOf(u'\n', offset);
    int from = offset;
    int to = offset;
    if (m_pressCount == 3) {
        from = lineStart;
        to = lineEnd < 0 ? int(text.size()) : int(lineEnd);
    } else if (m_pressCount == 2) {
        // The word at the press, or the run of spaces or signs there.
        const QString line = text.mid(lineStart, (lineEnd < 0 ? text.size() : lineEnd) - lineStart);
        QTextBoundaryFinder words(QTextBoundaryFinder::Word, line);
        words.setPosition(offset - lineStart);
        // Looks ahead for the word's end, then back from that end for its start. In "foo bar" a
        // press at 5 finds 7 and then 4, selecting "bar". At the end of the line there is nothing
        // ahead, so the end is the press itself and the last word is taken.
        const int end = offset - lineStart < line.size() && words.toNextBoundary() >= 0 ? int(words.position()) : offset - lineStart;
        words.setPosition(end);
        from = lineStart + (end > 0 && words.toPreviousBoundary() >= 0 ? int(words.position()) : 0);
        to = lineStart + end;
    }
    // A drag that follows runs from the start of what was selected, also after a double or triple
    // press.
    m_pressAnchor = from;
    select(from, to);
}

void MarkdownEditorPieces::dragTo(qreal x, qreal y)
{
    if (!m_controller || m_pressAnchor < 0) return;
    select(m_pressAnchor, offsetAt(x, y));
}

// Ends the span and removes the selection from the fields other than keep, whose own selection
// stays.
void MarkdownEditorPieces::clearSpan(int keep)
{
    setSpan(-1, -1);
    EditorPiecesBusy busy(m_busy);
    for (int i = 0; i < count(); ++i) {
        QQuickItem* field = m_pieces[size_t(i)].field;
        if (i != keep && field && field->property("selectionStart").toInt() != field->property("selectionEnd").toInt())
            QMetaObject::invokeMethod(field, "deselect");
    }
}

QString MarkdownEditorPieces::spanText() const
{
    if (!spanning() || !m_controller) return {};
    // The anchor can lie after the caret, so the lower of the two is the start.
    const int from = std::min(m_anchor, m_caret);
    return m_controller->text().mid(from, std::max(m_anchor, m_caret) - from);
}

void MarkdownEditorPieces::replaceSpan(const QString& text)
{
    replaceSpanWith(text, false);
}

void MarkdownEditorPieces::replaceSpanWith(const QString& text, bool typed)
{
    if (!spanning() || !m_controller) return;
    const int from = std::min(m_anchor, m_caret);
    const int to = std::max(m_anchor, m_caret);
    // Copied before the edit, as record needs the text that editText is about to replace.
    const QString removed = m_controller->text().mid(from, to - from);
    setSpan(-1, -1);
    editText(from, to, text);
    // A letter typed over the selection starts a typed run: the letters after it join its step.
    record(from, removed, text, typed);
}

// Handles a key for a selection over several pieces and returns true when the key is used up.
// Select all is taken even without a span, since a field alone would only select its own piece.
bool MarkdownEditorPieces::spanKey(int key, int modifiers, const QString& text)
{
    if (!m_controller) return false;
    const QKeySequence pressed(QKeyCombination(Qt::KeyboardModifiers(modifiers & Qt::KeyboardModifierMask), Qt::Key(key)));
    const auto is = [&pressed](QKeySequence::StandardKey standard) { return QKeySequence::keyBindings(standard).contains(pressed); };
    if (is(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    if (!spanning()) return false;
    if (is(QKeySequence::Copy) || is(QKeySequence::Cut)) {
        if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(spanText());
        if (is(QKeySequence::Cut)) replaceSpan(QString());
        return true;
    }
    if (is(QKeySequence::Paste)) {
        QString pasted = QGuiApplication::clipboard() ? QGuiApplication::clipboard()->text() : QString();
        // Pairs are replaced before single carriage returns; the other way round one line end
        // would become two.
        pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        pasted.replace(u'\r', u'\n');
        replaceSpan(MarkdownEditorFace::bufferText(pasted));
        return true;
    }
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        replaceSpan(QString());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        replaceSpan(QStringLiteral("\n"));
        return true;
    // A modifier pressed alone must not end the span, or holding Shift to extend it would lose it
    // first.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    const bool command = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    // Only printable text or a tab replaces the span. Control characters, delete (0x7f) and text
    // coming with Control or Meta do not.
    if (!command && !text.isEmpty() && (text.at(0) >= u' ' || text.at(0) == u'\t') && text.at(0) != QChar(0x7f)) {
        replaceSpanWith(text, true);
        return true;
    }
    // A move without Shift, or any other key: the selection ends and the field goes on.
    if (!(modifiers & Qt::ShiftModifier)) clearSpan(pieceAt(m_caret));
    return false;
}

// Replaces a buffer range that may reach over several pieces. The pieces touched merge into the
// first one, unless the result is too long and the whole text is cut again. The caller records the
// history.
void MarkdownEditorPieces::editText(int from, int to, const QString& text)
{
    if (!m_controller) return;
    const int first = pieceAt(from);
    const int last = pieceAt(to);
    // What the first piece keeps before from, the new text, and what the last piece keeps after
    // to. With pieces of 5 and 2, replacing 3 to 7 with "x" gives 3 + 1 + 1 = 5.
    const qsizetype joined = (from - startOf(first)) + text.size() + (startOf(last) + m_pieces[size_t(last)].length - to);
    {
        EditorPiecesBusy busy(m_busy);
        m_controller->replace(from, to, text);
        m_revision = m_controller->textRevision();
    }
    const int caret = from + int(text.size());
    if (joined > 2 * kPieceLength) {
        // Too long for one field: the whole text is cut again.
        m_matched = false;
        load(true);
    } else {
        m_pieces[size_t(first)].length = joined;
        if (last > first) {
            // The model's range includes last, while erase stops before its end, hence the + 1
            // there.
            beginRemoveRows({}, first + 1, last);
            for (int i = first + 1; i <= last; ++i) m_pieces[size_t(i)].unfollow();
            m_pieces.erase(m_pieces.begin() + first + 1, m_pieces.begin() + last + 1);
            endRemoveRows();
            Q_EMIT countChanged();
        }
        loadField(m_pieces[size_t(first)], pieceText(first));
    }
    // Looked up again, because a merge or a recut may have moved the caret to another piece. If
    // that piece has no field yet, only the controller learns the caret.
    const int piece = pieceAt(caret);
    QQuickItem* field = fieldAt(piece);
    if (field) {
        EditorPiecesBusy busy(m_busy);
        field->forceActiveFocus();
        field->setProperty("cursorPosition", positionIn(piece, caret));
    }
    m_controller->setSelection(caret, caret);
    if (field) Q_EMIT caretPlaced(field);
}

// Gives -1 for a document that no piece holds, for instance one whose piece was removed.
int MarkdownEditorPieces::indexOf(const QTextDocument* document) const
{
    for (size_t i = 0; i < m_pieces.size(); ++i) {
        if (m_pieces[i].document == document) return int(i);
    }
    return -1;
}

// Sums the lengths before index and one break for each, so pieces of 5 and 2 start at 0 and 6. The
// index is clamped, and count() gives one past the text's end.
int MarkdownEditorPieces::startOf(int index) const
{
    qsizetype start = 0;
    const int last = std::clamp(index, 0, count());
    for (int i = 0; i < last; ++i) start += m_pieces[size_t(i)].length + 1;
    return int(start);
}

qsizetype MarkdownEditorPieces::bufferLength() const
{
    // One break between each two neighbours, so one fewer than there are pieces.
    qsizetype length = qsizetype(m_pieces.size()) - 1;
    for (const Piece& piece : m_pieces) length += piece.length;
    return length;
}

// The place just before a break counts to the piece it ends: with pieces of 5 and 2, offset 5 is
// in piece 0 and 6 in piece 1. An offset past the end gives the last piece.
int MarkdownEditorPieces::pieceAt(int offset) const
{
    qsizetype start = 0;
    for (int i = 0; i < count(); ++i) {
        const qsizetype end = start + m_pieces[size_t(i)].length;
        if (offset <= end) return i;
        start = end + 1;
    }
    return count() - 1;
}

int MarkdownEditorPieces::positionIn(int index, int offset) const
{
    if (index < 0 || index >= count()) return 0;
    // Clamped to the piece, so an offset outside it gives the nearer end.
    return int(std::clamp<qsizetype>(offset - startOf(index), 0, m_pieces[size_t(index)].length));
}

QQuickItem* MarkdownEditorPieces::fieldAt(int index) const
{
    if (index < 0 || index >= count()) return nullptr;
    return m_pieces[size_t(index)].field;
}

// Removes the break before a piece and merges it into the one before. Returns the place in the
// merged field where the two texts meet, for the caret, or -1 when nothing was joined.
int MarkdownEditorPieces::joinBefore(int index)
{
    if (!m_controller || m_busy || index <= 0 || index >= count()) return -1;
    Piece& previous = m_pieces[size_t(index - 1)];
    const qsizetype caret = previous.length;
    // The break is the character just before this piece's start.
    const int breakAt = startOf(index) - 1;
    {
        EditorPiecesBusy busy(m_busy);
        m_controller->replace(breakAt, breakAt + 1, QString());
        m_revision = m_controller->textRevision();
    }
    record(breakAt, QStringLiteral("\n"), QString(), false);
    // The length is raised before loadField, which takes the merged text from the buffer by that
    // length.
    previous.length += m_pieces[size_t(index)].length;
    beginRemoveRows({}, index, index);
    m_pieces[size_t(index)].unfollow();
    m_pieces.erase(m_pieces.begin() + index);
    endRemoveRows();
    Q_EMIT countChanged();
    loadField(m_pieces[size_t(index - 1)], pieceText(index - 1));
    m_controller->setSelection(breakAt, breakAt);
    return int(caret);
}

// Carries a change made in a field over to the buffer and the history. Typing "a" at 10 in a piece
// that starts at 100 replaces 110 to 110 with "a" and makes the piece one longer. Changes made
// here under m_busy are skipped, as the buffer has them already.
void MarkdownEditorPieces::onPieceChange(QTextDocument* document, int position, int removed, int added)
{
    if (m_busy || !m_controller || !m_matched) return;
    const int index = indexOf(document);
    if (index < 0) return;
    Piece& piece = m_pieces[size_t(index)];
    // The document ends in a paragraph separator of its own that the text does not hold; a
    // change can be told to reach over it.
    const int length = document->characterCount() - 1;
    // position and added are clamped to the new document, the removed range to the length the
    // piece had before the change.
    const int from = std::clamp(position, 0, length);
    QString inserted;
    if (added > 0) {
        QTextCursor cursor(document);
        cursor.setPosition(from);
        cursor.setPosition(std::clamp(position + added, from, length), QTextCursor::KeepAnchor);
        inserted = MarkdownEditorFace::bufferText(cursor.selectedText());
    }
    const int start = startOf(index);
    const QString& text = m_controller->text();
    const int bufferFrom = start + from;
    const int bufferTo = start + std::clamp(position + removed, from, int(piece.length));
    // A change of formats alone is told as its text removed and added again.
    if (bufferTo - bufferFrom == inserted.size() && QStringView(text).mid(bufferFrom, bufferTo - bufferFrom) == inserted) {
        m_revision = m_controller->textRevision();
        return;
    }
    EditorPiecesBusy busy(m_busy);
    // Taken before the replace, while the buffer still holds the old text.
    const QString removedText = text.mid(bufferFrom, bufferTo - bufferFrom);
    piece.length = length;
    m_controller->replace(bufferFrom, bufferTo, inserted);
    record(bufferFrom, removedText, inserted, true);
    // A change told over a range the text does not match: the whole text is taken from the
    // fields (each field's text, the breaks between them).
    if (bufferLength() != m_controller->text().size()) {
        QString whole;
        for (size_t i = 0; i < m_pieces.size(); ++i) {
            if (i > 0) whole += u'\n';
            QTextDocument* doc = m_pieces[i].document;
            if (!doc) continue;
            QString raw = doc->toRawText();
            raw.truncate(doc->characterCount() - 1);
            m_pieces[i].length = raw.size();
            whole += MarkdownEditorFace::bufferText(raw);
        }
        // The history takes the difference too, so that undo walks back to the text before.
        const QString had = m_controller->text();
        // Finds what differs by stripping the common start and end: "abcd" against "abXd" leaves
        // "c" for "X". The tail stops at the head, so repeated letters are not counted twice.
        qsizetype head = 0;
        while (head < had.size() && head < whole.size() && had.at(head) == whole.at(head)) ++head;
        qsizetype tail = 0;
        while (tail < had.size() - head && tail < whole.size() - head
               && had.at(had.size() - 1 - tail) == whole.at(whole.size() - 1 - tail))
            ++tail;
        record(int(head), had.mid(head, had.size() - head - tail), whole.mid(head, whole.size() - head - tail), false);
        m_controller->setText(whole);
        // If the lengths still disagree, further changes are ignored until pull loads the fields
        // again.
        if (bufferLength() != m_controller->text().size()) m_matched = false;
    }
    // Stored after the last change to the controller, so that pull does not reload the fields over
    // the user's own typing.
    m_revision = m_controller->textRevision();
}
