// The research page's chapters and Continue against the loopback server: how the substep's
// configuration reads, exactly what each commit sends, the competitors' outcomes and the labels
// of a running Continue.

#include "onboarding/research/research_rig.h"

#include "support/test_main.h"

#include <QSignalSpy>

using ResearchPiece::Load;

namespace {

// A generate reply with status 200 and this body brings a piece to Load::Ready. The tests use it
// wherever a piece has to be out of the way, so that only the chapter under test can hold
// Continue.
const char* const kChapterGood = R"({"candidates":[{"id":"a","label":"Warm"},{"id":"b","label":"Early"}],"source":"research"})";

// The ids stand in proposal order, c1, c2, c3. The commit bodies expected below depend on that
// order, both for the starting ticks and for the deselected list.
const char* const kThreeCompetitors = R"({"competitorProposals":[{"id":"c1","name":"Acme"},{"id":"c2","name":"Bolt"},
    {"id":"c3","name":"Crumb"}]})";

} // namespace

// Drives the research controller through a ResearchRig, with no window. A test first scripts the
// pieces, the substep's configuration and the server's replies, then opens the page, because the
// page reads them as it starts. After that it calls the controller as the view would and checks
// its state or the bodies the server received. Arrival at /onboarding/walker is the sign that a
// Continue went through. Bodies are compared as text, so key order and the absence of a key matter
// as much as the values.
class ResearchChapterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // How the configuration reads into the operates chapter.
    void operatesConfig_data()
    {
        // "names" holds the expected text of the rows. A single empty string means one blank row,
        // which is there even when the chapter is not shown; "most" is 8 wherever the
        // configuration gives no usable maximum.
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("single");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("most");
        QTest::newRow("absent") << QByteArray("{}") << false << false << QStringList{""} << 8;
        // Entries that are not objects are passed over: of three entries the text in the middle is
        // dropped, which leaves North and South. A bare list has no place for maxLocations, so the
        // limit stays 8.
        QTest::newRow("a list of locations: rows")
            << QByteArray(R"({"operatesCandidates":[{"name":"North"},"skip me",{"name":"South","isHq":true}]})") << true << false
            << QStringList{"North", "South"} << 8;
        // Single mode hides nothing from the model: the prefilled Shop is still a row. The next
        // case differs only in lacking "prefilled", and that alone turns the question into rows.
        QTest::newRow("one place likely, prefilled: the question even with locations")
            << QByteArray(R"({"operatesCandidates":{"singleLocationLikely":true,"prefilled":true,"locations":[{"name":"Shop"}]}})")
            << true << true << QStringList{"Shop"} << 8;
        QTest::newRow("one place likely, found by research: the rows")
            << QByteArray(R"({"operatesCandidates":{"singleLocationLikely":true,"locations":[{"name":"Shop"}]}})") << true << false
            << QStringList{"Shop"} << 8;
        QTest::newRow("one place likely, nothing listed: the question")
            << QByteArray(R"({"operatesCandidates":{"singleLocationLikely":true,"maxLocations":1}})") << true << true
            << QStringList{""} << 1;
        // Anything but a list or an object counts as absent and does not fail the start-up. The
        // maxLocations here sits beside operatesCandidates, not inside it, so it is not read and
        // the limit is 8, not 2.
        QTest::newRow("a text: not shown") << QByteArray(R"({"operatesCandidates":"x","maxLocations":2})") << false << false
                                           << QStringList{""} << 8;
        // A fractional maximum is neither rounded nor an error: 2.5 gives the default 8, and the
        // chapter is still shown.
        QTest::newRow("a most that is no integer") << QByteArray(R"({"operatesCandidates":{"maxLocations":2.5}})") << true << false
                                                   << QStringList{""} << 8;
    }
    void operatesConfig()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, shown);
        QFETCH(bool, single);
        QFETCH(QStringList, names);
        QFETCH(int, most);
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state(config.constData());
        rig.generate("a", 200, kChapterGood);
        auto& page = rig.open();
        // Comes first because the other values mean something only once the start-up has
        // succeeded; a rejected configuration would stop here with InitError.
        QCOMPARE(page.view(), Research::View::Body);
        QCOMPARE(page.operatesShown(), shown);
        QCOMPARE(page.operatesSingleMode(), single);
        QStringList got;
        for (const auto& row : page.operatesRows()->rows()) got << row.holder->text();
        QCOMPARE(got, names);
        QCOMPARE(page.operatesMax(), most);
    }

    // A value of the wrong kind fails the start-up, which shows the error view.
    void badConfigFailsStartup_data()
    {
        // Each row holds one value of the wrong kind inside an otherwise readable configuration.
        // Such values are not converted: the text "true" does not pass for a boolean, nor the
        // number 1 for a name.
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("description") << QByteArray(R"({"operatesCandidates":{"description":7}})");
        QTest::newRow("prefilled") << QByteArray(R"({"operatesCandidates":{"prefilled":"yes"}})");
        QTest::newRow("a location's name") << QByteArray(R"({"operatesCandidates":[{"name":1}]})");
        QTest::newRow("a location's head office") << QByteArray(R"({"operatesCandidates":[{"isHq":"true"}]})");
        QTest::newRow("a competitor's platforms") << QByteArray(R"({"competitorProposals":[{"id":"c","platforms":{}}]})");
    }
    void badConfigFailsStartup()
    {
        QFETCH(QByteArray, config);
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state(config.constData());
        auto& page = rig.open();
        QCOMPARE(page.view(), Research::View::InitError);
        QVERIFY(!page.initErrorText().isEmpty());
        // The start-up stops before the pieces: none was asked for, which is why no generate reply
        // is scripted here.
        QCOMPARE(rig.asks("a"), 0);
    }

    // Exactly what the operates chapter commits.
    void operatesCommit_data()
    {
        QTest::addColumn<QByteArray>("config");
        // Each action is a verb, then a row index where it needs one, then the new name. They run
        // in order, so an index refers to the rows as the earlier actions left them.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QString>("sent");
        // Row 0 has blanks around its name to show the trimming, row 1 is the head office, and row
        // 2 is a plain row that can take the mark over.
        const QByteArray three = R"({"operatesCandidates":[{"name":"  North  "},{"name":"South","isHq":true},{"name":"East"}]})";
        QTest::newRow("one place confirmed")
            << QByteArray(R"({"operatesCandidates":{"singleLocationLikely":true}})") << QStringList{"confirm"}
            << R"({"editedOutputs":{"skipped":true}})";
        QTest::newRow("names trimmed, the head office marked")
            << three << QStringList{} << R"({"editedOutputs":{"locations":[{"name":"North"},{"name":"South","isHq":true},{"name":"East"}]}})";
        // "name 1 " splits into "name", "1" and an empty word, so row 1 is set to an empty text.
        // The commit leaves blank rows out, and neither of the two rows sent carries isHq.
        QTest::newRow("a blank head office: not sent, no isHq at all")
            << three << QStringList{"name 1 ", "hq 1"} << R"({"editedOutputs":{"locations":[{"name":"North"},{"name":"East"}]}})";
        // Tapping the marked row clears the mark. The key is then missing from the body
        // altogether; it is not sent as false.
        QTest::newRow("the head office tapped again: none")
            << three << QStringList{"hq 1"} << R"({"editedOutputs":{"locations":[{"name":"North"},{"name":"South"},{"name":"East"}]}})";
        // There is one head office at a time: marking East at index 2 takes the mark from South,
        // whose entry goes out with its name alone.
        QTest::newRow("another head office")
            << three << QStringList{"hq 2"} << R"({"editedOutputs":{"locations":[{"name":"North"},{"name":"South"},{"name":"East","isHq":true}]}})";
        // After "remove 0" South is row 0 and East row 1, so the added row is index 2, the one
        // "name 2 West" fills. The mark moves along with South instead of staying at index 1.
        QTest::newRow("a row removed, one added")
            << three << QStringList{"remove 0", "add", "name 2 West"}
            << R"({"editedOutputs":{"locations":[{"name":"South","isHq":true},{"name":"East"},{"name":"West"}]}})";
        // Expanding leaves the question for the rows, where a blank row 0 is already waiting, so
        // the name can be set without "add". The commit then carries locations in place of
        // "skipped".
        QTest::newRow("more locations after all")
            << QByteArray(R"({"operatesCandidates":{"singleLocationLikely":true}})") << QStringList{"expand", "name 0 Shop"}
            << R"({"editedOutputs":{"locations":[{"name":"Shop"}]}})";
    }
    void operatesCommit()
    {
        QFETCH(QByteArray, config);
        QFETCH(QStringList, actions);
        QFETCH(QString, sent);
        ResearchRig rig;
        auto& page = rig.openOnePiece(config.constData());
        for (const QString& action : actions) {
            const QStringList words = action.split(' ');
            if (words[0] == "confirm") page.confirmSingleLocation();
            else if (words[0] == "expand") page.expandOperates();
            else if (words[0] == "add") page.addLocation();
            else if (words[0] == "remove") page.removeLocation(words[1].toInt());
            else if (words[0] == "hq") page.toggleHeadOffice(words[1].toInt());
            else if (words[0] == "name") page.operatesRows()->rows().at(words[1].toInt()).holder->setText(words.mid(2).join(' '));
        }
        page.continueOnboarding();
        // The commits travel through the server while the event loop runs, so the body is read
        // only after the page has moved on.
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.lastBody("POST", "/onboarding/substep/footprint/locations/commit"), sent);
    }

    // The rows' limits, and what Continue and "Looks right" wait for.
    void operatesRows()
    {
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state(R"({"operatesCandidates":{"maxLocations":2,"locations":[{"name":" "}]}})");
        rig.generate("a", 200, kChapterGood);
        auto& page = rig.open();
        // With the piece ready, the unnamed row is the only thing left that can hold the Continue
        // pressed below.
        QVERIFY(rig.waitLoad("a", Load::Ready));
        QVERIFY(!page.operatesNamed());
        // The chapter keeps at least one row, so removing the only one leaves the count at 1.
        page.removeLocation(0);
        QCOMPARE(page.operatesRows()->count(), 1);
        // No row named: Continue does nothing.
        page.continueOnboarding();
        QVERIFY(!page.continueBusy());
        // With maxLocations 2 and one row present, the first call brings the count to 2 and the
        // second changes nothing.
        page.addLocation();
        page.addLocation();
        QCOMPARE(page.operatesRows()->count(), 2);
        // Row 0 is still blank. One named row is enough for the chapter to count as named.
        page.operatesRows()->rows().at(1).holder->setText("Depot");
        QVERIFY(page.operatesNamed());
        page.approveOperates();
        QVERIFY(page.operatesDone());
        QCOMPARE(page.operatesDoneLabel(), QStringLiteral("Looks right"));
        page.reopenOperates();
        QVERIFY(!page.operatesDone());
    }

    // A failed operates commit: the chapter opens with its error and Continue can be pressed again.
    void operatesFailure()
    {
        ResearchRig rig;
        rig.serve("POST", "/onboarding/substep/footprint/locations/commit", 500, "{}");
        auto& page = rig.openOnePiece(R"({"operatesCandidates":{"singleLocationLikely":true}})");
        page.confirmSingleLocation();
        QVERIFY(page.operatesDone());
        QCOMPARE(page.operatesDoneLabel(), QStringLiteral("One location"));
        page.continueOnboarding();
        // Busy goes back to false when the failed commit has been dealt with, so the checks below
        // see the final state and not one halfway through.
        QTRY_VERIFY(!page.continueBusy());
        QVERIFY(page.operatesFailed());
        QVERIFY(page.operatesForcedOpen());
        // The failure takes back the done state although the answer was given, so that the chapter
        // and its error are in view. The answer itself is kept: the second Continue below succeeds
        // without another confirmSingleLocation().
        QVERIFY(!page.operatesDone());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/research"));
        rig.serve("POST", "/onboarding/substep/footprint/locations/commit", 200, "{}");
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        // One commit for each press: the second Continue sends the piece again although its first
        // commit was answered. The server therefore has to accept a repeated commit of the same
        // piece.
        QCOMPARE(rig.count("POST", "/onboarding/substep/research/a/commit"), 2);
    }

    // Exactly what the competitors chapter commits.
    void competitorsCommit_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<QStringList>("toggles");
        QTest::addColumn<QString>("sent");
        QTest::newRow("all ticked") << QByteArray(kThreeCompetitors) << QStringList{}
                                    << R"({"editedOutputs":{"confirmed":["c1","c2","c3"],"deselected":[]}})";
        // The ticks start as c1, c2, c3. Unticking c1, c3 and c2 empties the list, and the last
        // toggle puts c1 back. The deselected ones come out as c2, c3, the order of the proposals,
        // although c3 was unticked before c2.
        QTest::newRow("ticked again goes last; deselected in proposal order")
            << QByteArray(kThreeCompetitors) << QStringList{"c1", "c3", "c2", "c1"}
            << R"({"editedOutputs":{"confirmed":["c1"],"deselected":["c2","c3"]}})";
        // Unticking c1 leaves c2, c3; ticking it again appends it, so the body has c2, c3, c1. The
        // confirmed list follows the order of ticking, unlike the deselected one.
        QTest::newRow("re-ticked") << QByteArray(kThreeCompetitors) << QStringList{"c1", "c1"}
                                   << R"({"editedOutputs":{"confirmed":["c2","c3","c1"],"deselected":[]}})";
        // An empty proposals list still shows the chapter, and Continue sends "skipped" instead of
        // two empty lists.
        QTest::newRow("no proposals") << QByteArray(R"({"competitorProposals":[]})") << QStringList{}
                                      << R"({"editedOutputs":{"skipped":true}})";
    }
    void competitorsCommit()
    {
        QFETCH(QByteArray, config);
        QFETCH(QStringList, toggles);
        QFETCH(QString, sent);
        ResearchRig rig;
        auto& page = rig.openOnePiece(config.constData());
        QVERIFY(page.competitorsShown());
        for (const QString& id : toggles) page.toggleCompetitor(id);
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.lastBody("POST", "/onboarding/substep/competitors/confirm/commit"), sent);
    }

    // One Continue goes on whatever watching the competitors came to; the outcomes that are not
    // clean are read into their notices on the way.
    void outcomes_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("headlines");
        // An outcome that is not an object is ignored, and a tracked competitor without a warning
        // gives no notice.
        QTest::newRow("clean") << QByteArray(R"({"outcomes":[{"name":"Acme","status":"tracked"},"x"]})") << QStringList{};
        // Platform ids are turned into their display names, and an entry that is not text, here 3,
        // is left out of the sentence.
        QTest::newRow("partial on YouTube and X")
            << QByteArray(R"({"outcomes":[{"name":"Acme","status":"partial","platformsResolved":["youtube","x",3]}]})")
            << QStringList{"I'm watching Acme on YouTube and X, but not everywhere."};
        QTest::newRow("tracked with a warning")
            << QByteArray(R"({"outcomes":[{"name":"Acme","status":"tracked","identityWarning":"Two accounts share the name."}]})")
            << QStringList{"I'm watching Acme."};
        // The warning is judged after trimming, so two blanks count as none. A missing status does
        // not cause a notice either.
        QTest::newRow("a blank warning is clean")
            << QByteArray(R"({"outcomes":[{"name":"Acme","identityWarning":"  "}]})") << QStringList{};
    }
    void outcomes()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, headlines);
        ResearchRig rig;
        rig.server().route("POST", "/onboarding/substep/competitors/confirm/commit", loopback::Reply::json(200, reply));
        auto& page = rig.openOnePiece(kThreeCompetitors);
        page.continueOnboarding();
        // The page moves on with notices pending too: a partial or doubtful outcome informs the
        // user but asks for no second press.
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.count("POST", "/onboarding/substep/competitors/confirm/commit"), 1);
        QStringList got;
        for (const QVariant& notice : page.outcomeNotices()) got << notice.toMap().value("headline").toString();
        QCOMPARE(got, headlines);
    }

    // Continue while something is still open names it, and nothing is sent; once it is
    // answered the hint goes and one press continues, whatever the competitors' outcomes.
    void continueNamesWhatIsOpen_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::addColumn<bool>("pieceLoading");
        // "answer" picks the step that settles the open item: "confirm", "name", or "ready" for a
        // piece whose reply arrives.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("hint");
        const QString operates = QStringLiteral("Answer \u201cWhere you operate\u201d to continue.");
        QTest::newRow("one place not confirmed")
            << QByteArray(R"({"operatesCandidates":{"singleLocationLikely":true},"competitorProposals":[{"id":"c1","name":"Acme"}]})")
            << false << "confirm" << operates;
        QTest::newRow("no place named")
            << QByteArray(R"({"operatesCandidates":{"locations":[{"name":" "}]},"competitorProposals":[{"id":"c1","name":"Acme"}]})")
            << false << "name" << operates;
        QTest::newRow("a piece still loading") << QByteArray("{}") << true << "ready"
                                               << QStringLiteral("I'm still looking into \u201cTitle a\u201d. Continue works once it's in.");
    }
    void continueNamesWhatIsOpen()
    {
        QFETCH(QByteArray, config);
        QFETCH(bool, pieceLoading);
        QFETCH(QString, answer);
        QFETCH(QString, hint);
        ResearchRig rig;
        // The competitor comes back as failed on purpose: the final Continue has to reach the
        // walker all the same. The loading case has no proposals and does not need this route.
        rig.server().route("POST", "/onboarding/substep/competitors/confirm/commit",
                           loopback::Reply::json(200, R"({"outcomes":[{"id":"c1","name":"Acme","status":"failed"}]})"));
        rig.pieces({"a"});
        rig.state(config.constData());
        rig.generate("a", pieceLoading ? 202 : 200, pieceLoading ? R"({"status":"generating"})" : kChapterGood);
        rig.commitsAnswer("a");
        auto& page = rig.open();
        // Waits for the first ask and then for the polling to start, since the step further down
        // moves the clock by kPollMs and relies on a poll being due.
        if (pieceLoading) QVERIFY(rig.waitAsks("a", 1) && QTest::qWaitFor([&] { return page.polling(); }, 10000));
        else QVERIFY(rig.waitLoad("a", Load::Ready));
        // An open item alone shows no hint; it appears only in response to a press of Continue.
        QVERIFY(page.continueHint().isEmpty());
        page.continueOnboarding();
        QCOMPARE(page.continueHint(), hint);
        QVERIFY(!page.continueBusy());
        // Lets pending events run first, so that a commit sent by mistake would have had its
        // chance to arrive before the count of 0 is checked.
        QVERIFY(settle());
        QCOMPARE(rig.count("POST", "/onboarding/substep/research/a/commit"), 0);

        // Created after the refused press, so the signals it records come from the answer and not
        // from the hint appearing.
        QSignalSpy changes(&page, &Research::changed);
        if (answer == "confirm") {
            page.confirmSingleLocation();
        } else if (answer == "name") {
            page.operatesRows()->rows().at(0).holder->setText("High Street");
        } else {
            // The new reply has to be in place before the clock moves, because advancing by
            // kPollMs is what makes the page ask again.
            rig.generate("a", 200, kChapterGood);
            rig.advance(Research::kPollMs);
            QVERIFY(rig.waitLoad("a", Load::Ready));
        }
        // The view hears that the hint went.
        QVERIFY(!changes.isEmpty());
        QVERIFY(page.continueHint().isEmpty());
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.count("POST", "/onboarding/substep/research/a/commit"), 1);
    }

    // Continue: the count against the total, the free text on the first piece only, skipped and
    // failed pieces, a loading piece holding it, and a failed piece commit.
    void continuePieces()
    {
        ResearchRig rig;
        rig.pieces({"p1", "p2", "p3"});
        rig.state();
        rig.generate("p1", 200, kChapterGood);
        // A status of "failed" inside a 200 reply counts as an error, not as a loaded piece.
        // Unlike the loading p3, the failed p2 does not hold Continue.
        rig.generate("p2", 200, R"({"status":"failed"})");
        rig.generate("p3", 202, R"({"status":"generating"})");
        for (const char* id : {"p1", "p2", "p3"}) rig.commitsAnswer(id);
        auto& page = rig.open();
        QVERIFY(rig.waitLoad("p1", Load::Ready) && rig.waitLoad("p2", Load::Error) && rig.waitAsks("p3", 1));
        QTRY_VERIFY(page.polling());
        page.continueOnboarding();
        QVERIFY(!page.continueBusy());
        rig.generate("p3", 200, kChapterGood);
        rig.advance(Research::kPollMs);
        QVERIFY(rig.waitLoad("p3", Load::Ready));
        // Skipping commits the piece at once, before any Continue. Continue commits it again,
        // which is why the check at the end looks at the last of p1's bodies.
        page.skip("p1");
        QTRY_COMPARE(rig.count("POST", "/onboarding/substep/research/p1/commit"), 1);
        // The editor's text becomes one pick per line: the dash, the bullet, the outer blanks and
        // the empty line are dropped, which gives "kept" and "also".
        rig.row("p3").holder->setText("  - kept\n\n• also  ");
        page.freeText()->setText("  more about us  ");

        // Held replies stop the run after each request; otherwise the "Saving" labels could pass
        // too quickly to be read.
        rig.server().setHeld(true);
        QStringList labels{page.continueLabel()};
        page.continueOnboarding();
        for (int i = 0; i < 3; ++i) {
            labels << page.continueLabel();
            // Exactly one request is waiting each time, since a piece is sent only after the
            // previous one was answered. Releasing it moves the label from "Saving 0 of 3…" to 1
            // and then 2; after the third the page may leave instead, hence the second half of the
            // condition below.
            QTRY_COMPARE(rig.server().heldCount(), 1);
            rig.server().releaseHeld();
            QTRY_VERIFY(page.continueLabel() != labels.last() || rig.location() != QStringLiteral("/onboarding/research"));
        }
        rig.server().setHeld(false);
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(labels, (QStringList{"Continue", "Saving 0 of 3…", "Saving 1 of 3…", "Saving 2 of 3…"}));
        QCOMPARE(rig.bodies("POST", "/onboarding/substep/research/p1/commit").last(),
                 QStringLiteral(R"({"editedOutputs":{"pickedCandidates":[],"freeText":"more about us"},"status":"SKIPPED"})"));
        // A failed piece is committed with no picks and no status. It has no freeText key either,
        // because that text goes with the first piece only.
        QCOMPARE(rig.lastBody("POST", "/onboarding/substep/research/p2/commit"), QStringLiteral(R"({"editedOutputs":{"pickedCandidates":[]}})"));
        QCOMPARE(rig.lastBody("POST", "/onboarding/substep/research/p3/commit"),
                 QStringLiteral(R"({"editedOutputs":{"pickedCandidates":["kept","also"]}})"));
    }
    void continueFailure()
    {
        ResearchRig rig;
        rig.pieces({"p1", "p2"});
        rig.state();
        rig.generate("p1", 200, kChapterGood);
        rig.generate("p2", 200, kChapterGood);
        rig.commitsAnswer("p1");
        // p1 is saved and p2 is refused, so the run breaks off halfway with one piece already
        // stored.
        rig.commitsAnswer("p2", 500);
        auto& page = rig.open();
        QVERIFY(rig.waitLoad("p1", Load::Ready) && rig.waitLoad("p2", Load::Ready));
        page.continueOnboarding();
        QTRY_VERIFY(!page.continueBusy());
        QCOMPARE(page.continueError(), QString::fromLatin1(Research::kCommitFailed));
        QCOMPARE(page.continueLabel(), QStringLiteral("Continue"));
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/research"));
        rig.commitsAnswer("p2");
        page.continueOnboarding();
        // Checked without waiting: the press itself clears the old error, before any reply has
        // come.
        QVERIFY(page.continueError().isEmpty());
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        // A retry starts again from the first piece, so p1 is sent twice although only p2 had
        // failed.
        QCOMPARE(rig.count("POST", "/onboarding/substep/research/p1/commit"), 2);
    }
};

MORVANE_TEST(ResearchChapterTest)

#include "research_chapter_tests.moc"
