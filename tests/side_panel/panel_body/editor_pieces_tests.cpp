#include "panel_fixture.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/window_harness.h"
#include "support/test_main.h"

#include "features/side_panel/panel/artifact_panel_frame.h"
#include "features/side_panel/panel/markdown_editor_face.h"
#include "features/side_panel/panel/markdown_editor_pieces.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

// A long document in the editor is shown in pieces of whole lines, one field each: where the
// text is cut, the keys that leave a piece or remove the break between two, and the buffer's
// one text under edits made in several pieces.
class EditorPiecesTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> m_f;

    MarkdownBuffer* buffer() { return qobject_cast<MarkdownBuffer*>(m_f->panel->content().artifact()); }
    // The document open in the editor of a 600 by 600 panel; false when no field came.
    bool openEditor(KitHarness& kit, const QString& text)
    {
        if (!kit.load(QByteArrayLiteral("ArtifactPanel { objectName: \"panelUnderTest\"; width: 600; height: 600 }"), 600, 600,
                      "import Morvane.SidePanel\n"))
            return false;
        kit.item(QStringLiteral("panelUnderTest"))->setProperty("panel", QVariant::fromValue<QObject*>(m_f->panel.get()));
        m_f->openInline(QStringLiteral("Long.md"), text.toUtf8());
        m_f->frames->pumpFrame();
        kit.item(QStringLiteral("panelUnderTest"))->property("frame").value<ArtifactPanelFrame*>()->setViewMode(ArtifactViewMode::Edit);
        return QTest::qWaitFor([&] { return !kit.items(QStringLiteral("markdownEditor")).isEmpty(); });
    }
    // The pieces' fields in the text's order.
    static QList<QQuickItem*> fields(KitHarness& kit)
    {
        QList<QQuickItem*> out = kit.items(QStringLiteral("markdownEditor"));
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->property("index").toInt() < b->property("index").toInt(); });
        return out;
    }
    // Lines enough for three pieces and a little.
    // The fields' texts joined by the breaks between them: what the editor shows.
    static QString shown(KitHarness& kit)
    {
        QStringList texts;
        for (QQuickItem* field : fields(kit)) texts.append(MarkdownEditorFace::bufferText(field->property("text").toString()));
        return texts.join(u'\n');
    }
    // Every field's share of the selection, joined by the breaks.
    static QString shares(KitHarness& kit)
    {
        QStringList out;
        for (QQuickItem* field : fields(kit)) {
            const QString share = field->property("selectedText").toString();
            if (!share.isEmpty()) out.append(MarkdownEditorFace::bufferText(share));
        }
        return out.join(u'\n');
    }
    // The buffer offset the field's own hit test gives for a point of it (on its last line
    // at the line's top: lower the field gives its end, whatever the x).
    static int offsetOf(QQuickItem* field, int start, QPointF local)
    {
        QRectF last;
        QMetaObject::invokeMethod(field, "positionToRectangle", Q_RETURN_ARG(QRectF, last), Q_ARG(int, field->property("length").toInt()));
        local.setY(std::min(local.y(), last.top() + 1));
        int position = -1;
        QMetaObject::invokeMethod(field, "positionAt", Q_RETURN_ARG(int, position), Q_ARG(qreal, local.x()), Q_ARG(qreal, local.y()));
        return start + position;
    }
    // Scrolls the sheet so that the top of the field is in the middle of the window.
    static bool showTopOf(QQuickItem* field)
    {
        QQuickItem* flick = field->parentItem();
        while (flick && !flick->inherits("QQuickFlickable")) flick = flick->parentItem();
        if (!flick) return false;
        const qreal top = field->mapToScene(QPointF(0, 0)).y();
        flick->setProperty("contentY", flick->property("contentY").toReal() + top - field->window()->height() / 2.0);
        return settleWindow(field->window());
    }
    // How many pixels of the field's part in the window stand out from its most common colour
    // (the sheet): the text it draws.
    static int ink(QQuickItem* field)
    {
        const QImage shot = field->window()->grabWindow();
        const QRect part = field->mapRectToScene(field->boundingRect()).toAlignedRect().intersected(shot.rect());
        QHash<QRgb, int> counts;
        for (int y = part.top(); y <= part.bottom(); y += 2)
            for (int x = part.left(); x <= part.right(); x += 2) ++counts[shot.pixel(x, y)];
        if (counts.isEmpty()) return 0;
        const QColor sheet = QColor::fromRgb(std::max_element(counts.begin(), counts.end()).key());
        int out = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it) {
            const QColor c = QColor::fromRgb(it.key());
            if (std::abs(c.red() - sheet.red()) + std::abs(c.green() - sheet.green()) + std::abs(c.blue() - sheet.blue()) > 120) out += it.value();
        }
        return out;
    }
    static QString longText()
    {
        QString text;
        for (int i = 0; text.size() < 2 * MarkdownEditorPieces::kPieceLength + 300; ++i)
            text += QStringLiteral("Line %1 of the plan, with a few words more.\n").arg(i);
        return text + QStringLiteral("The end.");
    }

