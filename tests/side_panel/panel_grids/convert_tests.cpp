/*
 * Checks the action that turns a document into an illustration, a narration or a slide deck by
 * sending a chat message. ConvertRig joins a buffer, a composer session with a chat attached and
 * the action, and replaces the real send with a coroutine that records the message and returns a
 * preset answer. Tests either open the sheet, choose a target and a scope and call create(), or
 * call submit() directly. They then read the recorded messages and the toasts, which report
 * success or refusal.
 */
#include "support/fake_frame_scheduler.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/side_panel/grids/convert_action.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "state/floating_composer_session.h"

#include <QTest>

#include <memory>

using Target = ConvertSheetModel::ConvertTarget;

namespace {

// What reached the chat.
struct Sent {
    // Compared only by address, to show that the message went to the attached chat.
    QObject* chat = nullptr;
    QString text;
    QString artifactId;
    QString fingerprint;
};

// A convert action over a markdown document from "conv-1", with a chat bound to the composer
// that records what it is asked to send and answers `accepts`.
struct ConvertRig {
    // Starts with everything the action needs to be enabled, so a test takes away just the part it
    // is about. The send callback captures this, so the rig has to stay where it was built.
    explicit ConvertRig(const QString& text = QStringLiteral("# Book\n## Dawn\n…\n## Dusk\n…"))
        : buffer(MarkdownBuffer::fromBytes(text.toUtf8()))
        , session(std::make_shared<FakeFrameScheduler>())
        , action(env.services().toasts(), &session, [this](QObject* to, QString message, QString id, QString fingerprint) -> QCoro::Task<bool> {
            // Recorded before the answer is given, so a refused message can be inspected too.
            sent.append({to, message, id, fingerprint});
            co_return accepts;
        })
    {
        // Toasts are kept only while a window's layer shows them (the environment starts with none).
        env.services().toasts().attachLayer();
        session.attach(&chat, QStringLiteral("conv-1"), nullptr);
        action.setBufferObject(buffer.get());
        action.setBackendArtifactId(QStringLiteral("doc-7"));
        action.setConversationId(QStringLiteral("conv-1"));
    }
    // Members are built in this order and destroyed in reverse. The environment comes first
    // because the action's constructor already asks it for the toasts.
    TestEnv env;
    std::unique_ptr<MarkdownBuffer> buffer;
    QObject chat;
    FloatingComposerSession session;
    QList<Sent> sent;
    // Read when a message is sent, not when the rig is built, so a test can change it afterwards.
    bool accepts = true;
    // Last, so that it is destroyed first, while the buffer, session and environment it was given
    // still exist.
    ConvertHeaderAction action;
};

} // namespace

class ConvertTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void instructions_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("text");
        QTest::newRow("illustration") << int(Target::illustration) << QString() << "Create an illustration for this document.";
        QTest::newRow("narration") << int(Target::narration) << QString() << "Narrate this document as audio.";
        QTest::newRow("slides") << int(Target::slides) << QString() << "Turn this document into a slide deck.";
        QTest::newRow("illustration of a chapter") << int(Target::illustration) << "Dawn"
                                                   << "Create an illustration for the chapter \"Dawn\" of this document.";
        QTest::newRow("narration of a chapter") << int(Target::narration) << "Dawn"
                                                << "Narrate the chapter \"Dawn\" of this document as audio.";
        QTest::newRow("slides of a chapter") << int(Target::slides) << "Dawn"
                                             << "Turn the chapter \"Dawn\" of this document into a slide deck.";
    }
    void instructions()
    {
        QFETCH(int, target);
        QFETCH(QString, chapter);
        QFETCH(QString, text);
        // An empty chapter in the table stands for no chapter at all and is passed as nullopt,
        // which selects the wording for the whole document.
        QCOMPARE(ConvertHeaderAction::composeInstruction(Target(target), chapter.isEmpty() ? std::nullopt : std::optional(chapter)), text);
    }

    // Enabled only with a backend id, a conversation of origin and a chat bound to the composer.
    void enabledRule_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("nothing missing") << QString();
        QTest::newRow("no backend id") << "id";
        QTest::newRow("no conversation of origin") << "conversation";
        QTest::newRow("no attached chat") << "chat";
    }
    void enabledRule()
    {
        QFETCH(QString, missing);
        ConvertRig rig;
        // Each row removes one of the three conditions from a complete rig, and the first row
        // removes none, so every condition is shown to be needed by itself.
        if (missing == QLatin1String("id")) rig.action.setBackendArtifactId(QString());
        if (missing == QLatin1String("conversation")) rig.action.setConversationId(QString());
        if (missing == QLatin1String("chat")) rig.session.detach(&rig.chat);
        QCOMPARE(rig.action.enabled(), missing.isEmpty());
        rig.action.open();
        // open() follows the same rule as enabled(): with a condition missing it creates no sheet.
        QCOMPARE(rig.action.sheet() != nullptr, missing.isEmpty());
    }

    // The sheet offers the document's chapters as the scope; a document without any offers none.
    void scope()
    {
        ConvertRig rig;
        rig.action.open();
        ConvertSheetModel* sheet = rig.action.sheet();
        QVERIFY(sheet->hasScope());
        QCOMPARE(sheet->scopeText(), QStringLiteral("Whole document"));
        QStringList labels;
        for (const QVariant& item : sheet->scopeItems()) labels << item.toMap().value("label").toString();
        // The choice for the whole document comes first, then the "## " headings in text order.
        // The title "# Book" is of another level and is not offered.
        QCOMPARE(labels, (QStringList{"Whole document", "Dawn", "Dusk"}));
        sheet->pickChapter(QStringLiteral("Dusk"));
        QCOMPARE(sheet->scopeText(), QStringLiteral("Dusk"));
        // An empty name leads back to the whole document and leaves no chapter set, rather than a
        // chapter with an empty title.
        sheet->pickChapter(QString());
        QVERIFY(!sheet->chapter().has_value());

        ConvertRig plain(QStringLiteral("# Title\nno chapters here"));
        plain.action.open();
        QVERIFY(!plain.action.sheet()->hasScope());
        QVERIFY(plain.action.sheet()->scopeItems().isEmpty());
    }

    // "Create" sends one message with the document's id and fingerprint; a chapter picked and
    // then "Whole document" submits none.
    void createSends()
    {
        ConvertRig rig;
        rig.action.open();
        rig.action.sheet()->setTargetValue(int(Target::narration));
        rig.action.sheet()->pickChapter(QStringLiteral("Dawn"));
        // Must undo the pick of "Dawn"; otherwise the message below would name that chapter.
        rig.action.sheet()->pickWholeDocument();
        rig.action.create();
        // Nothing here awaits create(), so the macro keeps processing events until the message
        // arrives or its time runs out.
        QTRY_COMPARE(rig.sent.size(), 1);
        QCOMPARE(rig.sent[0].chat, &rig.chat);
        QCOMPARE(rig.sent[0].text, QStringLiteral("Narrate this document as audio."));
        QCOMPARE(rig.sent[0].artifactId, QStringLiteral("doc-7"));
        QCOMPARE(rig.sent[0].fingerprint, rig.buffer->fingerprint());
        // A sent request closes the sheet.
        QVERIFY(rig.action.sheet() == nullptr);
        // The toast depends on the answer to the send, so it may come later than the recorded
        // message and is polled as well. Each line reads kind, title, text.
        QTRY_COMPARE(toastLines(rig.env.services().toasts()), QStringList{"success|Sent|Check the conversation, I'll drop it there for you to review."});
    }

    // Calls submit() without a sheet and awaits its result, which is false when the chat declines.
    // The toast is there by then, so it is compared without polling.
    void refusedSend()
    {
        ConvertRig rig;
        rig.accepts = false;
        QVERIFY(!await(rig.action.submit(Target::slides, QStringLiteral("Dusk"))));
        // value(0) gives an empty record if nothing was sent, so the comparison fails cleanly
        // instead of reading past the end.
        QCOMPARE(rig.sent.value(0).text, QStringLiteral("Turn the chapter \"Dusk\" of this document into a slide deck."));
        QCOMPARE(toastLines(rig.env.services().toasts()), QStringList{"error|Couldn't send that|Try again in a moment."});
    }

    // Cancel (or a dismissal) closes the sheet and sends nothing.
    void cancelSendsNothing()
    {
        ConvertRig rig;
        rig.action.open();
        rig.action.dismiss();
        // After the dismissal create() has no sheet to take a target from and must do nothing.
        rig.action.create();
        // Lets work already queued run first; otherwise a late message would go unnoticed by the
        // checks for emptiness.
        QVERIFY(settle());
        QVERIFY(rig.sent.isEmpty());
        QVERIFY(toastLines(rig.env.services().toasts()).isEmpty());
    }
};
MORVANE_TEST(ConvertTest)

#include "convert_tests.moc"
