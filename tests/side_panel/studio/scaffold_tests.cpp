#include "studio_fixture.h"

#include "support/test_main.h"

#include "theme/ui/kit_enums.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {

// A frame over the panel's buffer of "d1", guarding the studio's location on the router.
struct ScaffoldRig {
    StudioFixture f;
    MarkdownBuffer* buffer = nullptr;
    std::unique_ptr<ManuscriptEditorSession> session;
    std::unique_ptr<StudioScaffoldModel> scaffold;
    int reloads = 0;

    ScaffoldRig()
    {
        buffer = f.openDocument(QStringLiteral("d1"), "# Saga\n\nStored.\n");
        session = std::make_unique<ManuscriptEditorSession>(buffer, f.panel.get());
        scaffold = std::make_unique<StudioScaffoldModel>(f.env->services());
        scaffold->setTitle(QStringLiteral("Saga.md"));
        scaffold->setSession(session.get());
        scaffold->setReload([this]() -> QCoro::Task<void> {
            ++reloads;
            co_return;
        });
        scaffold->guardLocation(kStudioLocation);
    }
    void edit(const QString& text) { buffer->textController()->setText(text); }
    int puts() { return f.server().count(QStringLiteral("PUT"), QStringLiteral("/documents/d1/content")); }
};

} // namespace

class StudioScaffoldTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Nothing unsaved: a save is done at once and sends nothing.
    void saveWhileCleanSendsNothing()
    {
        ScaffoldRig r;
        QVERIFY(await(r.scaffold->performSave()));
        QVERIFY(settle());
        QCOMPARE(r.puts(), 0);
        QVERIFY(!r.scaffold->saveEnabled());
        QCOMPARE(r.scaffold->saveLabel(), QStringLiteral("Save"));
    }

    // The session repeats the flag after every change of the buffer; the frame changes only
    // when the flag does.
    void repeatedDirtyValueChangesNothing()
    {
        ScaffoldRig r;
        QSignalSpy repeated(r.session.get(), &EditorSessionContract::dirtySignal);
        QSignalSpy rebuilt(r.scaffold.get(), &StudioScaffoldModel::changed);
        r.edit(QStringLiteral("# Saga\n\nOne."));
        r.edit(QStringLiteral("# Saga\n\nOne more."));
        QCOMPARE(repeated.count(), 2);
        QCOMPARE(repeated.at(1).at(0).toBool(), true);
        QCOMPARE(rebuilt.count(), 1);
        QVERIFY(r.scaffold->saveEnabled());
    }

    // A step back while dirty is refused and asks; each answer of the prompt.
    void leavePrompt_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("saveStatus");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("panelText");
        const QString edited = QStringLiteral("# Saga\n\nMine.");
        const QString stored = QStringLiteral("# Saga\n\nStored.\n");
        QTest::newRow("discard reverts before the pop") << int(UnsavedChangesChoice::Discard) << 0 << true << stored;
        QTest::newRow("cancel stays") << int(UnsavedChangesChoice::Cancel) << 0 << false << edited;
        QTest::newRow("tap outside stays") << -1 << 0 << false << edited;
        QTest::newRow("save, then leave") << int(UnsavedChangesChoice::Save) << 200 << true << edited;
        QTest::newRow("save fails: stays") << int(UnsavedChangesChoice::Save) << 500 << false << edited;
    }
    void leavePrompt()
    {
        QFETCH(int, choice);
        QFETCH(int, saveStatus);
        QFETCH(bool, left);
        QFETCH(QString, panelText);
        ScaffoldRig r;
        r.f.answerSaves(QStringLiteral("d1"), saveStatus ? saveStatus : 200,
                        saveStatus == 200 ? R"({"status":"success","data":{"contentHash":"h1"}})" : R"({"message":"Disk full"})");
        r.edit(QStringLiteral("# Saga\n\nMine."));
        QVERIFY(!r.f.router->pop());
        QCOMPARE(r.scaffold->question(), StudioScaffoldModel::Question::UnsavedChanges);
        QCOMPARE(r.scaffold->questionBody(), QStringLiteral("Save your changes to \"Saga.md\" before leaving?"));
        QVERIFY(r.f.onStudio());
        r.scaffold->answerUnsaved(choice);
        if (left) QTRY_VERIFY(!r.f.onStudio());
        if (choice == int(UnsavedChangesChoice::Save)) QTRY_COMPARE(r.puts(), 1);
        QTRY_VERIFY(!r.scaffold->saving());
        QVERIFY(settle());
        QCOMPARE(r.f.onStudio(), !left);
        // The panel holds the very buffer: it shows what the answer left there.
        QCOMPARE(r.f.panelBuffer(), r.buffer);
        QCOMPARE(r.buffer->rawMarkdown(), panelText);
        QCOMPARE(r.puts(), choice == int(UnsavedChangesChoice::Save) ? 1 : 0);
        if (saveStatus == 500) QTRY_COMPARE(toastLines(r.f.env->services().toasts()).last().section(QLatin1Char('|'), 0, 1), QStringLiteral("error|Could not save"));
        QVERIFY(!r.scaffold->saving());
    }

    // A save from the prompt that lost the race asks to reload and keeps the page, whatever the
    // answer; "Reload" runs the page's reload, "Not now" keeps the edits.
    void staleSaveFromThePrompt_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("reloads");
        QTest::newRow("reload") << 1 << 1;
        QTest::newRow("not now") << 0 << 0;
        QTest::newRow("dismissed") << -1 << 0;
    }
    void staleSaveFromThePrompt()
    {
        QFETCH(int, answer);
        QFETCH(int, reloads);
        ScaffoldRig r;
        r.f.answerSaves(QStringLiteral("d1"), 409, R"({"message":"Someone else saved this a minute ago."})");
        r.edit(QStringLiteral("# Saga\n\nMine."));
        r.scaffold->back();
        r.scaffold->answerUnsaved(int(UnsavedChangesChoice::Save));
        QTRY_COMPARE(r.scaffold->question(), StudioScaffoldModel::Question::StaleDocument);
        QCOMPARE(r.scaffold->questionBody(), QStringLiteral("Someone else saved this a minute ago."));
        QVERIFY(r.scaffold->saving());
        r.scaffold->answerStale(answer);
        QTRY_VERIFY(!r.scaffold->saving());
        QCOMPARE(r.reloads, reloads);
        QVERIFY(settle());
        QVERIFY(r.f.onStudio());
        QCOMPARE(r.scaffold->dirty(), true);
    }

    // Another session (after a reload): the Save button follows the new buffer's flag at once.
    void replacingTheSessionFollowsItsFlag()
    {
        ScaffoldRig r;
        r.edit(QStringLiteral("# Saga\n\nMine."));
        QVERIFY(r.scaffold->saveEnabled());
        std::unique_ptr<MarkdownBuffer> clean(MarkdownBuffer::fromBytes(QByteArray("# Other\n")));
        ManuscriptEditorSession other(clean.get(), r.f.panel.get());
        r.scaffold->setSession(&other);
        QVERIFY(!r.scaffold->dirty());
        QVERIFY(!r.scaffold->saveEnabled());
        // The old buffer no longer speaks to the frame.
        r.edit(QStringLiteral("# Saga\n\nMine, again."));
        QVERIFY(!r.scaffold->dirty());
        clean->textController()->setText(QStringLiteral("# Other\n\nNew."));
        QVERIFY(r.scaffold->dirty());
        r.scaffold->setSession(nullptr);
    }

    // The session refuses to save a buffer the panel no longer shows (it would write another
    // document), and leaves a disposed buffer alone.
    void sessionSavesOnlyThePanelsBuffer()
    {
        ScaffoldRig r;
        r.edit(QStringLiteral("# Saga\n\nMine."));
        r.f.openInline(QStringLiteral("Other.md"), "# Other\n");
        QVERIFY(r.session->buffer() == nullptr || r.session->buffer() != r.f.panelBuffer());
        QVERIFY(!await(r.scaffold->performSave()));
        QCOMPARE(r.puts(), 0);
        QTRY_COMPARE(toastLines(r.f.env->services().toasts()).last().section(QLatin1Char('|'), 0, 1), QStringLiteral("error|Could not save"));
    }
};

MORVANE_TEST(StudioScaffoldTest)
#include "scaffold_tests.moc"