private Q_SLOTS:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    void cleanup() { m_f.reset(); }

    void pieceLengths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pieceLength");
        QTest::addColumn<QList<qsizetype>>("expected");
        QTest::newRow("empty: one empty piece") << QString() << 4 << QList<qsizetype>{0};
        QTest::newRow("shorter than a piece") << QStringLiteral("ab\ncd") << 8 << QList<qsizetype>{5};
        QTest::newRow("cut at the first break past the length") << QStringLiteral("aaaa\nbb\ncccc\ndd") << 4 << QList<qsizetype>{4, 7, 2};
        QTest::newRow("a line longer than a piece stays whole") << QStringLiteral("aaaaaaaaaa\nb") << 4 << QList<qsizetype>{10, 1};
        QTest::newRow("a break at the end leaves an empty last piece") << QStringLiteral("aaaa\n") << 4 << QList<qsizetype>{4, 0};
        QTest::newRow("empty lines at a cut") << QStringLiteral("aaaa\n\n\nbbbb\nc") << 4 << QList<qsizetype>{4, 6, 1};
    }
    void pieceLengths()
    {
        QFETCH(QString, text);
        QFETCH(int, pieceLength);
        QFETCH(QList<qsizetype>, expected);
        const QList<qsizetype> lengths = MarkdownEditorPieces::pieceLengths(text, pieceLength);
        QCOMPARE(lengths, expected);
        qsizetype start = 0;
        for (qsizetype length : lengths) {
            start += length;
            if (start < text.size()) QCOMPARE(text.at(start), QLatin1Char('\n'));
            ++start;
        }
        QCOMPARE(start - 1, text.size());
    }

    // Only keys at a piece's edge leave it; a selection never does.
    void crossing_data()
    {
        using C = MarkdownEditorPieces::Crossing;
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("firstLine");
        QTest::addColumn<bool>("lastLine");
        QTest::addColumn<C>("expected");
        // Three pieces; the middle one is 10 long.
        QTest::newRow("backspace at the start joins") << int(Qt::Key_Backspace) << 0 << 1 << 0 << false << true << false << C::JoinPrevious;
        QTest::newRow("backspace over a selection stays") << int(Qt::Key_Backspace) << 0 << 1 << 0 << true << true << false << C::None;
        QTest::newRow("backspace in the first piece stays") << int(Qt::Key_Backspace) << 0 << 0 << 0 << false << true << false << C::None;
        QTest::newRow("delete at the end joins") << int(Qt::Key_Delete) << 0 << 1 << 10 << false << false << true << C::JoinNext;
        QTest::newRow("delete in the last piece stays") << int(Qt::Key_Delete) << 0 << 2 << 10 << false << false << true << C::None;
        QTest::newRow("left at the start") << int(Qt::Key_Left) << 0 << 1 << 0 << false << true << false << C::ToPreviousEnd;
        QTest::newRow("left inside") << int(Qt::Key_Left) << 0 << 1 << 3 << false << true << false << C::None;
        QTest::newRow("right at the end") << int(Qt::Key_Right) << 0 << 1 << 10 << false << false << true << C::ToNextStart;
        QTest::newRow("up on the first line") << int(Qt::Key_Up) << 0 << 1 << 4 << false << true << false << C::ToPreviousLine;
        QTest::newRow("up below it") << int(Qt::Key_Up) << 0 << 1 << 4 << false << false << true << C::None;
        QTest::newRow("down on the last line") << int(Qt::Key_Down) << 0 << 1 << 4 << false << false << true << C::ToNextLine;
        QTest::newRow("shift+down on the last line extends") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 1 << 4 << true << false << true << C::ExtendToNextLine;
        QTest::newRow("shift+down above it stays") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << 1 << 4 << true << true << false << C::None;
        QTest::newRow("shift+left at the start extends") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 1 << 0 << true << true << false << C::ExtendToPreviousEnd;
        QTest::newRow("shift+right inside stays") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 1 << 4 << true << false << false << C::None;
        QTest::newRow("ctrl+shift+end extends") << int(Qt::Key_End) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0 << 4 << false << false << false << C::ExtendToLast;
        QTest::newRow("ctrl+home") << int(Qt::Key_Home) << int(Qt::ControlModifier) << 2 << 4 << false << false << false << C::ToFirst;
        QTest::newRow("ctrl+end") << int(Qt::Key_End) << int(Qt::ControlModifier) << 0 << 4 << false << false << false << C::ToLast;
        QTest::newRow("home alone stays") << int(Qt::Key_Home) << 0 << 2 << 4 << false << false << false << C::None;
    }
    void crossing()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, index);
        QFETCH(int, cursor);
        QFETCH(bool, selection);
        QFETCH(bool, firstLine);
        QFETCH(bool, lastLine);
        QFETCH(MarkdownEditorPieces::Crossing, expected);
        QCOMPARE(MarkdownEditorPieces::crossing(key, modifiers, index, 3, cursor, 10, selection, firstLine, lastLine), expected);
        // The view asks only about the keys that may cross.
        QVERIFY(MarkdownEditorPieces::mayCross(key));
    }

    // Typed letters are never asked about; the platform's undo and redo keys are told apart.
    void keysAskedAbout()
    {
        using S = MarkdownEditorPieces::HistoryStep;
        QVERIFY(!MarkdownEditorPieces::mayCross(Qt::Key_A));
        QVERIFY(!MarkdownEditorPieces::mayCross(Qt::Key_Return));
        QCOMPARE(MarkdownEditorPieces::historyStep(Qt::Key_Z, Qt::ControlModifier), S::UndoStep);
        QCOMPARE(MarkdownEditorPieces::historyStep(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier), S::RedoStep);
        QCOMPARE(MarkdownEditorPieces::historyStep(Qt::Key_Z, Qt::NoModifier), S::NoStep);
        QVERIFY(MarkdownEditorPieces::mayCross(Qt::Key_Z));
    }

    // Typing in several pieces, moving between them by the keys and joining two: the buffer
    // holds exactly the text typed (what a save writes), the fields show it piece by piece,
    // and the caret the buffer knows is where the typing goes.
    void editsAcrossPieces()
    {
        const QString text = longText();
        const QList<qsizetype> lengths = MarkdownEditorPieces::pieceLengths(text);
        QCOMPARE(lengths.size(), 3);
        KitHarness kit(m_f->env->services());
        QVERIFY2(openEditor(kit, text), qPrintable(kit.errors()));
        QList<QQuickItem*> pieces = fields(kit);
        QCOMPARE(pieces.size(), 3);
        QCOMPARE(MarkdownEditorFace::bufferText(pieces[0]->property("text").toString()), text.left(lengths[0]));
        QCOMPARE(MarkdownEditorFace::bufferText(pieces[2]->property("text").toString()), text.right(lengths[2]));
        QQuickWindow* window = pieces[0]->window();
        QVERIFY(settleWindow(window));
        const int second = int(lengths[0]) + 1;
        QString expected = text;
        // The editor made the text its own as it opened: the first keystroke changes it in
        // place rather than copying the whole document, and leaves the original text alone.
        const QString& edited = buffer()->textController()->text();
        QVERIFY(edited.isDetached());
        const QChar* const editedAt = edited.constData();

        // Typed at the start of the second piece.
        pieces[1]->forceActiveFocus();
        QTRY_VERIFY(pieces[1]->hasActiveFocus());
        pieces[1]->setProperty("cursorPosition", 0);
        QTest::keyClick(window, 'X');
        expected.insert(second, u'X');
        QCOMPARE(buffer()->rawMarkdown(), expected);
        QCOMPARE(edited.constData(), editedAt);
        QCOMPARE(buffer()->originalText(), text);
        QCOMPARE(buffer()->textController()->selectionEnd(), second + 1);

        // Left twice: into the first piece, before the break, and typed there.
        QTest::keyClick(window, Qt::Key_Left);
        QTest::keyClick(window, Qt::Key_Left);
        QTRY_VERIFY(pieces[0]->hasActiveFocus());
        QCOMPARE(buffer()->textController()->selectionEnd(), second - 1);
        QTest::keyClick(window, 'Y');
        expected.insert(second - 1, u'Y');
        QCOMPARE(buffer()->rawMarkdown(), expected);

        // Right to the second piece's start, and Backspace removes the break: one field less.
        QTest::keyClick(window, Qt::Key_Right);
        QTRY_VERIFY(pieces[1]->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_Backspace);
        expected.remove(second, 1);
        QCOMPARE(buffer()->rawMarkdown(), expected);
        QTRY_COMPARE(fields(kit).size(), 2);
        pieces = fields(kit);
        QTRY_VERIFY(pieces[0]->hasActiveFocus());
        QTest::keyClick(window, 'Z');
        expected.insert(second, u'Z');
        QCOMPARE(buffer()->rawMarkdown(), expected);
        QCOMPARE(MarkdownEditorFace::bufferText(pieces[0]->property("text").toString()), expected.left(pieces[0]->property("length").toInt()));

        // Ctrl+End goes to the end of the last piece.
        QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(pieces[1]->hasActiveFocus());
        QCOMPARE(buffer()->textController()->selectionEnd(), int(expected.size()));
        QTest::keyClick(window, '!');
        expected += u'!';
        QCOMPARE(buffer()->rawMarkdown(), expected);
        // Undo in the piece takes its last edit back.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        expected.chop(1);
        QCOMPARE(buffer()->rawMarkdown(), expected);

        // Down on a piece's last line goes to the first line of the next, Up back; Ctrl+Home
        // to the very start.
        const int joinedLength = pieces[0]->property("length").toInt();
        pieces[0]->forceActiveFocus();
        pieces[0]->setProperty("cursorPosition", joinedLength - 2);
        QTest::keyClick(window, Qt::Key_Down);
        QTRY_VERIFY(pieces[1]->hasActiveFocus());
        const int caret = buffer()->textController()->selectionEnd();
        QVERIFY2(caret > joinedLength && caret < joinedLength + 50, qPrintable(QString::number(caret)));
        QTest::keyClick(window, Qt::Key_Up);
        QTRY_VERIFY(pieces[0]->hasActiveFocus());
        const int back = buffer()->textController()->selectionEnd();
        QVERIFY2(back <= joinedLength && back > joinedLength - 50, qPrintable(QString::number(back)));
        QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(buffer()->textController()->selectionEnd(), 0);

        // Delete at a piece's end removes the break after it.
        pieces[0]->setProperty("cursorPosition", joinedLength);
        QTest::keyClick(window, Qt::Key_Delete);
        expected.remove(joinedLength, 1);
        QCOMPARE(buffer()->rawMarkdown(), expected);
        QTRY_COMPARE(fields(kit).size(), 1);
        QCOMPARE(buffer()->textController()->selectionEnd(), joinedLength);
        QCOMPARE(QString::fromUtf8(buffer()->serialize()), expected);
        QVERIFY(buffer()->isDirty());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // Undo and redo go through the edits of all pieces in the order they were made, wherever
    // the caret is: undone to the last step the buffer is clean again.
    void undoAcrossPieces()
    {
        const QString text = longText();
        const int second = int(MarkdownEditorPieces::pieceLengths(text).constFirst()) + 1;
        KitHarness kit(m_f->env->services());
        QVERIFY2(openEditor(kit, text), qPrintable(kit.errors()));
        const QList<QQuickItem*> pieces = fields(kit);
        QQuickWindow* window = pieces[0]->window();
        QVERIFY(settleWindow(window));
        pieces[1]->forceActiveFocus();
        QTRY_VERIFY(pieces[1]->hasActiveFocus());
        pieces[1]->setProperty("cursorPosition", 0);
        QTest::keyClick(window, 'a');
        pieces[0]->forceActiveFocus();
        QTRY_VERIFY(pieces[0]->hasActiveFocus());
        pieces[0]->setProperty("cursorPosition", 0);
        QTest::keyClick(window, 'b');
        QCOMPARE(buffer()->rawMarkdown(), QStringLiteral("b") + text.left(second) + QStringLiteral("a") + text.mid(second));

        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(buffer()->rawMarkdown(), text.left(second) + QStringLiteral("a") + text.mid(second));
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(buffer()->rawMarkdown(), text);
        QVERIFY(!buffer()->isDirty());
        QVERIFY(pieces[1]->hasActiveFocus());
        // Nothing left to undo.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(buffer()->rawMarkdown(), text);

        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(buffer()->rawMarkdown(), text.left(second) + QStringLiteral("a") + text.mid(second));
        QVERIFY(buffer()->isDirty());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // A selection made over the pieces' edges (Select All, shifted moves) holds exactly the
    // text between its ends, and a copy, cut, Backspace, typed letter or paste acts on all of it
    // as one edit: the buffer holds the text with the selection replaced, one undo brings the
    // text back (clean again), a redo makes the edit again.
    void selectionOverPieces_data()
    {
        QTest::addColumn<int>("startPiece");
        QTest::addColumn<int>("startFromEnd");  // the caret's distance from its field's end
        QTest::addColumn<int>("key");           // 0: Select All
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("presses");
        QTest::addColumn<int>("from");  // the selection, from the start of the start piece
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("edit");  // copy, cut, backspace, delete, type, paste
        const QList<qsizetype> lengths = MarkdownEditorPieces::pieceLengths(longText());
        const int first = int(lengths[0]);
        const int middle = int(lengths[1]);
        const int whole = int(longText().size());
        const int shift = int(Qt::ShiftModifier);
        const int both = int(Qt::ShiftModifier | Qt::ControlModifier);
        QTest::newRow("select all, copy") << 0 << 5 << 0 << 0 << 1 << 0 << whole << QStringLiteral("copy");
        QTest::newRow("select all, type") << 1 << 5 << 0 << 0 << 1 << 0 << whole << QStringLiteral("type");
        QTest::newRow("select all, paste") << 2 << 0 << 0 << 0 << 1 << 0 << whole << QStringLiteral("paste");
        QTest::newRow("shift+right over an edge, cut") << 0 << 3 << int(Qt::Key_Right) << shift << 6 << first - 3 << first + 3 << QStringLiteral("cut");
        QTest::newRow("shift+right over an edge, copy") << 0 << 3 << int(Qt::Key_Right) << shift << 6 << first - 3 << first + 3 << QStringLiteral("copy");
        QTest::newRow("shift+right over an edge and back") << 0 << 3 << int(Qt::Key_Right) << shift << 6 << first - 3 << first + 3 << QStringLiteral("back");
        QTest::newRow("shift+left over an edge, backspace") << 1 << middle - 2 << int(Qt::Key_Left) << shift << 5 << first - 2 << first + 3 << QStringLiteral("backspace");
        QTest::newRow("shift+down over an edge, delete") << 0 << 2 << int(Qt::Key_Down) << shift << 1 << first - 2 << -1 << QStringLiteral("delete");
        QTest::newRow("ctrl+shift+end over two edges, type") << 0 << 4 << int(Qt::Key_End) << both << 1 << first - 4 << whole << QStringLiteral("type");
        QTest::newRow("ctrl+shift+home, paste") << 2 << 1 << int(Qt::Key_Home) << both << 1 << 0 << whole - 1 << QStringLiteral("paste");
        QTest::newRow("shift+up over an edge, cut") << 1 << middle - 3 << int(Qt::Key_Up) << shift << 1 << -1 << first + 4 << QStringLiteral("cut");
    }
    void selectionOverPieces()
    {
        QFETCH(int, startPiece);
        QFETCH(int, startFromEnd);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, presses);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, edit);
        const QString text = longText();
        KitHarness kit(m_f->env->services());
        QVERIFY2(openEditor(kit, text), qPrintable(kit.errors()));
        const QList<QQuickItem*> pieces = fields(kit);
        QCOMPARE(pieces.size(), 3);
        QQuickWindow* window = pieces[0]->window();
        QVERIFY(settleWindow(window));
        QQuickItem* start = pieces[startPiece];
        start->forceActiveFocus();
        QTRY_VERIFY(start->hasActiveFocus());
        const int startAt = start->property("length").toInt() - startFromEnd;
        start->setProperty("cursorPosition", startAt);
        const QList<qsizetype> lengths = MarkdownEditorPieces::pieceLengths(text);
        int startOffset = startAt;
        for (int i = 0; i < startPiece; ++i) startOffset += int(lengths[i]) + 1;
        for (int i = 0; i < presses; ++i) {
            if (key == 0) QTest::keySequence(window, QKeySequence::SelectAll);
            else QTest::keyClick(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        // A vertical move lands at the same x a line away: the ends it found are the buffer's.
        const int caret = buffer()->textController()->selectionEnd();
        if (to < 0) to = caret;
        if (from < 0) from = caret;
        QVERIFY2(from < to, qPrintable(QStringLiteral("%1 %2").arg(from).arg(to)));
        if (key != 0) QVERIFY(from == startOffset || to == startOffset);
        QVERIFY(to - from > 1);
        // Every field shows its share of the selection.
        const QString selected = text.mid(from, to - from);
        QStringList shares;
        for (QQuickItem* field : fields(kit)) {
            const QString share = field->property("selectedText").toString();
            if (!share.isEmpty()) shares.append(MarkdownEditorFace::bufferText(share));
        }
        QCOMPARE(shares.join(u'\n'), selected);

        QString expected = text;
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted\nlines"));
        if (edit == QLatin1String("copy")) {
            QTest::keySequence(window, QKeySequence::Copy);
            QCOMPARE(QGuiApplication::clipboard()->text(), selected);
            QCOMPARE(buffer()->rawMarkdown(), text);
            return;
        }
        if (edit == QLatin1String("back")) {
            // Shifted back over the edge: the selection is the start piece's own again.
            for (int i = 0; i < presses; ++i) QTest::keyClick(window, Qt::Key_Left, Qt::ShiftModifier);
            QTRY_VERIFY(start->hasActiveFocus());
            for (QQuickItem* field : fields(kit))
                QVERIFY(field == start || field->property("selectedText").toString().isEmpty());
            QCOMPARE(start->property("selectedText").toString(), QString());
            QCOMPARE(buffer()->textController()->selectionEnd(), startOffset);
            QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier);
            QCOMPARE(start->property("selectedText").toString(), text.mid(startOffset, 1));
            QCOMPARE(buffer()->rawMarkdown(), text);
            return;
        }
        if (edit == QLatin1String("cut")) {
            QTest::keySequence(window, QKeySequence::Cut);
            QCOMPARE(QGuiApplication::clipboard()->text(), selected);
            expected.remove(from, to - from);
        } else if (edit == QLatin1String("backspace") || edit == QLatin1String("delete")) {
            QTest::keyClick(window, edit == QLatin1String("delete") ? Qt::Key_Delete : Qt::Key_Backspace);
            expected.remove(from, to - from);
        } else if (edit == QLatin1String("type")) {
            QTest::keyClick(window, 'q');
            expected.replace(from, to - from, QStringLiteral("q"));
        } else {
            QTest::keySequence(window, QKeySequence::Paste);
            expected.replace(from, to - from, QStringLiteral("pasted\nlines"));
        }
        QCOMPARE(buffer()->rawMarkdown(), expected);
        QCOMPARE(QString::fromUtf8(buffer()->serialize()), expected);
        QVERIFY(buffer()->isDirty());
        // The fields show the new text, piece by piece, and typing goes on after the edit.
        QString shownText;
        for (QQuickItem* field : fields(kit)) {
            if (!shownText.isEmpty() || field != fields(kit).constFirst()) shownText += u'\n';
            shownText += MarkdownEditorFace::bufferText(field->property("text").toString());
        }
        QCOMPARE(shownText, expected);
        QCOMPARE(buffer()->textController()->selectionEnd(), int(expected.size() - (text.size() - to)));

        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(buffer()->rawMarkdown(), text);
        QVERIFY(!buffer()->isDirty());
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(buffer()->rawMarkdown(), expected);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The piece under a height, given each piece's bottom: a height on a bottom is the next
    // piece's; above the first and below the last the nearest piece.
    void pieceAtY_data()
    {
        QTest::addColumn<QList<qreal>>("bottoms");
        QTest::addColumn<qreal>("y");
        QTest::addColumn<int>("expected");
        const QList<qreal> three{100, 250, 400};
        QTest::newRow("above the first") << three << qreal(-30) << 0;
        QTest::newRow("in the first") << three << qreal(99.5) << 0;
        QTest::newRow("on the first's bottom") << three << qreal(100) << 1;
        QTest::newRow("in the middle") << three << qreal(180) << 1;
        QTest::newRow("in the last") << three << qreal(399) << 2;
        QTest::newRow("below the last") << three << qreal(900) << 2;
        QTest::newRow("one piece") << QList<qreal>{50} << qreal(70) << 0;
        QTest::newRow("no piece") << QList<qreal>{} << qreal(10) << 0;
    }
    void pieceAtY()
    {
        QFETCH(QList<qreal>, bottoms);
        QFETCH(qreal, y);
        QFETCH(int, expected);
        QCOMPARE(MarkdownEditorPieces::pieceAtY(bottoms, y), expected);
    }

    // The mouse over a text in pieces: a drag that leaves one field for another, or a
    // Shift+click in another piece, selects the text between the two points, shown as each
    // field's share; a second press in a row selects the word there, a third the line. A copy
    // takes exactly the selected text, a typed letter replaces it, and one undo brings it back.
    void mouseSelection_data()
    {
        QTest::addColumn<QString>("gesture");  // drag, shift (click, then Shift+click), double, triple
        QTest::addColumn<int>("pressPiece");
        QTest::addColumn<QPointF>("pressAt");  // in the field; a height below 0 from its bottom
        QTest::addColumn<int>("releasePiece");
        QTest::addColumn<QPointF>("releaseAt");
        QTest::newRow("drag down over an edge") << QStringLiteral("drag") << 0 << QPointF(40, -10) << 1 << QPointF(90, 12);
        QTest::newRow("drag up over an edge") << QStringLiteral("drag") << 1 << QPointF(90, 40) << 0 << QPointF(40, -40);
        QTest::newRow("drag within a piece") << QStringLiteral("drag") << 1 << QPointF(10, 12) << 1 << QPointF(200, 40);
        QTest::newRow("shift+click in the next piece") << QStringLiteral("shift") << 0 << QPointF(40, -40) << 1 << QPointF(120, 40);
        QTest::newRow("shift+click in the piece before") << QStringLiteral("shift") << 1 << QPointF(120, 40) << 0 << QPointF(40, -10);
        QTest::newRow("double click: the word") << QStringLiteral("double") << 1 << QPointF(30, 40) << 1 << QPointF(30, 40);
        QTest::newRow("triple click: the line") << QStringLiteral("triple") << 1 << QPointF(30, 40) << 1 << QPointF(30, 40);
    }
    void mouseSelection()
    {
        QFETCH(QString, gesture);
        QFETCH(int, pressPiece);
        QFETCH(QPointF, pressAt);
        QFETCH(int, releasePiece);
        QFETCH(QPointF, releaseAt);
        const QString text = longText();
        KitHarness kit(m_f->env->services());
        QVERIFY2(openEditor(kit, text), qPrintable(kit.errors()));
        const QList<QQuickItem*> pieces = fields(kit);
        QCOMPARE(pieces.size(), 3);
        QQuickWindow* window = pieces[0]->window();
        QVERIFY(settleWindow(window));
        QVERIFY(showTopOf(pieces[1]));
        const int second = int(MarkdownEditorPieces::pieceLengths(text).constFirst()) + 1;
        const auto local = [&](int piece, QPointF at) {
            return at.y() < 0 ? QPointF(at.x(), pieces[piece]->height() + at.y()) : at;
        };
        const auto scene = [&](int piece, QPointF at) { return pieces[piece]->mapToScene(local(piece, at)).toPoint(); };
        const int pressed = offsetOf(pieces[pressPiece], pressPiece == 0 ? 0 : second, local(pressPiece, pressAt));
        const int released = offsetOf(pieces[releasePiece], releasePiece == 0 ? 0 : second, local(releasePiece, releaseAt));
        int from = std::min(pressed, released);
        int to = std::max(pressed, released);
        if (gesture == QLatin1String("drag")) {
            QTest::mousePress(window, Qt::LeftButton, {}, scene(pressPiece, pressAt));
            QTest::mouseMove(window, (scene(pressPiece, pressAt) + scene(releasePiece, releaseAt)) / 2);
            QTest::mouseMove(window, scene(releasePiece, releaseAt));
            QTest::mouseRelease(window, Qt::LeftButton, {}, scene(releasePiece, releaseAt));
        } else if (gesture == QLatin1String("shift")) {
            QTest::mouseClick(window, Qt::LeftButton, {}, scene(pressPiece, pressAt));
            QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, scene(releasePiece, releaseAt));
        } else {
            const int clicks = gesture == QLatin1String("double") ? 2 : 3;
            for (int i = 0; i < clicks; ++i) QTest::mouseClick(window, Qt::LeftButton, {}, scene(pressPiece, pressAt));
            const auto sameKind = [&](int at) {
                return clicks == 3 ? text.at(at) != u'\n' : text.at(at).isLetterOrNumber() == text.at(pressed).isLetterOrNumber() && text.at(at) != u'\n';
            };
            QVERIFY(text.at(pressed).isLetterOrNumber());
            while (from > 0 && sameKind(from - 1)) --from;
            while (to < text.size() && sameKind(to)) ++to;
        }
        const QString selected = text.mid(from, to - from);
        QVERIFY2(selected.size() > 1, qPrintable(selected));
        QCOMPARE(shares(kit), selected);
        QCOMPARE(buffer()->textController()->selectionEnd(), gesture == QLatin1String("drag") || gesture == QLatin1String("shift") ? released : to);

        QGuiApplication::clipboard()->clear();
        QTest::keySequence(window, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), selected);
        QTest::keyClick(window, 'q');
        QString expected = text;
        expected.replace(from, to - from, QStringLiteral("q"));
        QCOMPARE(buffer()->rawMarkdown(), expected);
        QCOMPARE(shown(kit), expected);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(buffer()->rawMarkdown(), text);
        QCOMPARE(shown(kit), text);
        QVERIFY(!buffer()->isDirty());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The history of a text in pieces outlives the fields: letters typed in a piece, then an
    // edit over the pieces' edges that loads or joins fields again (or cuts the whole text
    // anew), are undone step by step back to the text as it was opened, shown so in the
    // fields, and redone to the text after both.
    void historyOutlivesTheFields_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("typed over a selection over an edge") << QStringLiteral("type");
        QTest::newRow("cut over an edge") << QStringLiteral("cut");
        QTest::newRow("backspace joins two pieces") << QStringLiteral("join");
        QTest::newRow("delete joins two pieces") << QStringLiteral("delete");
        QTest::newRow("a long paste cuts the text again") << QStringLiteral("paste");
        QTest::newRow("select all, typed over") << QStringLiteral("all");
    }
    void historyOutlivesTheFields()
    {
        QFETCH(QString, edit);
        const QString text = longText();
        const QList<qsizetype> lengths = MarkdownEditorPieces::pieceLengths(text);
        const int first = int(lengths[0]);
        KitHarness kit(m_f->env->services());
        QVERIFY2(openEditor(kit, text), qPrintable(kit.errors()));
        QList<QQuickItem*> pieces = fields(kit);
        QQuickWindow* window = pieces[0]->window();
        QVERIFY(settleWindow(window));
        // Two letters typed in the second piece: one step.
        pieces[1]->forceActiveFocus();
        QTRY_VERIFY(pieces[1]->hasActiveFocus());
        pieces[1]->setProperty("cursorPosition", 5);
        QTest::keyClick(window, 'x');
        QTest::keyClick(window, 'y');
        QString typed = text;
        typed.insert(first + 1 + 5, QStringLiteral("xy"));
        QCOMPARE(buffer()->rawMarkdown(), typed);

        QString after = typed;
        const QString pasted = QString(3 * MarkdownEditorPieces::kPieceLength, u'p') + QStringLiteral("\nend");
        if (edit == QLatin1String("join") || edit == QLatin1String("delete")) {
            const bool back = edit == QLatin1String("join");
            pieces[back ? 1 : 0]->forceActiveFocus();
            QTRY_VERIFY(pieces[back ? 1 : 0]->hasActiveFocus());
            pieces[back ? 1 : 0]->setProperty("cursorPosition", back ? 0 : first);
            QTest::keyClick(window, back ? Qt::Key_Backspace : Qt::Key_Delete);
            after.remove(first, 1);
        } else if (edit == QLatin1String("all")) {
            QTest::keySequence(window, QKeySequence::SelectAll);
            QTest::keyClick(window, 'q');
            after = QStringLiteral("q");
        } else {
            // Three letters either side of the first edge.
            pieces[0]->forceActiveFocus();
            QTRY_VERIFY(pieces[0]->hasActiveFocus());
            pieces[0]->setProperty("cursorPosition", first - 3);
            for (int i = 0; i < 7; ++i) QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier);
            QGuiApplication::clipboard()->setText(pasted);
            if (edit == QLatin1String("type")) QTest::keyClick(window, 'q');
            else if (edit == QLatin1String("cut")) QTest::keySequence(window, QKeySequence::Cut);
            else QTest::keySequence(window, QKeySequence::Paste);
            after.replace(first - 3, 7, edit == QLatin1String("type") ? QStringLiteral("q") : edit == QLatin1String("cut") ? QString() : pasted);
        }
        QCOMPARE(buffer()->rawMarkdown(), after);
        QCOMPARE(shown(kit), after);

        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(buffer()->rawMarkdown(), typed);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(buffer()->rawMarkdown(), text);
        QCOMPARE(shown(kit), text);
        QVERIFY(!buffer()->isDirty());
        // Nothing older: the text stays.
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(buffer()->rawMarkdown(), text);

        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(buffer()->rawMarkdown(), typed);
        QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(buffer()->rawMarkdown(), after);
        QCOMPARE(shown(kit), after);
        // The caret after the text the step put back.
        const bool join = edit == QLatin1String("join") || edit == QLatin1String("delete");
        QCOMPARE(buffer()->textController()->selectionEnd(), edit == QLatin1String("all") ? 1 : int(after.size() - (typed.size() - (first + (join ? 1 : 4)))));
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // Only the fields within a view's height of what the view shows are drawn; the others keep
    // their place and height on the page, and a key that takes the caret to one of them (Ctrl+Home,
    // Ctrl+End) brings it in, focused, with the view following the caret.
    void farFieldsLeftOutOfTheFrame()
    {
        KitHarness kit(m_f->env->services());
        QVERIFY2(openEditor(kit, longText()), qPrintable(kit.errors()));
        const QList<QQuickItem*> pieces = fields(kit);
        QCOMPARE(pieces.size(), 3);
        QQuickWindow* window = pieces[0]->window();
        QVERIFY(settleWindow(window));
        const auto drawn = [&] {
            QList<bool> out;
            for (QQuickItem* field : pieces) out.append(field->isVisible());
            return out;
        };
        QCOMPARE(drawn(), (QList<bool>{true, false, false}));
        // Each field's place holds its height, drawn or not: the pieces lie end to end.
        for (int i = 1; i < 3; ++i) {
            const QPointF top = pieces[i]->mapToItem(pieces[0], QPointF(0, 0));
            QCOMPARE(top.y(), pieces[i - 1]->mapToItem(pieces[0], QPointF(0, pieces[i - 1]->height())).y());
        }
        QVERIFY(pieces[1]->height() > 3 * window->height());
        pieces[0]->forceActiveFocus();
        QTRY_VERIFY(pieces[0]->hasActiveFocus());
        QTest::keyClick(window, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(pieces[2]->hasActiveFocus());
        // The last piece is short: the view at the end shows the one before too.
        QTRY_COMPARE(drawn(), (QList<bool>{false, true, true}));
        // Left out of the frame before, the field draws its text when it comes in.
        QTRY_VERIFY(ink(pieces[2]) > 200);
        const QPointF caret = pieces[2]->mapToScene(pieces[2]->property("cursorRectangle").toRectF().center());
        QVERIFY2(caret.y() > 0 && caret.y() < window->height(), qPrintable(QString::number(caret.y())));
        QTest::keyClick(window, Qt::Key_Home, Qt::ControlModifier);
        QTRY_VERIFY(pieces[0]->hasActiveFocus());
        QTRY_COMPARE(drawn(), (QList<bool>{true, false, false}));
        QTRY_VERIFY(ink(pieces[0]) > 200);
        QTest::keyClick(window, 'w');
        QCOMPARE(buffer()->rawMarkdown(), QStringLiteral("w") + longText());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // The history of a text in pieces takes steps as a field's own does: a typed run is one
    // step, a line break ends it, a run of Backspace or of Delete is one, a letter typed away
    // from the run starts another; letters typed over a selection over pieces join its step.
    void historySteps_data()
    {
        QTest::addColumn<int>("piece");
        QTest::addColumn<int>("fromEnd");  // the caret's distance from its field's end
        QTest::addColumn<QString>("keys");  // "|" Enter, "<" Backspace, ">" Delete, "L" Left, "S" Shift+Right
        QTest::addColumn<int>("steps");
        QTest::newRow("a typed run") << 1 << 20 << QStringLiteral("abc") << 1;
        QTest::newRow("a line break ends the run") << 1 << 20 << QStringLiteral("ab|cd") << 3;
        QTest::newRow("a run of backspace") << 1 << 20 << QStringLiteral("<<<") << 1;
        QTest::newRow("a run of delete") << 1 << 20 << QStringLiteral(">>>") << 1;
        QTest::newRow("typed, then removed past it") << 1 << 20 << QStringLiteral("ab<<<") << 2;
        QTest::newRow("typed away from the run") << 1 << 20 << QStringLiteral("abLLc") << 2;
        QTest::newRow("typed over pieces, then on") << 0 << 3 << QStringLiteral("SSSSSSxyz") << 1;
    }
    void historySteps()
    {
        QFETCH(int, piece);
        QFETCH(int, fromEnd);
        QFETCH(QString, keys);
        QFETCH(int, steps);
        const QString text = longText();
        KitHarness kit(m_f->env->services());
        QVERIFY2(openEditor(kit, text), qPrintable(kit.errors()));
        QList<QQuickItem*> pieces = fields(kit);
        QQuickWindow* window = pieces[0]->window();
        QVERIFY(settleWindow(window));
        pieces[piece]->forceActiveFocus();
        QTRY_VERIFY(pieces[piece]->hasActiveFocus());
        pieces[piece]->setProperty("cursorPosition", pieces[piece]->property("length").toInt() - fromEnd);
        for (QChar key : keys) {
            switch (key.unicode()) {
            case '|': QTest::keyClick(window, Qt::Key_Return); break;
            case '<': QTest::keyClick(window, Qt::Key_Backspace); break;
            case '>': QTest::keyClick(window, Qt::Key_Delete); break;
            case 'L': QTest::keyClick(window, Qt::Key_Left); break;
            case 'S': QTest::keyClick(window, Qt::Key_Right, Qt::ShiftModifier); break;
            default: QTest::keyClick(window, key.toLatin1());
            }
        }
        const QString edited = buffer()->rawMarkdown();
        QVERIFY(edited != text);
        for (int i = 0; i < steps; ++i) {
            QVERIFY2(buffer()->rawMarkdown() != text, qPrintable(QStringLiteral("back at the text after %1 steps").arg(i)));
            QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(buffer()->rawMarkdown(), text);
        QCOMPARE(shown(kit), text);
        for (int i = 0; i < steps; ++i) QTest::keyClick(window, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(buffer()->rawMarkdown(), edited);
        QCOMPARE(shown(kit), edited);
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }

    // A text set elsewhere is cut again, the caret put by the buffer (the chapter rail) lands
    // in the piece that holds it, and text typed back to the clean text makes the buffer clean.
    void outsideChangesAndTheCaret()
    {
        const QString text = longText();
        KitHarness kit(m_f->env->services());
        QVERIFY2(openEditor(kit, QStringLiteral("short")), qPrintable(kit.errors()));
        QCOMPARE(fields(kit).size(), 1);
        buffer()->textController()->setText(text);
        QTRY_COMPARE(fields(kit).size(), 3);
        // A text set elsewhere comes shared: cut again, it is the editor's own.
        QVERIFY(buffer()->textController()->text().isDetached());
        const QList<QQuickItem*> pieces = fields(kit);
        const QList<qsizetype> lengths = MarkdownEditorPieces::pieceLengths(text);
        const int inLast = int(lengths[0] + lengths[1]) + 2 + 7;
        buffer()->textController()->setSelection(inLast, inLast);
        QCOMPARE(pieces[2]->property("cursorPosition").toInt(), 7);

        buffer()->setOriginalText(text);
        QVERIFY(settleWindow(pieces[2]->window()));
        pieces[2]->forceActiveFocus();
        QTRY_VERIFY(pieces[2]->hasActiveFocus());
        pieces[2]->setProperty("cursorPosition", 7);
        QTest::keyClick(pieces[2]->window(), 'q');
        QVERIFY(buffer()->rawMarkdown() != text);
        QTest::keyClick(pieces[2]->window(), Qt::Key_Backspace);
        QCOMPARE(buffer()->rawMarkdown(), text);
        QVERIFY(!buffer()->isDirty());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }
};

MORVANE_TEST(EditorPiecesTest)
#include "editor_pieces_tests.moc"
