// The deck editor's controller against the loopback server, a page that answers the document
// bridge as the real one's globals do, and the fake clock: the change check after each load,
// saving with the hash the deck was loaded with, the conflict and its reload, leaving, export
// and the failure panel; the bridges' answer mapping, the clipboard handlers' origin rule and
// the key forwarding's conditions.

#include "answering_save_dialog.h"
#include "fake_deck_page.h"

#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/app_root_values.h"
#include "app/toast_queue.h"
#include "features/side_panel/editors/deck_editor_controller.h"
#include "features/side_panel/editors/deck_editor_keys.h"
#include "routing/router.h"
#include "services/auth_service.h"
#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/bridges/dovrin_bridge_names.h"
#include "features/side_panel/bridges/dovrin_clipboard_adapter.h"
#include "theme/ui/kit_enums.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

using loopback::Reply;
using namespace std::chrono_literals;

namespace {
// Builds the answer to a successful save, where the hash alone varies. It is spliced into the JSON
// unescaped, so it must hold no quote or backslash. The link ends in /deck2.html, unlike the
// fixture's /deck.html, so a test can tell whether the deck took the new link while the page
// stayed on the old one.
QByteArray saved(const char* hash)
{
    return QByteArray("{\"status\":\"success\",\"data\":{\"fileId\":\"d1\",\"downloadUrl\":\"http://127.0.0.1:1/deck2.html\","
                      "\"fingerprint\":\"")
        + hash + "\",\"fileName\":\"Quarterly review.dovrin.html\"}}";
}

// An editor over a deck whose page has loaded and recorded its baseline.
struct EditorFixture {
    // The order matters: the client starts first because the deck's link is built from the
    // server's origin, and the page gets that link before the editor is handed the page. Passing
    // std::nullopt makes a deck whose hash is unknown; by default it is "h1". The page is not
    // loaded yet, so tests call load() before they edit.
    explicit EditorFixture(std::optional<QString> hash = QStringLiteral("h1"))
        : dialog(std::make_shared<AnsweringSaveDialog>(QStringLiteral("/tmp/exported")))
    {
        startSignedInClient(env);
        if (!env.services().toasts().layerAttached()) env.services().toasts().attachLayer();
        deck = std::make_unique<DeckArtifact>(QStringLiteral("d1"), QStringLiteral("Quarterly review"),
                                              env.server().origin() + QStringLiteral("/deck.html"), std::move(hash));
        page.url = QUrl(deck->downloadUrl());
        editor = std::make_unique<DeckEditorController>(env.services().http(), env.clock(), env.services().toasts(), env.services().held<Router>(), dialog);
        editor->setDeck(deck.get());
        editor->viewCreated(&page);
    }
    // The fake page records its baseline when it runs the first change check, and queues the
    // answer afterwards. Waiting for the baseline shows that the check was asked; settle() then
    // lets its answer reach the editor. A second load is waited for properly only if reload() has
    // cleared the baseline in between.
    bool load()
    {
        editor->loadStopped();
        return QTest::qWaitFor([this] { return page.baseline.has_value(); }, 5000) && settle();
    }
    // One tick of the change check and its answer.
    bool tick()
    {
        // The clock is fake, so no check comes due until it is advanced. The page answers through
        // the event loop, which is why the tick counts as done only after settle().
        env.clock().advance(DeckEditorController::kCheckEvery);
        return settle();
    }
    // Replaces the page's text and runs one check, since the editor learns of an edit only by
    // asking. Without the tick Save would still be disabled. The text is compared and not parsed,
    // so even broken JSON counts as an edit.
    bool edit(const char* doc)
    {
        page.doc = QString::fromLatin1(doc);
        return tick();
    }
    // Counts each PUT the server received, the refused ones included, so a save stopped before
    // sending shows up as a missing entry.
    QList<loopback::Request> saves() { return env.server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/documents/deck/d1")); }

    // Members are destroyed in reverse order: the editor goes first, while the deck, the page, the
    // dialog and the services it was given still exist. Keep the environment first and the editor
    // last.
    TestEnv env;
    std::shared_ptr<AnsweringSaveDialog> dialog;
    std::unique_ptr<DeckArtifact> deck;
    FakeDeckPage page;
    std::unique_ptr<DeckEditorController> editor;
};
// The client's own error handling with a frame that would show its toasts: the editor words
// every save failure itself (its toast or the conflict dialog), so no general toast may join it.
struct ClientErrorToasts {
    AppServices& root;
    QObject frame;
    explicit ClientErrorToasts(AppServices& services)
        : root(services)
    {
        root.auth().attachToClient(root.toasts(), root.rootValues());
        root.setApplicationContext(&frame);
        root.toasts().attachLayer();
    }
    // Takes the context back before the frame, a member whose address was handed out, is
    // destroyed. Declare an instance after the fixture whose services it borrows, so that it goes
    // first.
    ~ClientErrorToasts() { root.setApplicationContext(nullptr); }
};

} // namespace


// Qt Test runs a slot once for each row of the slot with the same name and the ending _data. The
// editor tests build a fresh fixture per row, so no deck, server route or toast carries over from
// one row to the next.
class DeckEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The documents the page holds at each tick after its load, and whether Save is enabled.
    void changeCheck_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("nothing edited") << QStringList{QStringLiteral("{\"title\":\"Quarterly review\"}")} << false;
        QTest::newRow("an edit") << QStringList{QStringLiteral("{\"title\":\"Q3\"}")} << true;
        // The same data as the first row on purpose: the check sees only what the page holds at a
        // tick, so an edit undone between two ticks leaves no trace.
        QTest::newRow("an edit undone before the tick") << QStringList{QStringLiteral("{\"title\":\"Quarterly review\"}")} << false;
        // The first tick answers 1 and the second 0, because the text equals the baseline again.
        // The 0 does not take the flag back, so Save stays enabled.
        QTest::newRow("edited, then back: the flag stays")
            << QStringList{QStringLiteral("{\"title\":\"Q3\"}"), QStringLiteral("{\"title\":\"Quarterly review\"}")} << true;
    }
    void changeCheck()
    {
        QFETCH(QStringList, ticks);
        QFETCH(bool, dirty);
        EditorFixture f;
        // What the page held before it loaded is its baseline: the first check is never dirty.
        f.page.doc = QStringLiteral("{\"title\":\"Quarterly review\"}");
        QCOMPARE(f.editor->viewState(), DeckEditorController::ViewState::Loading);
        QVERIFY(f.load());
        QCOMPARE(f.editor->viewState(), DeckEditorController::ViewState::Ready);
        QVERIFY(!f.editor->saveEnabled());
        // Each text gets its own tick. Setting them all before one tick would show the editor just
        // the last, and the row that edits and goes back would look unedited.
        for (const QString& doc : ticks) {
            f.page.doc = doc;
            QVERIFY(f.tick());
        }
        QCOMPARE(f.editor->saveEnabled(), dirty);
    }

    // The hash the deck knows and the X-Expected-Hash header the save sends.
    void saveSendsTheLoadedHash_data()
    {
        QTest::addColumn<QString>("hash");
        QTest::newRow("known") << QStringLiteral("h1");
        QTest::newRow("none known") << QString();
    }
    void saveSendsTheLoadedHash()
    {
        QFETCH(QString, hash);
        // An empty string in the row stands for no known hash and becomes std::nullopt here, so
        // the editor is given no value at all instead of an empty one.
        EditorFixture f(hash.isEmpty() ? std::nullopt : std::optional<QString>(hash));
        f.env.server().route(QStringLiteral("PUT"), QStringLiteral("/documents/deck/d1"), Reply::json(200, saved("h2")));
        QVERIFY(f.load());
        QVERIFY(f.edit("{\"title\":\"Q3\"}"));
        // Read before the save, because the save replaces the deck's own link and the comparison
        // below needs the address the page was opened with.
        const QString opened = f.editor->pageUrl();
        f.editor->save();
        // Reading the document from the page, the PUT and the page's baseline step all finish
        // through the event loop, so the test has to keep it running until the flag drops.
        QTRY_VERIFY(!f.editor->saving());
        QCOMPARE(f.saves().size(), 1);
        // The deck takes the save's new link; the page being edited stays where it is (a
        // navigation would drop the save's last step in the page and leave it saving).
        QCOMPARE(f.editor->pageUrl(), opened);
        const loopback::Request put = f.saves().first();
        // With no known hash the header must be absent, not sent empty. The value comparison on
        // the next line would accept an empty header too, so presence is checked separately.
        QCOMPARE(put.hasHeader(QStringLiteral("X-Expected-Hash")), !hash.isEmpty());
        QCOMPARE(put.header(QStringLiteral("X-Expected-Hash")), hash);
        // The document goes in as a JSON object under docJson, not as a quoted string holding
        // JSON.
        QCOMPARE(put.body, QByteArray("{\"docJson\":{\"title\":\"Q3\"}}"));
        QCOMPARE(f.deck->contentHash(), std::optional<QString>(QStringLiteral("h2")));
        QCOMPARE(f.deck->downloadUrl(), QStringLiteral("http://127.0.0.1:1/deck2.html"));
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{QStringLiteral("success|Saved|")});
        // The saved text is the new baseline: unchanged at the next tick, an edit after it counts.
        QVERIFY(!f.editor->saveEnabled());
        // The save moved the text it read into the baseline, so this tick compares Q3 with Q3 and
        // answers 0. Had the baseline stayed at "Quarterly review", the tick would answer 1 and
        // enable Save again. The Q4 edit then differs from Q3 and counts.
        QVERIFY(f.tick());
        QVERIFY(!f.editor->saveEnabled());
        QVERIFY(f.edit("{\"title\":\"Q4\"}"));
        QVERIFY(f.editor->saveEnabled());
    }

    void saveFailures_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("the server refuses") << QStringLiteral("{\"title\":\"Q3\"}") << 500
                                            << QStringLiteral("error|Could not save|Renderer crashed.");
        // Status 0 means that no request may be sent. This text is valid JSON but an array, so it
        // is turned down for its type, while the next row fails at parsing; both give the same
        // toast.
        QTest::newRow("not a JSON object") << QStringLiteral("[1,2]") << 0
                                           << QStringLiteral("error|Could not save|Couldn't read this presentation's content. Try again.");
        QTest::newRow("not JSON") << QStringLiteral("{oops") << 0
                                  << QStringLiteral("error|Could not save|Couldn't read this presentation's content. Try again.");
    }
    void saveFailures()
    {
        QFETCH(QString, document);
        QFETCH(int, status);
        QFETCH(QString, toast);
        EditorFixture f;
        ClientErrorToasts clientToasts(f.env.services());
        // The rows with status 0 still get a route that answers 500, so a request sent by mistake
        // would bring the server's message into the toast and raise the count of saves.
        f.env.server().route(QStringLiteral("PUT"), QStringLiteral("/documents/deck/d1"),
                             Reply::json(status ? status : 500, "{\"message\":\"Renderer crashed.\"}"));
        QVERIFY(f.load());
        QVERIFY(f.edit(qPrintable(document)));
        f.editor->save();
        QTRY_VERIFY(!f.editor->saving());
        QCOMPARE(f.saves().size(), status ? 1 : 0);
        // The whole list is compared, so a second toast from the client's general error handling
        // would fail the row as surely as a wrong text.
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{toast});
        // Still changed: Save stays, and the page's baseline is the loaded one.
        QVERIFY(f.editor->saveEnabled());
        QCOMPARE(f.page.baseline, std::optional<QString>(QStringLiteral("{\"title\":\"Quarterly review\"}")));
        QCOMPARE(f.deck->contentHash(), std::optional<QString>(QStringLiteral("h1")));
    }

    // A 409, "Not now" and "Reload": the reload reads the stored deck's hash from its record
    // (none when the record has none), and the next save carries it.
    void conflict_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("nextHash");
        QTest::newRow("the record's hash")
            << QByteArray("{\"status\":\"success\",\"data\":{\"id\":\"d1\",\"fileName\":\"Deck\",\"createdAt\":\"2026-03-01T09:00:00Z\",\"contentHash\":\"h9\"}}")
            << QStringLiteral("h9");
        QTest::newRow("a record without one") << QByteArray("{\"status\":\"success\",\"data\":{\"id\":\"d1\",\"fileName\":\"Deck\",\"createdAt\":\"2026-03-01T09:00:00Z\"}}")
                                              << QString();
    }
    void conflict()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, nextHash);
        EditorFixture f;
        ClientErrorToasts clientToasts(f.env.services());
        auto& server = f.env.server();
        // The queued 409 answers the first save and the standing route below answers the one after
        // it, so a single test goes through the conflict and a later successful save.
        server.enqueue(QStringLiteral("PUT"), QStringLiteral("/documents/deck/d1"), Reply::json(409, "{\"status\":\"error\"}"));
        server.route(QStringLiteral("PUT"), QStringLiteral("/documents/deck/d1"), Reply::json(200, saved("h10")));
        server.route(QStringLiteral("GET"), QStringLiteral("/documents/d1"), Reply::json(200, record));
        // Both spies are set up before the save, since a spy records only signals emitted after it
        // was made.
        QSignalSpy asked(f.editor.get(), &DeckEditorController::conflictAsked);
        QSignalSpy left(f.editor.get(), &DeckEditorController::left);
        QVERIFY(f.load());
        QVERIFY(f.edit("{\"title\":\"Q3\"}"));
        f.editor->save();
        QTRY_COMPARE(asked.size(), 1);
        QCOMPARE(asked.first().at(0).toString(), QStringLiteral("This presentation changed"));
        QCOMPARE(asked.first().at(1).toString(), QStringLiteral("This presentation changed elsewhere. Reload to get the latest version."));
        QTRY_VERIFY(!f.editor->saving());
        QVERIFY(toastLines(f.env.services().toasts()).isEmpty());

        // "Not now" leaves everything as it was: the edit can still be saved, the editor stays
        // open and the page is not reloaded. The settle() gives an unwanted reload or leave time
        // to show up.
        f.editor->answerConflict(false);
        QVERIFY(settle());
        QVERIFY(f.editor->saveEnabled());
        QCOMPARE(left.size(), 0);
        QCOMPARE(f.page.reloads, 0);

        f.editor->answerConflict(true);
        // Loading and the disabled Save are checked with no wait, so both must be set inside the
        // call, before the record has been read. The page reload comes later, which is why it is
        // waited for.
        QCOMPARE(f.editor->viewState(), DeckEditorController::ViewState::Loading);
        QVERIFY(!f.editor->saveEnabled());
        QTRY_COMPARE(f.page.reloads, 1);
        // Compared as soon as the reload is seen, so the deck must have its new hash before the
        // page reloads. A record without a hash clears the old "h1" instead of keeping it.
        QCOMPARE(f.deck->contentHash(), nextHash.isEmpty() ? std::nullopt : std::optional<QString>(nextHash));
        QVERIFY(f.load());
        // The fake page keeps its document across a reload and loses only its baselines, so the
        // load above made Q3 the new baseline. The edit needs another text, Q5, to count as a
        // change.
        QVERIFY(f.edit("{\"title\":\"Q5\"}"));
        f.editor->save();
        QTRY_COMPARE(f.saves().size(), 2);
        QTRY_VERIFY(!f.editor->saving());
        QCOMPARE(f.saves().last().header(QStringLiteral("X-Expected-Hash")), nextHash);
        QCOMPARE(f.saves().last().hasHeader(QStringLiteral("X-Expected-Hash")), !nextHash.isEmpty());
    }

    // "Reload" whose read of the stored deck fails (a server error, a refused connection): the
    // latest version is unknown, so the deck keeps the hash it was loaded with, the edits and the
    // page stay, and the question comes back. The failed read sends nothing, and the next save
    // still carries the loaded hash, so the server refuses it as a conflict again; a reload
    // that reads the record then takes its hash.
    void aFailedReloadKeepsTheConflict_data()
    {
        QTest::addColumn<QString>("answer"); // a status, or "refused": nothing listens
        QTest::newRow("server error") << "500";
        QTest::newRow("refused connection") << "refused";
    }
    void aFailedReloadKeepsTheConflict()
    {
        QFETCH(QString, answer);
        EditorFixture f;
        ClientErrorToasts clientToasts(f.env.services());
        auto& server = f.env.server();
        const QString record = QStringLiteral("/documents/d1");
        // A standing route this time, so every save in this test is refused with a 409, whichever
        // hash it carries.
        server.route(QStringLiteral("PUT"), QStringLiteral("/documents/deck/d1"), Reply::json(409, "{\"status\":\"error\"}"));
        QSignalSpy asked(f.editor.get(), &DeckEditorController::conflictAsked);
        QVERIFY(f.load());
        QVERIFY(f.edit("{\"title\":\"Q3\"}"));
        f.editor->save();
        QTRY_COMPARE(asked.size(), 1);
        QTRY_VERIFY(!f.editor->saving());

        // Read while the server still listens, because the refused row must reopen on the same
        // port: the client goes on using the origin it started with.
        const quint16 port = server.port();
        if (answer == QLatin1String("refused")) server.stopListening();
        else server.enqueue(QStringLiteral("GET"), record, Reply::json(answer.toInt(), "{\"message\":\"down\"}"));
        f.editor->answerConflict(true);
        QTRY_VERIFY_WITH_TIMEOUT(asked.size() == 2, 15000);
        // The server has to listen again before the second save, which would otherwise fail as a
        // connection error instead of a conflict. In the other row, the count of 1 shows that the
        // failed read was not repeated.
        if (answer == QLatin1String("refused")) QVERIFY(server.listen(port));
        else QCOMPARE(server.count(QStringLiteral("GET"), record), 1);
        QCOMPARE(asked.last().at(0).toString(), QStringLiteral("This presentation changed"));
        QCOMPARE(asked.last().at(1).toString(), QString::fromLatin1(DeckEditorController::kLatestUnreadable));
        QCOMPARE(f.deck->contentHash(), std::optional<QString>(QStringLiteral("h1")));
        QCOMPARE(f.editor->viewState(), DeckEditorController::ViewState::Ready);
        QVERIFY(f.editor->saveEnabled());
        QCOMPARE(f.page.reloads, 0);
        QCOMPARE(f.page.baseline, std::optional<QString>(QStringLiteral("{\"title\":\"Quarterly review\"}")));
        // Gives a save sent by mistake after the failed read time to arrive, so that the count of
        // 1 below means something.
        QVERIFY(settle());
        QCOMPARE(f.saves().size(), 1);

        // Saved again: checked against the loaded version, so refused as before.
        f.editor->save();
        QTRY_COMPARE(asked.size(), 3);
        QTRY_VERIFY(!f.editor->saving());
        QCOMPARE(f.saves().size(), 2);
        for (const loopback::Request& put : f.saves()) QCOMPARE(put.header(QStringLiteral("X-Expected-Hash")), QStringLiteral("h1"));
        QCOMPARE(f.deck->contentHash(), std::optional<QString>(QStringLiteral("h1")));

        // The record reads now: the reload takes its hash and opens the stored deck.
        server.route(QStringLiteral("GET"), record,
                     Reply::json(200, "{\"status\":\"success\",\"data\":{\"id\":\"d1\",\"fileName\":\"Deck\","
                                      "\"createdAt\":\"2026-03-01T09:00:00Z\",\"contentHash\":\"h9\"}}"));
        f.editor->answerConflict(true);
        QTRY_COMPARE(f.page.reloads, 1);
        QCOMPARE(f.deck->contentHash(), std::optional<QString>(QStringLiteral("h9")));
        // Still three questions: two for the refused saves and one for the failed read. The reload
        // that succeeds asks nothing.
        QCOMPARE(asked.size(), 3);
    }

    // The leave question: "Save" that fails keeps the editor open with the toast; "Discard"
    // leaves; "Cancel" and a dismissal stay; nothing to save leaves at once.
    void leaving_data()
    {
        QTest::addColumn<bool>("edited");
        // An empty variant stands for a question closed without a choice. In the unchanged row it
        // is not used, since no question is asked there. A saveStatus of 0 marks the rows that
        // expect no save.
        QTest::addColumn<QVariant>("choice");
        QTest::addColumn<int>("saveStatus");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("unchanged") << false << QVariant() << 0 << true;
        QTest::newRow("save fails") << true << QVariant(int(UnsavedChangesChoice::Save)) << 500 << false;
        QTest::newRow("save works") << true << QVariant(int(UnsavedChangesChoice::Save)) << 200 << true;
        QTest::newRow("discard") << true << QVariant(int(UnsavedChangesChoice::Discard)) << 0 << true;
        QTest::newRow("cancel") << true << QVariant(int(UnsavedChangesChoice::Cancel)) << 0 << false;
        QTest::newRow("dismissed") << true << QVariant() << 0 << false;
    }
    void leaving()
    {
        QFETCH(bool, edited);
        QFETCH(QVariant, choice);
        QFETCH(int, saveStatus);
        QFETCH(bool, leaves);
        EditorFixture f;
        f.env.server().route(QStringLiteral("PUT"), QStringLiteral("/documents/deck/d1"),
                             saveStatus == 200 ? Reply::json(200, saved("h2")) : Reply::json(500, "{\"message\":\"Disk full.\"}"));
        QSignalSpy asked(f.editor.get(), &DeckEditorController::leaveAsked);
        QSignalSpy left(f.editor.get(), &DeckEditorController::left);
        QVERIFY(f.load());
        if (edited) QVERIFY(f.edit("{\"title\":\"Q3\"}"));
        f.editor->back();
        // Checked right after back(), so the question must be asked within the call, and an
        // unedited deck must not ask at all.
        QCOMPARE(asked.size(), edited ? 1 : 0);
        if (edited) {
            QCOMPARE(asked.first().first().toString(), QStringLiteral("Save your changes to this presentation before leaving?"));
            f.editor->answerLeave(choice);
        }
        // Waiting for the request first makes sure that the save has begun. Otherwise a flag not
        // yet raised could pass for a finished save.
        if (saveStatus) QTRY_COMPARE(f.saves().size(), 1);
        QTRY_VERIFY(!f.editor->saving());
        QVERIFY(settle());
        QCOMPARE(left.size(), leaves ? 1 : 0);
        if (saveStatus == 500) QCOMPARE(toastLines(f.env.services().toasts()), QStringList{QStringLiteral("error|Could not save|Disk full.")});
    }

    // A save under way when the editor goes: the deck still learns its new version, no toast.
    void leavingWhileSaving()
    {
        EditorFixture f;
        auto& server = f.env.server();
        server.route(QStringLiteral("PUT"), QStringLiteral("/documents/deck/d1"), Reply::json(200, saved("h2")));
        QVERIFY(f.load());
        QVERIFY(f.edit("{\"title\":\"Q3\"}"));
        server.setHeld(true);
        f.editor->save();
        // The request must have reached the server before the editor goes; destroying the editor
        // earlier would test a save that was never sent.
        QTRY_COMPARE(server.heldCount(), 1);
        f.editor.reset();
        server.releaseHeld();
        // The fixture still owns the deck, so the answer has somewhere to go although the editor
        // is gone. Whatever handles the answer must therefore not depend on the editor.
        QTRY_COMPARE(f.deck->contentHash(), std::optional<QString>(QStringLiteral("h2")));
        QVERIFY(settle());
        QVERIFY(toastLines(f.env.services().toasts()).isEmpty());
    }

    // The format, the export's answer, what the save dialog was offered and the toast.
    void exports_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("toast");
        // The @ stands for the server's origin, which is not known while the rows are built;
        // exports() puts it in once the server runs. The empty file name makes the editor build
        // one from the deck's title and the format, as in "Quarterly review.pptx".
        const QByteArray unnamed = "{\"status\":\"success\",\"data\":{\"downloadUrl\":\"@/files/x.bin\",\"fileName\":\"\"}}";
        const QByteArray named = "{\"status\":\"success\",\"data\":{\"downloadUrl\":\"@/files/x.bin\",\"fileName\":\"Board.pdf\"}}";
        const int pptx = int(DeckEditorController::ExportTarget::Pptx);
        const int pdf = int(DeckEditorController::ExportTarget::Pdf);
        QTest::newRow("pptx without a name") << pptx << 200 << unnamed << "Quarterly review.pptx|pptx" << "success|Saved|";
        QTest::newRow("pdf named") << pdf << 200 << named << "Board.pdf|pdf" << "success|Saved|";
        QTest::newRow("501") << pdf << 501 << QByteArray("{\"message\":\"PDF is being rebuilt.\"}") << ""
                             << "error|PDF export isn't ready yet|PDF is being rebuilt.";
        // A 501 keeps its own title in both rows. The server's message is the second line when
        // there is one, and a fixed sentence takes its place for an empty object.
        QTest::newRow("501 without a message") << pdf << 501 << QByteArray("{}") << ""
                                               << "error|PDF export isn't ready yet|That export format is not available right now.";
        QTest::newRow("other failure") << pptx << 500 << QByteArray("{\"message\":\"No renderer.\"}") << ""
                                       << "error|Could not export|No renderer.";
    }
    void exports()
    {
        QFETCH(int, target);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, offered);
        QFETCH(QString, toast);
        EditorFixture f;
        auto& server = f.env.server();
        body.replace("@", server.origin().toUtf8());
        server.route(QStringLiteral("POST"), QStringLiteral("/documents/deck/d1/export"), Reply::json(status, body));
        server.route(QStringLiteral("GET"), QStringLiteral("/files/x.bin"), Reply::text(200, "deck-bytes", "application/octet-stream"));
        // No load comes first: the export concerns the deck stored on the server and needs nothing
        // from the page. The flag must go up within the call, or the wait for its end would
        // succeed before the export had started.
        f.editor->exportAs(DeckEditorController::ExportTarget(target));
        QVERIFY(f.editor->exporting());
        QTRY_VERIFY(!f.editor->exporting());
        QCOMPARE(f.dialog->asked, offered.isEmpty() ? QStringList() : QStringList{offered});
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{toast});
        // The stored deck is fetched without the user's credentials.
        for (const loopback::Request& r : server.requestsTo(QStringLiteral("GET"), QStringLiteral("/files/x.bin")))
            QVERIFY(!r.hasHeader(QStringLiteral("Authorization")));
    }

    // Only a main-frame failure shows the panel (the web view reports no others); "Try again"
    // loads afresh and the next load stop shows the page again.
    void failurePanel()
    {
        EditorFixture f;
        // Fails before any load has stopped, so the editor goes straight from Loading to Failed.
        // The later load() then has to record the first baseline.
        f.editor->loadFailed(404);
        QCOMPARE(f.editor->viewState(), DeckEditorController::ViewState::Failed);
        f.editor->retryLoad();
        QCOMPARE(f.editor->viewState(), DeckEditorController::ViewState::Loading);
        QCOMPARE(f.page.reloads, 1);
        QVERIFY(f.load());
        QCOMPARE(f.editor->viewState(), DeckEditorController::ViewState::Ready);
    }

    void answers_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QString>("doc");
        // A flag is read from the numbers 1 and 0 only. JavaScript has a single number type, so
        // 1.0 must count as 1, while the text "1" is a document and no flag. The fake page answers
        // -1 when it has no document, which gives neither clean nor changed.
        QTest::addColumn<int>("dirty"); // 1, 0, -1 for none
        QTest::newRow("1") << QVariant(1) << "1" << 1;
        QTest::newRow("1.0") << QVariant(1.0) << "1" << 1;
        QTest::newRow("0") << QVariant(0) << "0" << 0;
        QTest::newRow("-1") << QVariant(-1) << "-1" << -1;
        QTest::newRow("null") << QVariant() << "" << -1;
        QTest::newRow("text null") << QVariant(QStringLiteral("null")) << "" << -1;
        QTest::newRow("empty") << QVariant(QString()) << "" << -1;
        QTest::newRow("text 1") << QVariant(QStringLiteral("1")) << "1" << -1;
        QTest::newRow("document") << QVariant(QStringLiteral("{\"a\":1}")) << "{\"a\":1}" << -1;
    }
    void answers()
    {
        QFETCH(QVariant, result);
        QFETCH(QString, doc);
        QFETCH(int, dirty);
        // No answer is compared as an empty string, so the rows for null, the text null and empty
        // text all expect "".
        QCOMPARE(DovrinDocBridge::docAnswer(result).value_or(QString()), doc);
        const std::optional<bool> read = DovrinDocBridge::dirtyAnswer(result);
        QCOMPARE(read ? int(*read) : -1, dirty);
    }

    // The clipboard handlers answer only while the page shows the deck's origin.
    void clipboardHandlersKeepToTheDecksOrigin_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("answers");
        QTest::newRow("the deck page") << "http://127.0.0.1:4000/deck.html?sig=1" << true;
        QTest::newRow("another path of its origin") << "http://127.0.0.1:4000/other" << true;
        QTest::newRow("another port") << "http://127.0.0.1:4001/deck.html" << false;
        QTest::newRow("another host") << "http://localhost:4000/deck.html" << false;
        QTest::newRow("another scheme") << "https://127.0.0.1:4000/deck.html" << false;
        QTest::newRow("a blank page") << "about:blank" << false;
    }
    void clipboardHandlersKeepToTheDecksOrigin()
    {
        QFETCH(QString, shown);
        QFETCH(bool, answers);
        FakeDeckPage page;
        DovrinClipboardAdapter::registerHandlers(page, QUrl(QStringLiteral("http://127.0.0.1:4000/deck.html")));
        // Set after the handlers were registered, so they must look at the page's address at each
        // call. An origin checked once at registration would miss a page that navigates away
        // later.
        page.url = QUrl(shown);
        QClipboard* clipboard = QGuiApplication::clipboard();
        // The clipboard belongs to the application and outlives a row, so each row puts its own
        // text there first.
        clipboard->setText(QStringLiteral("on the clipboard"));
        const auto write = page.handlers.value(QString::fromLatin1(dovrin_names::kClipboardWrite));
        const auto read = page.handlers.value(QString::fromLatin1(dovrin_names::kClipboardReadText));
        // A name that was not registered yields an empty handler, which must be caught before the
        // calls below.
        QVERIFY(write && read);
        // On a foreign origin the answer is an invalid variant, not an empty text or false, and
        // the comparison of the clipboard's text below shows that the write had no effect either.
        QCOMPARE(read({}), answers ? QVariant(QStringLiteral("on the clipboard")) : QVariant());
        QCOMPARE(write({QStringLiteral("copied")}), answers ? QVariant(true) : QVariant());
        QCOMPARE(clipboard->text(), answers ? QStringLiteral("copied") : QStringLiteral("on the clipboard"));
        // A first argument that is no text changes nothing, and is still answered.
        QCOMPARE(write({42}), answers ? QVariant(true) : QVariant());
        QCOMPARE(write({}), answers ? QVariant(true) : QVariant());
        QCOMPARE(clipboard->text(), answers ? QStringLiteral("copied") : QStringLiteral("on the clipboard"));
        clipboard->clear();
        // An empty clipboard reads as no value even on the deck's origin, so the page gets no
        // empty string to paste.
        QCOMPARE(read({}), QVariant());
    }

    void keyForwarding_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("routeCurrent");
        QTest::addColumn<bool>("textFocused");
        QTest::addColumn<QString>("letter");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << true << false << "c";
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << true << false << "v";
        // This code is not Qt::Key_V, yet it must give the same letter, so the forwarder cannot
        // match on that one constant alone.
        QTest::newRow("by key id") << 0x76 << ctrl << true << false << "v";
        // Ctrl has to be the only modifier: adding Shift or Alt, or leaving Ctrl out, forwards
        // nothing. An empty letter marks these rows.
        QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << int(ctrl | Qt::ShiftModifier) << true << false << "";
        QTest::newRow("Ctrl+Alt+C") << int(Qt::Key_C) << int(ctrl | Qt::AltModifier) << true << false << "";
        QTest::newRow("V alone") << int(Qt::Key_V) << 0 << true << false << "";
        QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << true << false << "";
        QTest::newRow("another route on top") << int(Qt::Key_C) << ctrl << false << false << "";
        QTest::newRow("a text field focused") << int(Qt::Key_C) << ctrl << true << true << "";
    }
    void keyForwarding()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, routeCurrent);
        QFETCH(bool, textFocused);
        QFETCH(QString, letter);
        QStringList sent;
        // The first two conditions are held true so that a row can fail only by its route, its
        // focus or its keys. The lambdas refer to locals of this test, which must outlive the
        // forwarder.
        DeckEditorKeyForwarder forwarder({[] { return true; }, [] { return true; }, [&] { return routeCurrent; },
                                          [&](const QString& expression) { sent << expression; }});
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // The focused object is passed in directly, so no window or real focus is needed. The text
        // input and the plain item let the same key press be tried with and without a text field
        // in focus.
        component.setData("import QtQuick\nItem { TextInput { objectName: 'field' } Item { objectName: 'plain' } }", QUrl());
        std::unique_ptr<QObject> root(component.create());
        QVERIFY(root);
        const QObject* focus = root->findChild<QObject*>(textFocused ? QStringLiteral("field") : QStringLiteral("plain"));
        QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        // The return value tells whether the key was forwarded, and the list shows that the script
        // ran exactly once or not at all. For Ctrl+V that is one keydown event with key 'v' and
        // ctrlKey set.
        QCOMPARE(forwarder.handle(press, focus), !letter.isEmpty());
        QCOMPARE(sent, letter.isEmpty() ? QStringList()
                                        : QStringList{QStringLiteral("document.dispatchEvent(new KeyboardEvent('keydown',{key:'") + letter
                                                      + QStringLiteral("',ctrlKey:true,bubbles:true,cancelable:true}));")});
        // A release is never forwarded.
        QKeyEvent release(QEvent::KeyRelease, key, Qt::KeyboardModifiers(modifiers));
        QVERIFY(!forwarder.handle(release, focus));
    }
};

MORVANE_TEST(DeckEditorTest)
#include "deck_editor_test.moc"
