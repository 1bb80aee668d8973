// The research page's controller against the loopback server: start-up and where it leaves
// for, the locked pieces, what each answer makes of a piece, the poll, retries with their
// generations, the hooks on the clock, the auto-skip notice, the hand-off to the interview and
// the back arrow.

#include "onboarding/research/research_rig.h"

#include "support/refused_origin.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "net/http_engine.h"

#include <QSignalSpy>

using ResearchPiece::Load;
using ResearchPiece::State;

namespace {

// The labels matter to other tests: as text they become "- Warm\n- Early", which the editing and
// the older-generation tests compare against.
const char* const kGood = R"({"candidates":[{"id":"a","label":"Warm"},{"id":"b","label":"Early"}],"source":"research"})";
const char* const kGenerating = R"({"status":"generating"})";

// Makes an answer with n numbered hooks, "hook 1" upwards, so that a test can read their order
// from the text. The one candidate and the source make the piece itself Good; the default
// confidence is high enough for a hook to show.
QString hooksOf(int n, double confidence = 0.9)
{
    nlohmann::ordered_json hooks = nlohmann::ordered_json::array();
    for (int i = 1; i <= n; ++i) hooks.push_back({{"text", "hook " + std::to_string(i)}, {"confidence", confidence}});
    return QString::fromStdString(nlohmann::ordered_json{{"candidates", nlohmann::ordered_json::array({{{"label", "x"}}})},
                                                          {"source", "research"},
                                                          {"pamperingHooks", hooks}}
                                      .dump());
}

} // namespace

