// The deck's header actions and its version history, against the loopback server and the test
// save dialog: exports and their failures, the download with its one refresh, the editor route,
// and the history's listing, opening and reverting.

#include "media_fixture.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "net/error_translator.h"
#include "routing/router.h"
#include "utils/format_utils.h"
#include "features/side_panel/panel_media/deck_header_actions.h"
#include "features/side_panel/panel_media/deck_version_history.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {
// Wraps a ready JSON fragment in the success envelope, without escaping or checking it: data("[]")
// gives {"status":"success","data":[]}. The failure bodies below are written out without it.
QByteArray data(const QByteArray& inner)
{
    return "{\"status\":\"success\",\"data\":" + inner + "}";
}
} // namespace

// Qt Test runs each _data slot first and then the slot of the same name once per row. Every row
// builds its own MediaFixture, so requests, toasts and lookups are counted from zero and no row
// depends on another.
class DeckActionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // format chosen (pptx, pdf, png@<scale>), the export's answer, what the dialog was offered and
    // the toast.
    void exports_data()
    {
        // Doubles as the expected "format" of the request: the part before "@" must be sent, and
        // the number after it is read for png only.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("status");
        // "@" stands for the loopback server's origin, which is known only once the fixture
        // exists; the test fills it in. A body must therefore hold no other "@".
        QTest::addColumn<QByteArray>("body");
        // Suggested file name and extension, joined by a bar. Empty means the dialog must not have
        // been asked at all.
        QTest::addColumn<QString>("offered");
        // Kind, title and detail joined by bars; "success|Saved|" ends in a bar because its detail
        // is empty.
        QTest::addColumn<QString>("toast");
        const QByteArray named = data("{\"downloadUrl\":\"@/files/export.bin\",\"fileName\":\"Board deck.pptx\"}");
        const QByteArray unnamed = data("{\"downloadUrl\":\"@/files/export.bin\",\"fileName\":\"\"}");
        // With a blank name from the server the deck's title is used. The png export also gets its
        // scale and is saved as a zip: "Quarterly review", scale 2, gives "Quarterly
        // review-2x.zip".
        QTest::newRow("png at 2x without a name") << "png@2" << 200 << unnamed << "Quarterly review-2x.zip|zip" << "success|Saved|";
        QTest::newRow("pptx named by the server") << "pptx" << 200 << named << "Board deck.pptx|pptx" << "success|Saved|";
        QTest::newRow("pdf without a name") << "pdf" << 200 << unnamed << "Quarterly review.pdf|pdf" << "success|Saved|";
        // 501 has a title of its own, apart from the other failures. The server's message fills
        // the detail; without one, as in the next row, a fixed sentence does.
        QTest::newRow("501 with the server's message")
            << "pdf" << 501 << QByteArray("{\"message\":\"PDF export is being rebuilt.\"}") << ""
            << "error|That export isn't ready yet|PDF export is being rebuilt.";
        QTest::newRow("501 without one") << "pdf" << 501 << QByteArray("{}") << ""
                                         << "error|That export isn't ready yet|That export format is not available right now.";
        QTest::newRow("another failure") << "pptx" << 500 << QByteArray("{\"message\":\"Renderer crashed.\"}") << ""
                                         << "error|Could not export|Renderer crashed.";
    }
    void exports()
    {
        QFETCH(QString, chosen);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, offered);
        QFETCH(QString, toast);
        MediaFixture f;
        // Has to come before the route below, whose reply is built from this body.
        body.replace("@", f.env.server().origin().toUtf8());
        f.env.server().route(QStringLiteral("POST"), QStringLiteral("/documents/deck/d1/export"), Reply::json(status, body));
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/files/export.bin"), Reply::text(200, "PK-bytes", "application/zip"));
        f.openDeck(f.url(QStringLiteral("/d.html")));
        DeckHeaderActions actions;
        actions.setPanel(f.panel.get());
        QSignalSpy asked(&actions, &DeckHeaderActions::pngScaleRequested);
        // Png takes two steps: choose() only asks for a scale, and the export starts with
        // exportPng(). From "png@2", section 1 is "2", so the scale passed is 2.
        if (chosen.startsWith(QLatin1String("png"))) {
            actions.choose(DeckHeaderActions::ExportTarget::Png);
            QCOMPARE(asked.size(), 1);
            actions.exportPng(chosen.section(QLatin1Char('@'), 1).toInt());
        } else {
            actions.choose(chosen == QLatin1String("pdf") ? DeckHeaderActions::ExportTarget::Pdf : DeckHeaderActions::ExportTarget::Pptx);
        }
        // The busy flag and its label must be up as soon as the call returns, before any reply is
        // handled; the end of the export is then waited for.
        QVERIFY(actions.exporting());
        QCOMPARE(actions.exportLabel(), QStringLiteral("Exporting…"));
        QTRY_VERIFY(!actions.exporting());
        // Compares the whole list, so a second dialog in a successful row would fail as surely as
        // a dialog after a failed export.
        QCOMPARE(f.dialog->asked, offered.isEmpty() ? QStringList() : QStringList{offered});
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{toast});
        const auto sent = f.env.server().requests();
        // Looks at the very first request of the row, so the export must be the first thing to
        // reach the server. Section 0 of "png@2" is "png"; "pdf" has no "@" and comes back whole.
        QCOMPARE(sent.first().queryValue(QStringLiteral("format")), chosen.section(QLatin1Char('@'), 0, 0));
    }

    // The deck file's download: the link as it is, one refresh when it has run out, and the
    // expired toast with "Retry" when the fresh link runs out too.
    void download_data()
    {
        // Answer of the link the deck was opened with; the next column is the answer of the link a
        // refresh hands out.
        QTest::addColumn<int>("staleStatus");
        QTest::addColumn<int>("freshStatus");
        QTest::addColumn<bool>("cancel");
        // How often a fresh link was asked for: 0 when the first answer settles the matter, and
        // never more than 1.
        QTest::addColumn<int>("lookups");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("actions");
        QTest::newRow("saved") << 200 << 200 << false << 0 << "success|Saved|" << QStringList();
        QTest::newRow("dialog cancelled: nothing shown") << 200 << 200 << true << 0 << "" << QStringList();
        QTest::newRow("expired: refreshed once and saved") << 410 << 200 << false << 1 << "success|Saved|" << QStringList();
        // 403 and 401 count as expired just as 410 does. The second expiry ends the attempt, so
        // there is one lookup rather than a loop, and "Retry" leaves the next try to the user.
        QTest::newRow("expired twice: timed out with Retry") << 403 << 401 << false << 1 << "error|This preview timed out|Refresh to reload it."
                                                            << QStringList{"Retry"};
        // A 500 is not an expiry: the fresh link would answer 200, but it must not be tried.
        QTest::newRow("another failure: no refresh") << 500 << 200 << false << 0 << "error|Couldn't download this presentation|Please try again."
                                                    << QStringList();
    }
    void download()
    {
        QFETCH(int, staleStatus);
        QFETCH(int, freshStatus);
        QFETCH(bool, cancel);
        QFETCH(int, lookups);
        QFETCH(QString, toast);
        QFETCH(QStringList, actions);
        // No path makes the test dialog behave as cancelled; otherwise it answers with the given
        // one.
        MediaFixture f(cancel ? std::nullopt : std::optional<QString>(QStringLiteral("/tmp/deck")));
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/storage/old"), Reply::text(staleStatus, "<html>old</html>", "text/html"));
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/storage/new"), Reply::text(freshStatus, "<html>new</html>", "text/html"));
        f.freshUrl = f.url(QStringLiteral("/storage/new"));
        f.openDeck(f.url(QStringLiteral("/storage/old")));
        DeckHeaderActions deck;
        deck.setPanel(f.panel.get());
        deck.download();
        QVERIFY(deck.saving());
        QCOMPARE(deck.downloadLabel(), QStringLiteral("Saving…"));
        deck.download(); // ignored while saving
        QTRY_VERIFY(!deck.saving());
        QCOMPARE(f.lookups, lookups);
        QCOMPARE(toastLines(f.env.services().toasts()), toast.isEmpty() ? QStringList() : QStringList{toast});
        QCOMPARE(lastToastActions(f.env.services().toasts()), actions);
        // The link is fetched without the token (the header's versions of the deck, asked by the
        // panel's frame, are the user's own).
        for (const auto& request : f.env.server().requests())
            if (request.path.startsWith(QLatin1String("/storage/"))) QVERIFY(request.header(QStringLiteral("Authorization")).isEmpty());
        // One fetch of the old link covers two rules: the second download() call sent nothing, and
        // a refresh goes on with the new link instead of trying the old one again. The cancelled
        // row expects the same single fetch.
        QCOMPARE(f.env.server().count(QStringLiteral("GET"), QStringLiteral("/storage/old")), 1);
    }

    void editorRoute()
    {
        MediaFixture f;
        // The id has a space and a slash on purpose. Both must be percent-encoded in the route
        // ("deck%201%2Fa"), or the slash would split the id into two path segments.
        f.openDeck(f.url(QStringLiteral("/d.html")), QStringLiteral("deck 1/a"));
        DeckHeaderActions actions;
        QStringList pushed;
        QVariant extra;
        // Stands in for real navigation and records what would have been pushed.
        actions.setRoutePusher([&](const QString& location, const QVariant& given) {
            pushed << location;
            extra = given;
        });
        actions.setPanel(f.panel.get());
        actions.openEditor();
        QCOMPARE(pushed, QStringList{"/documents/deck/deck%201%2Fa/editor"});
        QVERIFY(extraIsOfType(extra, "DeckArtifact"));
        // Compares pointers: the editor is given the very deck the actions hold, not a copy.
        QCOMPARE(extra.value<DeckArtifact*>(), actions.deck());
    }

    // The listing: the server's order reversed, the first row current; no versions; a failure.
    void listing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // The load state is carried as an int, a type test columns handle without further
        // declaration.
        QTest::addColumn<int>("state");
        QTest::addColumn<QStringList>("ids");
        using S = DeckVersionHistory::LoadState;
        QTest::newRow("newest first") << 200 << data("[{\"artifactId\":\"v1\"},{\"artifactId\":\"v2\"},{\"artifactId\":\"v3\"}]") << int(S::Loaded)
                                      << QStringList{"v3", "v2", "v1"};
        QTest::newRow("one version") << 200 << data("[{\"artifactId\":\"v1\",\"downloadUrl\":\"x\"}]") << int(S::Loaded) << QStringList{"v1"};
        // A successful but empty answer has a state of its own, distinct from both Loaded and
        // Error.
        QTest::newRow("none") << 200 << data("[]") << int(S::Empty) << QStringList();
        QTest::newRow("refused") << 500 << QByteArray("{\"message\":\"History store is down.\"}") << int(S::Error) << QStringList();
    }
    void listing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        QFETCH(QStringList, ids);
        MediaFixture f;
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"), Reply::json(status, body));
        f.openDeck(f.url(QStringLiteral("/d.html")));
        DeckHeaderActions actions;
        actions.setPanel(f.panel.get());
        DeckVersionHistory history;
        // Setting the caller is what starts the listing, so the state is Loading on return and the
        // result has to be waited for.
        history.setCaller(&actions);
        QCOMPARE(history.loadState(), DeckVersionHistory::LoadState::Loading);
        QTRY_VERIFY(history.loadState() != DeckVersionHistory::LoadState::Loading);
        QCOMPARE(int(history.loadState()), state);
        QStringList listed;
        for (const QVariant& row : history.rows()) listed << row.toMap().value(QStringLiteral("artifactId")).toString();
        QCOMPARE(listed, ids);
        if (!ids.isEmpty()) {
            QVERIFY(history.rows().first().toMap().value(QStringLiteral("isCurrent")).toBool());
            // No readable time: dated at the epoch.
            QCOMPARE(history.rows().first().toMap().value(QStringLiteral("age")).toString(),
                     formatRelativeTime(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC), f.env.clock().now()));
        }
        if (history.loadState() == DeckVersionHistory::LoadState::Error) QVERIFY(!history.errorText().isEmpty());
    }

    // A revert, then the new latest opened under the result's name or the sheet's title; a
    // failure keeps the sheet with usable rows; a sheet dismissed meanwhile changes nothing.
    void revert_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("dismiss");
        QTest::addColumn<QString>("openTitle"); // "" the original deck stays
        QTest::addColumn<QString>("toast");
        QTest::newRow("named by the result") << 200 << "Quarterly review v2" << false << "Quarterly review v2"
                                             << "success|Reverted|This is now the latest version.";
        QTest::newRow("no name: the sheet's title") << 200 << "" << false << "Quarterly review"
                                                    << "success|Reverted|This is now the latest version.";
        // The server still carries out the revert and answers 200, yet neither a toast nor a newly
        // opened deck may follow.
        QTest::newRow("dismissed while it ran") << 200 << "" << true << "" << "";
        // The friendly message of the refusal.
        QTest::newRow("refused") << 500 << "" << false << ""
                                 << QStringLiteral("error|Could not revert|")
                + friendlyErrorMessage(std::make_exception_ptr(ArtifactStateError(QStringLiteral("Renderer busy."), 500)));
    }
    void revert()
    {
        QFETCH(int, status);
        QFETCH(QString, fileName);
        QFETCH(bool, dismiss);
        QFETCH(QString, openTitle);
        QFETCH(QString, toast);
        MediaFixture f;
        auto& server = f.env.server();
        // The listing reverses this order: d1 becomes row 0, the current one, and v1 row 1. That
        // is why revertToVersion(1) below must post to ".../revert/v1".
        server.route(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"),
                     Reply::json(200, data("[{\"artifactId\":\"v1\",\"downloadUrl\":\"u1\"},{\"artifactId\":\"d1\",\"downloadUrl\":\"u2\"}]")));
        const QByteArray result = status == 200 ? data("{\"fileId\":\"d1\",\"downloadUrl\":\"" + f.url(QStringLiteral("/storage/new")).toUtf8()
                                                       + "\",\"fingerprint\":\"h9\",\"fileName\":\"" + fileName.toUtf8() + "\"}")
                                                : QByteArray("{\"message\":\"Renderer busy.\"}");
        server.route(QStringLiteral("POST"), QStringLiteral("/documents/deck/d1/revert/v1"), Reply::json(status, result));
        f.openDeck(f.url(QStringLiteral("/storage/old")));
        // The result carries the file id d1 again, so that id could not show a reopening; the
        // panel's own id for the open item changes with it.
        const QString openBefore = f.panel->openArtifact()->id;
        DeckHeaderActions actions;
        actions.setPanel(f.panel.get());
        DeckVersionHistory history;
        QSignalSpy closes(&history, &DeckVersionHistory::closeRequested);
        history.setCaller(&actions);
        QTRY_COMPARE(history.loadState(), DeckVersionHistory::LoadState::Loaded);
        // Held only after the listing has loaded, which would otherwise wait too. Holding the
        // revert's answer keeps the running state visible and lets the dismissal come before it.
        server.setHeld(true);
        history.revertToVersion(1);
        QVERIFY(history.anyReverting());
        QVERIFY(history.rows().value(1).toMap().value(QStringLiteral("isReverting")).toBool());
        history.revertToVersion(1); // one at a time
        // Waits until the request has reached the server, so that dismiss() hits a revert already
        // under way.
        QTRY_COMPARE(server.count(QStringLiteral("POST"), QStringLiteral("/documents/deck/d1/revert/v1")), 1);
        if (dismiss) history.dismiss();
        server.setHeld(false);
        server.releaseHeld();
        QTRY_VERIFY(!history.anyReverting());
        if (openTitle.isEmpty()) {
            // Here nothing is expected to change, so there is no condition to wait for; late work
            // gets its chance to run before the checks.
            QVERIFY(settle());
            QCOMPARE(f.panel->openArtifact()->id, openBefore);
            QVERIFY(!f.panel->loading());
            QCOMPARE(closes.size(), 0);
        } else {
            // The new deck may open after the revert has ended, so this is waited for as well.
            QTRY_VERIFY(f.panel->openArtifact()->id != openBefore);
            QCOMPARE(f.panel->artifactTitle(), openTitle);
            const auto* deck = qobject_cast<DeckArtifact*>(f.panel->openArtifact()->artifact.data());
            QVERIFY(deck);
            QCOMPARE(deck->downloadUrl(), f.url(QStringLiteral("/storage/new")));
            // The result's "fingerprint" arrives as the deck's content hash.
            QCOMPARE(deck->contentHash(), std::optional<QString>(QStringLiteral("h9")));
            QCOMPARE(closes.size(), 1);
        }
        QCOMPARE(toastLines(f.env.services().toasts()), toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    void openingAVersion()
    {
        MediaFixture f;
        // Reversed in the listing: row 0 is v2, which has a link, and row 1 is v1, which has none.
        f.env.server().route(QStringLiteral("GET"), QStringLiteral("/documents/d1/versions"),
                             Reply::json(200, data("[{\"artifactId\":\"v1\"},{\"artifactId\":\"v2\",\"downloadUrl\":\"@/storage/v2\"}]")
                                                  .replace("@", f.env.server().origin().toUtf8())));
        f.openDeck(f.url(QStringLiteral("/storage/old")));
        DeckHeaderActions actions;
        actions.setPanel(f.panel.get());
        DeckVersionHistory history;
        QSignalSpy closes(&history, &DeckVersionHistory::closeRequested);
        history.setCaller(&actions);
        QTRY_COMPARE(history.loadState(), DeckVersionHistory::LoadState::Loaded);

        // Without a link: said so, and the sheet stays.
        history.openVersion(1);
        QCOMPARE(toastLines(f.env.services().toasts()), QStringList{"error|Couldn't open this version|No link is available for it right now."});
        QCOMPARE(closes.size(), 0);

        // With one: the sheet closes at once and the panel opens it.
        history.openVersion(0);
        QCOMPARE(closes.size(), 1);
        QTRY_COMPARE(f.panel->openArtifact()->backendArtifactId, std::optional<QString>(QStringLiteral("v2")));
        // The version entry has no name, so the title the deck had before is kept.
        QCOMPARE(f.panel->artifactTitle(), QStringLiteral("Quarterly review"));
    }
};

MORVANE_TEST(DeckActionsTest)
#include "deck_actions_test.moc"
