// The walker page's controller: where a loaded state leads, what the page shows for a substep,
// and what each commit, step back and failure does.

#include "support/sent_requests.h"
#include "walker_rig.h"

#include "support/test_main.h"

#include "features/onboarding/walker/walker_records.h"

#include <QTest>

using loopback::Reply;

class WalkerControllerTest : public QObject {
    Q_OBJECT
private slots:
    // No substep left: onboarding completes, with the summary when the completion reads, without
    // it when it fails, whether or not a persona is set.
    void completes_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("subjects"); // -1: no completion handed on
        QTest::newRow("completed") << QByteArray("{}") << 200 << 4;
        QTest::newRow("completion failing") << QByteArray("{}") << 500 << -1;
        QTest::newRow("no persona") << QByteArray(R"({"personaSet":false})") << 200 << 4;
        QTest::newRow("completion unreadable") << QByteArray("{}") << 201 << -1;
    }
    void completes()
    {
        QFETCH(QByteArray, state);
        QFETCH(int, status);
        QFETCH(int, subjects);
        WalkerRig rig;
        rig.serveState(state);
        rig.serve("POST", "/onboarding/complete",
                  Reply::json(status, status == 201 ? R"({"modulesActivated":[1]})" : R"({"subjectsCount":4})"));
        rig.open();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/complete"));
        const QVariant extra = rig.router->currentPage()->state.extra;
        QCOMPARE(extra.isValid() ? extra.value<WalkerCompletion>().subjectsCount : -1, subjects);
        QCOMPARE(rig.count("POST", "/onboarding/complete"), 1);
    }

    // A substep with a page of its own, or a user without a persona, moves there after the frame
    // that showed the state; the location is replaced, not stacked.
    void movesAfterTheFrame_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<int>("body");
        QTest::newRow("no persona") << moduleState("single-select", R"({"options":["a"]})", R"("personaSet":false,)")
                                    << "/onboarding/persona-pick" << int(OnboardingWalkerController::Body::Card);
        QTest::newRow("goal proposal") << QByteArray(
            R"({"currentSubstep":{"moduleId":"goal-proposal","substepId":"pick"}})")
                                       << "/onboarding/goals" << int(OnboardingWalkerController::Body::Skeleton);
        QTest::newRow("research") << QByteArray(
            R"({"currentSubstep":{"moduleId":"research","substepId":"bio","kind":"research"}})")
                                  << "/onboarding/research" << int(OnboardingWalkerController::Body::Research);
        QTest::newRow("connect") << QByteArray(R"({"currentSubstep":{"moduleId":"connect","substepId":"connect"}})")
                                 << "/onboarding/connect" << int(OnboardingWalkerController::Body::Skeleton);
    }
    void movesAfterTheFrame()
    {
        QFETCH(QByteArray, state);
        QFETCH(QString, destination);
        QFETCH(int, body);
        WalkerRig rig;
        rig.serveState(state);
        SentRequests sent(rig.server(), rig.env.services().http());
        auto& controller = rig.open();
        QCOMPARE(int(controller.body()), body);
        QCOMPARE(controller.view(), OnboardingWalkerController::View::Substep);
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/walker"));

        rig.frames->pumpFrame();
        QCOMPARE(rig.location(), destination);
        QCOMPARE(rig.router->rootStack().size(), 1);
        // Nothing is asked for a substep only passed through (a research card's candidates
        // would fail there, and the next page would show the failure).
        QVERIFY(sent.settle());
        QCOMPARE(rig.count("POST", "/onboarding/substep/research/bio/generate"), 0);
    }

    // What a substep shown on the page shows: the introduction, a card chosen by the answer type
    // (an inner "config" is the card's, and its non-empty "answerType" wins), or the banner.
    void bodies_data()
    {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("body");
        QTest::addColumn<QString>("card"); // the card state's class, with its options
        QTest::newRow("introduction") << QByteArray(
            R"({"currentSubstep":{"moduleId":"introduction","substepId":"intro","title":"Hello there"}})")
                                      << int(OnboardingWalkerController::Body::Introduction) << "";
        QTest::newRow("inner multi-select")
            << moduleState("text", R"({"config":{"answerType":"multi-select","options":["a"]}})")
            << int(OnboardingWalkerController::Body::Card) << "MultiSelectCardState a";
        QTest::newRow("inner empty type") << moduleState("text", R"({"config":{"answerType":"","placeholder":"p"}})")
                                          << int(OnboardingWalkerController::Body::Card) << "TextEditCardState";
        QTest::newRow("single") << moduleState("single-select", R"({"options":["x","y"],"default":"y"})")
                                << int(OnboardingWalkerController::Body::Card) << "SingleSelectCardState x,y";
        QTest::newRow("oauth card") << moduleState("oauth", R"({"provider":"linkedin"})")
                                    << int(OnboardingWalkerController::Body::Card) << "OauthSubstepCardState";
    }
    void bodies()
    {
        QFETCH(QByteArray, state);
        QFETCH(int, body);
        QFETCH(QString, card);
        WalkerRig rig;
        rig.serveState(state);
        auto& controller = rig.open();
        QCOMPARE(controller.view(), OnboardingWalkerController::View::Substep);
        QCOMPARE(int(controller.body()), body);
        QString shown;
        if (SubstepCardState* state = controller.cardState()) {
            shown = QString::fromLatin1(state->metaObject()->className());
            QStringList values;
            for (const QVariant& option : state->property("options").toList())
                values << option.toMap().value("value").toString();
            if (!values.isEmpty()) shown += QLatin1Char(' ') + values.join(QLatin1Char(','));
        }
        QCOMPARE(shown, card);
        if (body == int(OnboardingWalkerController::Body::Introduction)) {
            QCOMPARE(controller.introTitle(), QStringLiteral("Hello there"));
            rig.serve("PUT", "/onboarding/step/introduction", Reply::json(500, "{}"));
            controller.completeIntroduction();
            QTRY_COMPARE(rig.count("GET", "/onboarding/state"), 2);
        }
        rig.frames->pumpFrame();
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    // An answer type this build does not know is logged and offered to be skipped; skipping
    // commits {"skipped": true} for that substep.
    void unknownAnswerType()
    {
        WalkerRig rig;
        rig.serveState(moduleState("slider", "{}"));
        rig.serve("POST", "/onboarding/substep/m/s/commit", Reply::json(200, "{}"));
        QTest::ignoreMessage(QtDebugMsg, "[OnboardingWalker] Unknown answerType \"slider\" (module=m, substep=s). "
                                         "Add it to SubstepAnswerType + SubstepRendererRegistry.");
        auto& controller = rig.open();
        QCOMPARE(controller.body(), OnboardingWalkerController::Body::UnknownType);
        QCOMPARE(controller.cardState(), nullptr);
        QTest::ignoreMessage(QtDebugMsg, "[OnboardingWalker] Unknown answerType \"slider\" (module=m, substep=s). "
                                         "Add it to SubstepAnswerType + SubstepRendererRegistry.");
        controller.skipUnknown();
        rig.settled();
        const auto commits = rig.server().requestsTo("POST", "/onboarding/substep/m/s/commit");
        QCOMPARE(commits.size(), 1);
        QCOMPARE(dumped(requestJson(commits.first())), QStringLiteral(R"({"editedOutputs":{"skipped":true}})"));
        QCOMPARE(rig.count("GET", "/onboarding/state"), 2);
    }

    // A commit whose reply asks to confirm categories shows the review panel under the committed
    // substep's heading, without a reload; the panel's end reloads the state.
    void commitWithReviews()
    {
        WalkerRig rig;
        rig.serveState(moduleState("single-select", R"({"options":["a","b"]})"));
        rig.serve("POST", "/onboarding/substep/m/s/commit",
                  Reply::json(200, R"({"categoryInferences":[{"goalId":"g1","category":"intel","needsConfirmation":true},)"
                                   R"({"goalId":"g2","category":"GROWTH"}]})"));
        auto& controller = rig.open();
        controller.cardState()->submit({{"selectedValues", QStringList{QStringLiteral("b")}}});
        QTRY_COMPARE(controller.body(), OnboardingWalkerController::Body::Review);
        QCOMPARE(controller.view(), OnboardingWalkerController::View::Substep);
        QCOMPARE(controller.pendingReviewCategories(), QStringList{QStringLiteral("INTEL")});
        QCOMPARE(controller.title(), QStringLiteral("Pick one"));
        QCOMPARE(rig.count("GET", "/onboarding/state"), 1);
        QVERIFY(controller.reviewPanel());
        controller.reviewPanel()->choose(4); // the inferred one: nothing to save
        QTRY_COMPARE(rig.count("GET", "/onboarding/state"), 2);
        rig.settled();
        QCOMPARE(controller.body(), OnboardingWalkerController::Body::Card);
        QVERIFY(controller.pendingReviewCategories().isEmpty());
    }

    // After a commit without reviews to confirm the state is reloaded, whether the reply is no
    // object, has no inferences or cannot be read.
    void commitReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("reviews");
        QTest::newRow("not an object") << QByteArray("[1]") << QStringList();
        QTest::newRow("no inferences") << QByteArray("{}") << QStringList();
        QTest::newRow("unreadable inference")
            << QByteArray(R"({"categoryInferences":[{"goalId":7,"category":"x","needsConfirmation":true}]})")
            << QStringList();
    }
    void commitReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, reviews);
        WalkerRig rig;
        rig.serveState(moduleState("single-select", R"({"options":["a","b"]})"));
        rig.serve("POST", "/onboarding/substep/m/s/commit", Reply::json(200, reply));
        auto& controller = rig.open();
        const QPointer<SubstepCardState> first(controller.cardState());
        first->submit({{"selectedValues", QStringList{QStringLiteral("b")}}});
        QVERIFY(controller.busy());
        QCOMPARE(controller.view(), OnboardingWalkerController::View::Loading);
        QTRY_COMPARE(rig.count("GET", "/onboarding/state"), 2);
        rig.settled();
        QCOMPARE(controller.pendingReviewCategories(), reviews);
        // The substep that follows gets a card of its own, even of the same answer type.
        QTRY_VERIFY(first.isNull());
        QVERIFY(controller.cardState());
        const auto commits = rig.server().requestsTo("POST", "/onboarding/substep/m/s/commit");
        QCOMPARE(commits.size(), 1);
        QCOMPARE(dumped(requestJson(commits.first())), QStringLiteral(R"({"editedOutputs":{"picked":"b"}})"));
    }

    // Two confirmations from one card send one request; a failed commit shows its error, and
    // Retry reloads without sending the answer again.
    void failedCommit()
    {
        WalkerRig rig;
        rig.serveState(moduleState("text", R"({"draft":" My draft "})"));
        rig.serve("POST", "/onboarding/substep/m/s/commit", Reply::json(500, R"({"message":"down"})"));
        auto& controller = rig.open();
        SubstepCardState* card = controller.cardState();
        card->submit({{"freeText", QStringLiteral(" My draft ")}});
        card->submit({{"freeText", QStringLiteral("again")}});
        rig.settled();
        QCOMPARE(rig.count("POST", "/onboarding/substep/m/s/commit"), 1);
        QCOMPARE(controller.view(), OnboardingWalkerController::View::Error);
        QCOMPARE(controller.errorMessage(), QStringLiteral("Could not save your changes. Tap Retry to try again."));
        controller.retry();
        rig.settled();
        QCOMPARE(controller.view(), OnboardingWalkerController::View::Substep);
        QCOMPARE(rig.count("POST", "/onboarding/substep/m/s/commit"), 1);
        QCOMPARE(rig.count("GET", "/onboarding/state"), 2);
        // The same substep keeps its text card, and what was typed in it.
        QCOMPARE(controller.cardState(), card);
    }

    // A failed load shows the failure and keeps the back control as it was.
    void failedLoad()
    {
        WalkerRig rig;
        rig.serve("GET", "/onboarding/state", Reply::json(200, R"({"currentSubstep":{"moduleId":"m"}})"));
        auto& controller = rig.open();
        QCOMPARE(controller.view(), OnboardingWalkerController::View::Error);
        QVERIFY(controller.errorMessage().contains(QStringLiteral("substepId")));
        QVERIFY(controller.backEnabled());
    }

    // Nothing to go back to (204) hides the back control until the next load; a pop of the page
    // is refused and steps the walker back instead.
    void back()
    {
        WalkerRig rig;
        rig.serveState(moduleState("single-select", R"({"options":["a"]})"));
        rig.serve("POST", "/onboarding/walker/back", Reply::empty(204));
        auto& controller = rig.open();
        QVERIFY(!rig.router->pop());
        rig.settled();
        QCOMPARE(rig.count("POST", "/onboarding/walker/back"), 1);
        QVERIFY(!controller.backEnabled());
        QCOMPARE(controller.view(), OnboardingWalkerController::View::Substep);
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/walker"));

        rig.serve("POST", "/onboarding/walker/back", Reply::json(200, R"({"ok":true})"));
        controller.retry();
        rig.settled();
        QVERIFY(controller.backEnabled());
        controller.back();
        rig.settled();
        QCOMPARE(rig.count("GET", "/onboarding/state"), 3);

        // A failing step back reloads too.
        rig.serve("POST", "/onboarding/walker/back", Reply::json(500, "{}"));
        controller.back();
        rig.settled();
        QCOMPARE(rig.count("GET", "/onboarding/state"), 4);
        QVERIFY(controller.backEnabled());
    }
};

MORVANE_TEST(WalkerControllerTest)

#include "walker_controller_tests.moc"