// Each test builds its own rig, so no server route, clock time or page is carried over. Page
// timers move with rig.advance() alone, while answers arrive over a real socket; hence the exact
// checks on times and the QTRY waits on answers.
class ResearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Where start-up leaves for, and what it holds back.
    void startup_data()
    {
        QTest::addColumn<QStringList>("pieces");
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<bool>("leaves");
        // The %1 is filled in by QByteArray::replace, which changes the array in place, so each
        // row works on its own copy of the constant.
        const QByteArray module = R"({"currentSubstep":{"moduleId":"profile","substepId":"x","kind":"module"},)"
                                  R"("progress":{"completed":%1,"total":9}})";
        QTest::newRow("no substeps: the walker") << QStringList{} << QByteArray(R"({"progress":{"completed":1,"total":9}})") << true;
        QTest::newRow("a module substep at 3 of 9: the walker") << QStringList{"a"} << QByteArray(module).replace("%1", "3") << true;
        // The counterpart of the row above with one number changed: a module substep sends the
        // user away while steps are left, but not once completed equals total.
        QTest::newRow("the same at 9 of 9: stays") << QStringList{"a"} << QByteArray(module).replace("%1", "9") << false;
        QTest::newRow("no current substep: stays") << QStringList{"a"} << QByteArray(R"({"progress":{"completed":3,"total":9}})")
                                                   << false;
    }
    void startup()
    {
        QFETCH(QStringList, pieces);
        QFETCH(QByteArray, state);
        QFETCH(bool, leaves);
        ResearchRig rig;
        rig.pieces(pieces);
        rig.server().route("GET", "/onboarding/state", loopback::Reply::json(200, state));
        rig.generate("a", 200, kGood);
        // Started by hand and not through rig.open(): open() waits for the view to leave Loading,
        // which does not happen in the rows that go to the walker.
        rig.page = std::make_unique<Research>(rig.env.services());
        rig.page->start();
        // The frame's ingestion strip reads the status over the page's own walker client.
        QVERIFY(rig.page->ingestion());
        QTRY_COMPARE(rig.server().count("GET", "/onboarding/ingestion-status"), 1);
        if (leaves) {
            // Leaving is put off to a frame callback. Until the test pumps a frame the location is
            // unchanged and the view stays at Loading, so the body is never shown on the way out.
            QTRY_VERIFY(rig.frames->pendingCallbacks() > 0);
            QCOMPARE(rig.location(), QStringLiteral("/onboarding/research"));
            QCOMPARE(rig.page->view(), Research::View::Loading);
            rig.frames->pumpFrame();
            QCOMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
            // A page that is about to leave must not start research: the piece is listed here, yet
            // it is not asked for.
            QCOMPARE(rig.asks("a"), 0);
        } else {
            QVERIFY(rig.waitLoad("a", Load::Ready));
            QCOMPARE(rig.page->view(), Research::View::Body);
            // The frame is pumped in this case too, since a leave that was wrongly scheduled would
            // not change the location until then.
            rig.frames->pumpFrame();
            QCOMPARE(rig.location(), QStringLiteral("/onboarding/research"));
        }
    }

    // Nothing to research for the profession on the walker's research step: the step is
    // committed as done, then the walk goes on at the walker; a failed commit stays with Retry.
    void nothingToResearch_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("saved: the walker") << 200;
        QTest::newRow("not saved: the page says so") << 500;
    }
    void nothingToResearch()
    {
        QFETCH(int, status);
        ResearchRig rig;
        rig.pieces({});
        // This state names the research step as the current one. That is the difference from the
        // "no substeps" row of startup(), which has no current substep and therefore nothing to
        // commit.
        rig.state();
        // The first "research" is the module and the second the step, so this is the commit of the
        // whole step and not of one of its pieces.
        const QString step = QStringLiteral("/onboarding/substep/research/research/commit");
        rig.server().route("POST", step, loopback::Reply::json(status, "{}"));
        rig.page = std::make_unique<Research>(rig.env.services());
        rig.page->start();
        QTRY_COMPARE(rig.server().count("POST", step), 1);
        // The picks are empty and no status is sent, unlike the commit of a skipped piece, which
        // adds "SKIPPED".
        QCOMPARE(rig.bodies("POST", step), QStringList{R"({"editedOutputs":{"pickedCandidates":[]}})"});
        if (status == 200) {
            QTRY_VERIFY(rig.frames->pendingCallbacks() > 0);
            rig.frames->pumpFrame();
            QCOMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
            return;
        }
        QTRY_COMPARE(rig.page->view(), Research::View::InitError);
        QCOMPARE(rig.page->initErrorText(), QString::fromLatin1(Research::kNothingToResearchFailed));
        // Pumping a frame shows that no leave was waiting: after a failed commit the user has to
        // stay where Retry is.
        rig.frames->pumpFrame();
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/research"));
        rig.server().route("POST", step, loopback::Reply::json(200, "{}"));
        // Retry runs the start-up again, commit included, which makes the second request counted
        // at the end. The route was changed first, so this one succeeds.
        rig.page->retryStartup();
        QTRY_VERIFY(rig.frames->pendingCallbacks() > 0);
        rig.frames->pumpFrame();
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.server().count("POST", step), 2);
    }

    // A hint holds research at the identity card until it is confirmed.
    void identityGate()
    {
        ResearchRig rig;
        rig.pieces({"a", "b"});
        rig.state();
        // Replaces the 404 that the rig answers by default; with that 404 there is no hint and the
        // page goes straight to its body.
        rig.serve("GET", "/onboarding/identity-hint", 200, R"({"data":{"name":"Asha Rao"}})");
        rig.generate("a", 200, kGood);
        rig.generate("b", 200, kGood);
        auto& page = rig.open();
        QCOMPARE(page.view(), Research::View::Identity);
        // Settling first gives a request sent too early the time to reach the server; without it
        // the count of 0 would prove nothing.
        QVERIFY(settle());
        QCOMPARE(rig.asks("a") + rig.asks("b"), 0);
        page.confirmIdentity();
        // The view changes within the call, before any answer; the pieces are asked for from here
        // on.
        QCOMPARE(page.view(), Research::View::Body);
        QVERIFY(rig.waitLoad("a", Load::Ready));
        QVERIFY(rig.waitLoad("b", Load::Ready));
        QCOMPARE(rig.asks("a"), 1);
        // A first ask carries "async" alone. "force" is added by a retry, see retries().
        QCOMPARE(rig.bodies("POST", ResearchRig::path("a", "generate")), QStringList{R"({"async":true})"});
    }

    // Finished pieces show as rows, are not asked for, and reopen from their content.
    void lockedPieces()
    {
        ResearchRig rig;
        rig.pieces({"s", "q", "d", "blank"});
        // Four kinds of finished piece: skipped, answered in the interview (told by its source),
        // done with content, and done with content that is just spaces. The last one is locked
        // like the others and differs when it is reopened.
        rig.state("{}", R"({"s":{"status":"SKIPPED"},"q":{"status":"COMPLETED","source":"qa_interview"},)"
                        R"("d":{"status":"COMPLETED","content":"- a\n• b\n\n* c"},"blank":{"status":"COMPLETED","content":"  "}})");
        rig.generate("blank", 200, kGood);
        auto& page = rig.open();
        QVERIFY(settle());
        QCOMPARE(rig.role("s", ResearchPieceModel::LockedLabelRole).toString(), QStringLiteral("Skipped"));
        QCOMPARE(rig.role("q", ResearchPieceModel::LockedLabelRole).toString(), QStringLiteral("Answered"));
        QCOMPARE(rig.role("d", ResearchPieceModel::LockedLabelRole).toString(), QStringLiteral("Done"));
        // Counts the generate requests of all pieces by the end of their path, so "blank" is
        // covered too: a lack of content does not unlock a piece by itself.
        int generated = 0;
        for (const auto& request : rig.server().requests()) generated += request.path.endsWith(QLatin1String("/generate"));
        QCOMPARE(generated, 0);

        // The saved content takes the place of an answer: its lines are brought to the "- " form,
        // each of the three becomes a candidate, and the piece is Good without a request.
        page.reopenLocked("d");
        QCOMPARE(rig.text("d"), QStringLiteral("- a\n- b\n- c"));
        QCOMPARE(rig.row("d").locked, ResearchPiece::Locked::None);
        QCOMPARE(rig.row("d").result->candidates.size(), 3);
        QCOMPARE(rig.pieceState("d"), State::Good);
        QCOMPARE(rig.role("d", ResearchPieceModel::StateLabelRole).toString(), QStringLiteral("Ready"));
        QCOMPARE(rig.role("d", ResearchPieceModel::NeedsChoiceRole).toBool(), false);
        QCOMPARE(rig.role("d", ResearchPieceModel::LooksRightRole).toBool(), true);
        QCOMPARE(rig.asks("d"), 0);

        // Reopened without content, the piece gets a new holder: edits through the old one no
        // longer reach the row.
        QPointer<SectionTextHolder> old = rig.row("blank").holder;
        page.reopenLocked("blank");
        // The old holder is still alive at this point although the row has a new one. It is
        // deleted later, from the event loop, so code that still holds it in the same call does
        // not touch freed memory.
        QVERIFY(old && rig.row("blank").holder != old);
        // Made after the reopening, so that the row changes of the reopening itself are not
        // counted.
        QSignalSpy rows(page.pieces(), &QAbstractItemModel::dataChanged);
        old->setText(QStringLiteral("typed into the old one"));
        QCOMPARE(rows.size(), 0);
        QTRY_VERIFY(!old);
        QVERIFY(rig.waitLoad("blank", Load::Ready));
        QCOMPARE(rig.asks("blank"), 1);
    }

    // What an answer makes of a piece: its state, its copy and whether "Looks right" shows.
    void pieceStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("explanation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("looksRight");
        // A missing source weighs more than the candidates: the piece has one, yet it reads as not
        // found.
        QTest::newRow("a result without a source, even with candidates")
            << 200 << QByteArray(R"({"candidates":[{"label":"a"}]})") << int(State::CouldNotFind) << "Couldn't find"
            << "I couldn't find much here — want to tell me?" << "" << true;
        QTest::newRow("no candidates from research") << 200 << QByteArray(R"({"candidates":[],"source":"research"})")
                                                     << int(State::Thin) << "Found little" << "I found very little on this." << ""
                                                     << true;
        // The same empty list as in the row above; the source alone moves it from Thin to
        // CouldNotFind.
        QTest::newRow("no candidates from the catalogue")
            << 200 << QByteArray(R"({"candidates":[],"source":"catalog-defaults"})") << int(State::CouldNotFind)
            << "Couldn't find" << "I couldn't find much here — want to tell me?" << "" << true;
        QTest::newRow("good") << 200 << QByteArray(kGood) << int(State::Good) << "Ready" << "" << "" << true;
        QTest::newRow("failed without a message") << 200 << QByteArray(R"({"status":"failed"})") << int(State::TroubleLoading)
                                                  << "Couldn't load" << "I had trouble loading this." << "Generation failed."
                                                  << false;
        // A missing message gets the default "Generation failed.", while an empty one is kept as
        // sent. The reader has to tell the two apart.
        QTest::newRow("failed with an empty message") << 200 << QByteArray(R"({"status":"failed","message":""})")
                                                      << int(State::TroubleLoading) << "Couldn't load"
                                                      << "I had trouble loading this." << "" << false;
        QTest::newRow("503") << 503 << QByteArray("{}") << int(State::TroubleLoading) << "Couldn't load"
                             << "I had trouble loading this." << "The server answered with an error (503)." << false;
        // Valid JSON that is not an object must end as a load error with a general message, not
        // leave the piece loading.
        QTest::newRow("a reply of another shape") << 200 << QByteArray("[1]") << int(State::TroubleLoading) << "Couldn't load"
                                                  << "I had trouble loading this." << "Something went wrong on the way." << false;
    }
    void pieceStates()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, state);
        QFETCH(QString, label);
        QFETCH(QString, explanation);
        QFETCH(QString, message);
        QFETCH(bool, looksRight);
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state();
        rig.generate("a", status, body);
        rig.open();
        // Waits for the end of Loading and not for one certain load, because some rows end in
        // Error and others in Ready.
        QTRY_VERIFY(rig.row("a").load != Load::Loading);
        QCOMPARE(int(rig.pieceState("a")), state);
        QCOMPARE(rig.role("a", ResearchPieceModel::StateLabelRole).toString(), label);
        QCOMPARE(rig.role("a", ResearchPieceModel::ExplanationRole).toString(), explanation);
        QCOMPARE(rig.role("a", ResearchPieceModel::MessageRole).toString(), message);
        QCOMPARE(rig.role("a", ResearchPieceModel::LooksRightRole).toBool(), looksRight);
        // "Looks right" and the need for a choice are separate: a Thin or CouldNotFind piece shows
        // both, a failed one asks for a choice without "Looks right".
        QCOMPARE(rig.role("a", ResearchPieceModel::NeedsChoiceRole).toBool(), state != int(State::Good));
    }

    // Failures of the request itself.
    void transportFailures()
    {
        {
            ResearchRig rig;
            rig.pieces({"a"});
            rig.state();
            // The answer takes 3000 ms and the engine waits 100 ms, so the timeout comes first. It
            // is set before open(), which sends the request.
            rig.generate("a", loopback::Reply::json(200, kGood).withDelay(3000));
            rig.env.services().http().engine().options().receiveTimeout = std::chrono::milliseconds(100);
            rig.open();
            QVERIFY(rig.waitLoad("a", Load::Error));
            QCOMPARE(rig.row("a").message, QStringLiteral("This took too long to come back."));
        }
        {
            ResearchRig rig;
            rig.pieces({"a"});
            rig.state();
            // The page has to open while the server can still be reached, since its pieces and
            // state come from there; the origin is changed afterwards.
            auto& page = rig.open();
            // The page's client was made over its root's engine: point that engine nowhere.
            rig.env.services().http().engine().options().baseUrl = refusedOrigin();
            page.retry("a");
            rig.advance(500);
            // The wait is on the message: an Error load alone would not tell the retry's failure
            // from one left by the first ask.
            QVERIFY(QTest::qWaitFor([&] { return rig.row("a").message == QStringLiteral("I couldn't reach the server."); }, 10000));
        }
    }

    // Typing follows the text; "Looks right" folds, a title tap reopens; skip and unskip.
    void editsApproveAndSkip()
    {
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state();
        rig.generate("a", 200, kGood);
        rig.commitsAnswer("a");
        auto& page = rig.open();
        QVERIFY(rig.waitLoad("a", Load::Ready));
        QCOMPARE(rig.text("a"), QStringLiteral("- Warm\n- Early"));
        // The holder is the shared text of the row and its editor, so writing to it stands for
        // typing, and the model has to follow through its change signal.
        SectionTextHolder* holder = rig.row("a").holder;
        QSignalSpy rows(page.pieces(), &QAbstractItemModel::dataChanged);
        holder->setText(QStringLiteral("- Warm\n- Early!"));
        QCOMPARE(rig.role("a", ResearchPieceModel::LooksRightRole).toBool(), false);
        QCOMPARE(rows.size(), 1);
        // Putting the old text back brings "Looks right" back. The rule compares the text with
        // what was generated and does not remember that an edit took place.
        holder->setText(QStringLiteral("- Warm\n- Early"));
        QCOMPARE(rig.role("a", ResearchPieceModel::LooksRightRole).toBool(), true);

        page.approve("a");
        QVERIFY(rig.row("a").approved);
        // The flag decides: with false the tap leaves the approved card folded, with true it
        // clears the approval.
        page.titleTapped("a", false);
        QVERIFY(rig.row("a").approved);
        page.titleTapped("a", true);
        QVERIFY(!rig.row("a").approved);
        // An open card stays open.
        page.titleTapped("a", false);
        QVERIFY(!rig.row("a").approved && !rig.row("a").skipped);

        page.approve("a");
        // Skipping an approved piece clears the approval, so the row is not in both states at
        // once.
        page.skip("a");
        QVERIFY(rig.row("a").skipped);
        QVERIFY(!rig.row("a").approved);
        // The list has a single body, which also shows that the approvals before it had posted no
        // commit to this path by then.
        QTRY_COMPARE(rig.bodies("POST", ResearchRig::path("a", "commit")),
                     QStringList{R"({"editedOutputs":{"pickedCandidates":[]},"status":"SKIPPED"})"});
        // A title tap with true undoes a skip just as it undoes an approval.
        page.titleTapped("a", true);
        QVERIFY(!rig.row("a").skipped);
    }

    // A piece still generating is asked again every 4 s, one pass at a time, and gives up after
    // 300 s from its first 202.
    void pollGivesUp()
    {
        ResearchRig rig;
        rig.pieces({"a", "b"});
        rig.state();
        rig.generate("a", 202, kGenerating);
        rig.generate("b", 202, kGenerating);
        auto& page = rig.open();
        QVERIFY(rig.waitAsks("a", 1) && rig.waitAsks("b", 1));
        QTRY_VERIFY(page.polling());
        // The server counts an ask when it arrives; its answer is read a moment later.
        QTRY_COMPARE(page.generatingIds().size(), 2);
        // 75 passes of 4 s reach 300 s exactly. Each piece was asked once at the start, so pass 1
        // brings the second ask and pass 75 the 76th.
        for (int pass = 1; pass <= 75; ++pass) {
            rig.advance(Research::kPollMs);
            // A pass asks "a" first and then "b", so once "b" has arrived "a" has been asked as
            // well.
            QVERIFY2(rig.waitAsks("b", pass + 1), qPrintable(QString::number(pass)));
            // The pass has to end before the clock moves on, because a tick that falls into a
            // running pass is dropped and the count would come out short.
            QTRY_VERIFY(!page.pollInFlight());
        }
        // At exactly 300 s the piece is still loading. The next tick, at 304 s, is past the limit
        // and gives up without another ask, which leaves 76.
        QCOMPARE(rig.row("a").load, Load::Loading);
        rig.advance(Research::kPollMs);
        QTRY_COMPARE(rig.row("b").message, QString::fromLatin1(Research::kTimedOut));
        QCOMPARE(rig.row("a").message, QString::fromLatin1(Research::kTimedOut));
        QCOMPARE(rig.asks("a"), 76);
        QVERIFY(!page.polling());
        // Three more periods show that the timer has stopped and does not just skip pieces that
        // timed out.
        rig.advance(Research::kPollMs * 3);
        QCOMPARE(rig.asks("a"), 76);
    }

    // A pass slower than the period: the ticks that come meanwhile start no second pass.
    void slowPassNoOverlap()
    {
        ResearchRig rig;
        rig.pieces({"a", "b"});
        rig.state();
        rig.generate("a", 202, kGenerating);
        rig.generate("b", 202, kGenerating);
        auto& page = rig.open();
        QTRY_COMPARE(page.generatingIds().size(), 2);
        // Holding starts after both first answers were read, so the held requests below belong to
        // the poll.
        rig.server().setHeld(true);
        rig.advance(Research::kPollMs);
        // One held request and not two: a pass waits for the answer of one piece before it asks
        // the next.
        QTRY_COMPARE(rig.server().heldCount(), 1);
        rig.advance(Research::kPollMs);
        rig.advance(Research::kPollMs);
        QCOMPARE(rig.server().heldCount(), 1);
        // The pass goes on with the second piece once the first answered.
        rig.server().releaseHeld();
        // Holding is still on, so the release lets the first answer out and the request for the
        // second piece is caught in turn.
        QTRY_COMPARE(rig.server().heldCount(), 1);
        // Two asks at the start and two from this one pass; a pass started by either of the extra
        // ticks would raise the number.
        QCOMPARE(rig.asks("a") + rig.asks("b"), 4);
        // Holding is switched off before the release, so that no later answer is kept back while
        // the rig ends.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
    }

    // Retries wait 500 ms, then 1000 ms, and end after two; an older answer after a retry is dropped.
    void retries()
    {
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state();
        // A standing answer, so the first ask and both retries fail alike and the test can go
        // through all the waits.
        rig.generate("a", 200, R"({"status":"failed","message":"first"})");
        auto& page = rig.open();
        QVERIFY(rig.waitLoad("a", Load::Error));
        page.retry("a");
        QVERIFY(!rig.row("a").mayRetry());
        // A second tap while a retry is waiting must not start or use up another one; the total of
        // 3 asks at the end shows that it did not.
        page.retry("a");
        rig.advance(499);
        QCOMPARE(rig.row("a").load, Load::Error);
        // The retry's answer is held, so the settle after the clock's step cannot bring it in
        // before the row is read.
        rig.server().setHeld(true);
        rig.advance(1);
        // The piece goes back to Loading when the wait is over and not at the tap: one millisecond
        // earlier it still showed the error.
        QCOMPARE(rig.row("a").load, Load::Loading);
        QTRY_COMPARE(rig.server().heldCount(), 1);
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QVERIFY(rig.waitLoad("a", Load::Error));
        // A retry adds "force" to the body, which tells it apart from the first ask and from a
        // plain poll.
        QCOMPARE(rig.bodies("POST", ResearchRig::path("a", "generate")).last(), QStringLiteral(R"({"async":true,"force":true})"));
        QVERIFY(rig.row("a").mayRetry());
        page.retry("a");
        // The second wait is twice the first: still the error at 999 ms, and the third ask at 1000
        // ms.
        rig.advance(999);
        QCOMPARE(rig.row("a").load, Load::Error);
        rig.advance(1);
        QVERIFY(rig.waitAsks("a", 3));
        QVERIFY(rig.waitLoad("a", Load::Error));
        QVERIFY(!rig.row("a").mayRetry());
        // Both retries are used up, so this call does nothing, however far the clock moves.
        page.retry("a");
        rig.advance(5000);
        QCOMPARE(rig.asks("a"), 3);
    }
    void olderGenerationDropped()
    {
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state();
        rig.generate("a", 202, kGenerating);
        auto& page = rig.open();
        QVERIFY(rig.waitAsks("a", 1));
        QTRY_VERIFY(page.polling());
        // A poll goes out whose failed answer is held back; meanwhile a retry answers good.
        rig.generate("a", 200, R"({"status":"failed"})");
        // Set before the clock moves, so that the request of this tick is the one caught.
        rig.server().setHeld(true);
        rig.advance(Research::kPollMs);
        QTRY_COMPARE(rig.server().heldCount(), 1);
        // Ending the hold lets new answers through but does not release the one already held; that
        // is how the later retry can overtake the earlier poll.
        rig.server().setHeld(false);
        rig.generate("a", 200, kGood);
        page.retry("a");
        rig.advance(500);
        QVERIFY(rig.waitLoad("a", Load::Ready));
        rig.server().releaseHeld();
        // The pass ends when the held answer has been read, so the checks below run after the old
        // failure came in and not before it.
        QTRY_VERIFY(!page.pollInFlight());
        QCOMPARE(rig.row("a").load, Load::Ready);
        QCOMPARE(rig.text("a"), QStringLiteral("- Warm\n- Early"));
    }

    // Hooks: at most 6 a visit, in order, each 3200 ms and then 320 ms of fade; the weak, the
    // empty, the malformed and the already shown never show; 85 counts as 0.85.
    static QStringList shownHooks(ResearchRig& rig)
    {
        QStringList shown;
        // The limit of 12 is above the 6 that may show: a page that never stopped would give a
        // list that is too long instead of a test that hangs.
        for (int i = 0; i < 12 && rig.page->hookShowing(); ++i) {
            shown << rig.page->hookText();
            rig.advance(Research::kHookMs - 1);
            // A wrong moment comes back as a one-word-like marker list, which fails the caller's
            // comparison and names the phase that went wrong.
            if (rig.page->hookText() != shown.last()) return {"hidden early"};
            rig.advance(1);
            // During the fade the text is already empty while hookShowing() stays true. Code that
            // takes an empty text for the end of the hooks would stop here too soon.
            if (!rig.page->hookText().isEmpty() || !rig.page->hookShowing()) return {"not fading"};
            rig.advance(Research::kHookFadeMs);
        }
        return shown;
    }
    void hooks()
    {
        {
            ResearchRig rig;
            rig.pieces({"a"});
            rig.state();
            rig.generate("a", loopback::Reply::json(200, hooksOf(8).toUtf8()));
            rig.open();
            QVERIFY(rig.waitLoad("a", Load::Ready));
            // Eight hooks are offered, all strong enough, so the list ends after six because of
            // the limit and not for want of hooks.
            QCOMPARE(shownHooks(rig), (QStringList{"hook 1", "hook 2", "hook 3", "hook 4", "hook 5", "hook 6"}));
        }
        ResearchRig rig;
        rig.pieces({"a", "b"});
        rig.state();
        // Two of the six entries pass. 0.59 is too weak and 0.6 is enough, so the limit itself
        // counts as in; 85 is read as a percentage. The empty text, the bare string and the number
        // as text are passed over without spoiling the rest.
        rig.generate("a", 200, R"({"candidates":[{"label":"x"}],"source":"research","pamperingHooks":[
            {"text":"low","confidence":0.59},{"text":"","confidence":0.9},{"text":"percent","confidence":85},
            "not a map",{"text":7},{"text":"plain","confidence":0.6}]})");
        rig.generate("b", 202, kGenerating);
        rig.open();
        QVERIFY(rig.waitLoad("a", Load::Ready));
        QTRY_VERIFY(rig.page->polling());
        QCOMPARE(rig.page->hookText(), QStringLiteral("percent"));
        // "percent" comes again from another piece. Shown hooks are remembered by their text for
        // the whole visit, so just "late" joins the queue.
        rig.generate("b", 200, R"({"candidates":[{"label":"y"}],"source":"research","pamperingHooks":[
            {"text":"percent","confidence":0.9},{"text":"late","confidence":0.9}]})");
        rig.advance(Research::kPollMs);
        QVERIFY(rig.waitLoad("b", Load::Ready));
        // 4 s in: "percent" has gone and "plain" shows (since 3.52 s); "late" waits behind it.
        QCOMPARE(rig.page->hookText(), QStringLiteral("plain"));
        // The sum is 2 × 3520 − 320 − 4000 − 1 = 2719 ms. With the 4000 ms already gone that is
        // 6719 ms, the last millisecond of "plain", which started at 3520 ms and shows for 3200
        // ms.
        rig.advance(2 * (Research::kHookMs + Research::kHookFadeMs) - Research::kHookFadeMs - Research::kPollMs - 1);
        QCOMPARE(rig.page->hookText(), QStringLiteral("plain"));
        // One millisecond ends "plain" and 320 ms its fade, so "late" starts at 7040 ms.
        rig.advance(1 + Research::kHookFadeMs);
        QCOMPARE(rig.page->hookText(), QStringLiteral("late"));
        rig.advance(Research::kHookMs + Research::kHookFadeMs);
        QVERIFY(!rig.page->hookShowing());
    }

    // The auto-skip notice: once per piece, none after a retry; "Tell me" opens the interview.
    void autoSkipNotice()
    {
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state();
        // The empty list makes the piece Thin, while "autoSkipped" marks its row as skipped and
        // raises the notice.
        rig.generate("a", 200, R"({"candidates":[],"source":"research","autoSkipped":true})");
        auto& page = rig.open();
        QVERIFY(rig.waitLoad("a", Load::Ready));
        QVERIFY(rig.row("a").skipped);
        QCOMPARE(page.noticeText(), QStringLiteral("I couldn't find much on Title a. Want to tell me?"));
        page.dismissNotice();
        QVERIFY(page.noticeText().isEmpty());
        // A retry is also possible on a piece that is Ready and skipped, not just on a failed one,
        // and it waits the same 500 ms.
        page.retry("a");
        rig.advance(500);
        // Waiting for the second ask comes first, because the piece was Ready before and a wait
        // for Ready alone could be met by the old answer.
        QVERIFY(rig.waitAsks("a", 2));
        QVERIFY(rig.waitLoad("a", Load::Ready));
        QVERIFY(page.noticeText().isEmpty());
    }

    // "Answer" replaces the location with the interview, carrying exactly the extra map.
    void interviewHandOff()
    {
        ResearchRig rig;
        rig.pieces({"a"});
        rig.state();
        rig.generate("a", 200, R"({"status":"failed"})");
        auto& page = rig.open();
        page.answer("a");
        // The location changes within the call, without a pumped frame, unlike the leave at
        // start-up.
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/research/interview"));
        // The whole map is compared, so an added or renamed key fails the test; "returnTo" gives
        // the interview the path back to this page.
        QCOMPARE(rig.router->currentPage()->state.extra.toMap(),
                 (QVariantMap{{"stepId", "research"}, {"substepId", "a"}, {"returnTo", "/onboarding/research"}}));
        // One page on the stack shows that the interview took the place of the research page and
        // was not put on top of it.
        QCOMPARE(rig.router->rootStack().size(), 1);
    }

    // The back arrow: a 204 hides it and keeps the page; a step back leaves for the walker.
    void back()
    {
        {
            ResearchRig rig;
            rig.pieces({"a"});
            rig.state();
            rig.serve("POST", "/onboarding/walker/back", 204, "");
            auto& page = rig.open();
            page.back();
            QTRY_VERIFY(!page.showBack());
            QCOMPARE(rig.location(), QStringLiteral("/onboarding/research"));
        }
        {
            ResearchRig rig;
            rig.pieces({"a"});
            rig.state();
            auto& page = rig.open();
            page.back();
            // The second tap comes while the first request is still out and must be ignored, or
            // the walker would go back two steps; the count of 1 below checks it.
            page.back();
            QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
            QCOMPARE(rig.count("POST", "/onboarding/walker/back"), 1);
        }
    }

    // Teardown while a poll is pending: the timers end and every holder is released once.
    void teardown()
    {
        ResearchRig rig;
        rig.pieces({"a", "b"});
        // The two operates candidates give the page two more rows with text holders of their own,
        // so all three kinds of holder are present at the teardown.
        rig.state(R"({"operatesCandidates":[{"name":"One"},{"name":"Two"}]})");
        rig.generate("a", 202, kGenerating);
        rig.generate("b", 200, kGood);
        auto& page = rig.open();
        QVERIFY(rig.waitLoad("b", Load::Ready));
        QTRY_VERIFY(page.polling());
        QStringList released;
        // The connection has no context object and writes to a local list, so that list has to
        // outlive the holders; they go with the page further down.
        const auto count = [&](QObject* holder, const QString& name) {
            QObject::connect(holder, &QObject::destroyed, [&released, name] { released << name; });
        };
        count(page.freeText(), "free");
        count(rig.row("a").holder, "a");
        count(rig.row("b").holder, "b");
        count(page.operatesRows()->rows().at(0).holder, "row0");
        count(page.operatesRows()->rows().at(1).holder, "row1");
        // The signal is sent while the page is being destroyed. The spy keeps what it recorded, so
        // it can be read after the page is gone, but the reference "page" must not be used from
        // then on.
        QSignalSpy cancelled(&page, &Research::timerCancelled);
        rig.page.reset();
        QCOMPARE(cancelled.size(), 1);
        QCOMPARE(cancelled.first().first().toString(), QStringLiteral("poll"));
        // The order is fixed: the free text, the pieces in list order, then the operates rows. A
        // holder that was leaked would be missing here.
        QCOMPARE(released, (QStringList{"free", "a", "b", "row0", "row1"}));
        const int asked = rig.asks("a");
        // Moving the clock after the teardown shows that no timer is left that could call into the
        // destroyed page.
        rig.advance(Research::kPollMs * 3);
        QCOMPARE(rig.asks("a"), asked);
    }
};

MORVANE_TEST(ResearchTest)

#include "research_tests.moc"
