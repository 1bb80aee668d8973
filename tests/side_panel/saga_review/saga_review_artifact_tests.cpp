/*
 * Exercises the review grid of a saga: picking rows, sending changes, and reloading by hand or by
 * timer. Most tests open the artifact through a Rig on a canned review and wait until response()
 * has a value, because before that there are no rows to act on. They then make a change and check
 * the selection, the rows and the requests the local server received. The test of overlapping
 * loads uses GatedReviews instead of HTTP, so it can answer in the wrong order. Rows are written
 * as id and status, with an optional flagged, as in p2:PENDING:flagged.
 */
#include "saga_review_fixture.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/side_panel/controller/artifact_panel_controller.h"

#include <QCoroSignal>
#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;
using namespace saga_fixture;
using loopback::Reply;

namespace {

// One held answer of GatedReviews.
class SagaGate : public QObject {
    Q_OBJECT
public:
    // Has to be filled before answered() is emitted, since the waiting fetch reads it once it
    // resumes.
    SagaReviewResponse review;
Q_SIGNALS:
    // Carries no data; it only wakes the fetch that waits on this gate.
    void answered();
};

// A review source whose answers the test hands out, in any order.
class GatedReviews final : public SagaReviewDataSource {
public:
    using Pending = SagaGate;
    // Each call adds its own gate and suspends on it, so a gate's index is the order in which the
    // fetches began. A QCoro task starts running when it is called, so the gate is in the list by
    // the time the caller gets the task back.
    QCoro::Task<SagaReviewResponse> fetchReview(QString sagaId) override
    {
        Q_UNUSED(sagaId);
        // Shared between the list and the suspended coroutine, so the gate stays alive for
        // whichever of the two lasts longer.
        auto pending = std::make_shared<Pending>();
        m_pending.append(pending);
        co_await qCoro(pending.get(), &Pending::answered);
        co_return SagaReviewResponse(pending->review);
    }
    // The changes finish at once and do nothing, as only loading is tested with this source.
    QCoro::Task<void> release(QString, QString, QStringList, std::optional<int>) override { co_return; }
    QCoro::Task<void> patchPost(QString, QString, std::optional<QList<QPair<QString, QString>>>, std::optional<bool>) override { co_return; }
    QCoro::Task<void> cancel(QString) override { co_return; }
    QCoro::Task<void> regenerate(QString, QStringList, QString) override { co_return; }

    // Counts every fetch begun so far, answered ones included, because gates are never taken out
    // of the list. That keeps the indexes stable.
    int waiting() const { return int(m_pending.size()); }
    // The index must belong to a fetch that has already begun. The reply goes through the HTTP
    // source's own reader, so the artifact gets what a real answer would have given it.
    void answer(int index, const QByteArray& reply)
    {
        m_pending[index]->review = HttpSagaReviewDataSource::readReview(*json::parse(reply), kSaga);
        Q_EMIT m_pending[index]->answered();
    }

private:
    QList<std::shared_ptr<Pending>> m_pending;
};

// Lists the rows of all sections in order, as in p1=PENDING. The artifact must already have a
// response.
QStringList statusesOf(const SagaReviewGridArtifact& artifact)
{
    QStringList statuses;
    for (const SagaReviewSection& section : artifact.response()->sections) {
        for (const SagaReviewRow& row : section.rows) statuses << row.postId + '=' + row.status;
    }
    return statuses;
}

QString fieldText(SagaReviewGridArtifact& artifact, const QString& postId, const QString& name)
{
    SagaReviewRowsModel* rows = artifact.sections()->rowsHolding(postId);
    for (const auto& [field, text] : rows->variableTexts(postId)) {
        if (field == name) return text;
    }
    return QStringLiteral("<none>");
}

} // namespace

// Every test makes its own artifact and source, so no selection or request count carries over from
// one to the next.
class SagaReviewArtifactTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only a ready row can be picked: anything else changes nothing and tells nobody.
    void toggleOnlyReadyRows_data()
    {
        QTest::addColumn<QString>("postId");
        QTest::newRow("flagged") << "p2";
        QTest::newRow("executing") << "p3";
        // An id that is in no row has to be ignored just like a row that is not ready.
        QTest::newRow("unknown") << "nope";
    }
    void toggleOnlyReadyRows()
    {
        QFETCH(QString, postId);
        Rig rig;
        SagaReviewGridArtifact& artifact = rig.opened(review("RUNNING", {"p1:PENDING", "p2:PENDING:flagged", "p3:EXECUTING"}));
        QTRY_VERIFY(artifact.response().has_value());
        // Picked before the spy exists, so the spy counts only what the refused toggle does.
        artifact.toggleSelected(QStringLiteral("p1"));
        QSignalSpy told(&artifact, &Artifact::changed);
        artifact.toggleSelected(postId);
        QCOMPARE(told.size(), 0);
        QCOMPARE(artifact.selectedPostIds(), QStringList{"p1"});
        // The counter-check: a ready row does toggle back off and tells once, so the 0 above is
        // not the work of a deaf spy.
        artifact.toggleSelected(QStringLiteral("p1"));
        QCOMPARE(told.size(), 1);
        QVERIFY(artifact.selectedPostIds().isEmpty());
    }

    void selectAllAndClear()
    {
        Rig rig;
        // Both rows are pending but flagged, so neither is ready.
        SagaReviewGridArtifact& artifact = rig.opened(review("RUNNING", {"p1:PENDING:flagged", "p2:PENDING:flagged"}));
        QTRY_VERIFY(artifact.response().has_value());
        QSignalSpy told(&artifact, &Artifact::changed);
        artifact.selectAllUnflagged();
        // Selecting all tells its listeners even when it finds nothing to pick, while clearing an
        // empty selection below stays silent and leaves the count at 1.
        QCOMPARE(told.size(), 1);
        QVERIFY(artifact.selectedPostIds().isEmpty());
        QVERIFY(!artifact.hasReadyRows());
        artifact.clearSelection();
        QCOMPARE(told.size(), 1);

        rig.serve(review("RUNNING", {"p3:PENDING", "p1:PENDING:flagged", "p2:PENDING"}));
        await(artifact.refresh(true));
        artifact.toggleSelected(QStringLiteral("p2"));
        artifact.selectAllUnflagged();
        // p2 was picked first, yet p3 leads: selecting all builds the selection anew in row order
        // and does not append to the earlier pick.
        QCOMPARE(artifact.selectedPostIds(), (QStringList{"p3", "p2"}));
        const SagaReviewRowsModel* rows = artifact.sections()->rowsOf(0);
        QCOMPARE(rows->data(rows->index(0), SagaReviewRowsModel::SelectedRole).toBool(), true);
        // Row 1 is the flagged p1, which selecting all has to leave out.
        QCOMPARE(rows->data(rows->index(1), SagaReviewRowsModel::SelectedRole).toBool(), false);
    }

    // A failed change answers false, logs, and leaves the selection and the rows as they were.
    void failedChanges_data()
    {
        QTest::addColumn<int>("op");
        QTest::newRow("release") << 0;
        QTest::newRow("skipRow") << 1;
        QTest::newRow("editRowVariables") << 2;
        QTest::newRow("cancelRemaining") << 3;
        QTest::newRow("regenerateSelected") << 4;
    }
    void failedChanges()
    {
        QFETCH(int, op);
        Rig rig;
        // Answers whatever has no route of its own, so every change fails while the opening load
        // still succeeds.
        rig.env.server().setFallback([](const loopback::Request&) { return Reply::json(500, R"({"message":"down"})"); });
        SagaReviewGridArtifact& artifact = rig.opened(review("RUNNING", {"p1:PENDING", "p2:PENDING"}));
        QTRY_VERIFY(artifact.response().has_value());
        artifact.toggleSelected(QStringLiteral("p1"));
        // The lambda only passes on the task it gets and is not a coroutine itself, so its
        // captured references are used up before it returns.
        QCoro::Task<bool> task = [&]() -> QCoro::Task<bool> {
            switch (op) {
            case 0: return artifact.release(QStringLiteral("selected"), {"p1"});
            case 1: return artifact.skipRow(QStringLiteral("p1"));
            case 2: return artifact.editRowVariables(QStringLiteral("p1"), {{"first_name", "Bo"}});
            case 3: return artifact.cancelRemaining();
            default: return artifact.regenerateSelected(QStringLiteral("Shorter"));
            }
        }();
        QCOMPARE(await(std::move(task)), false);
        QCOMPARE(artifact.selectedPostIds(), QStringList{"p1"});
        // Only the opening load: a failed change does not trigger a reload.
        QCOMPARE(rig.fetches(), 1);
    }

    void regenerateNeedsSelectionAndGuidance()
    {
        Rig rig;
        rig.accept(QStringLiteral("POST"), QStringLiteral("/regenerate"));
        SagaReviewGridArtifact& artifact = rig.opened(review("RUNNING", {"p1:PENDING", "p2:PENDING"}));
        QTRY_VERIFY(artifact.response().has_value());
        // There is guidance but nothing is selected, so the call is refused.
        QCOMPARE(await(artifact.regenerateSelected(QStringLiteral("Shorter"))), false);
        // Picked in reverse row order on purpose: the request below has to list p2 before p1, in
        // the order of picking.
        artifact.toggleSelected(QStringLiteral("p2"));
        artifact.toggleSelected(QStringLiteral("p1"));
        // Now there is a selection, but guidance of nothing but spaces and tabs counts as none.
        QCOMPARE(await(artifact.regenerateSelected(QStringLiteral("  \t "))), false);
        // Both refusals happened before any request went out.
        QCOMPARE(rig.env.server().count(QStringLiteral("POST"), sagaPath("/regenerate")), 0);
        QCOMPARE(await(artifact.regenerateSelected(QStringLiteral("  Shorter "))), true);
        // The guidance is sent trimmed.
        QCOMPARE(dumped(requestJson(rig.env.server().requestsTo("POST", sagaPath("/regenerate")).at(0))),
                 QStringLiteral(R"({"postIds":["p2","p1"],"guidance":"Shorter"})"));
        // Unlike a release, a successful regenerate keeps the selection.
        QCOMPARE(artifact.selectedPostIds(), (QStringList{"p2", "p1"}));
        // The opening load and one reload after the accepted request; the two refused calls added
        // none.
        QCOMPARE(rig.fetches(), 2);
    }

    // The release went out; the reload after it failed: true, nothing selected, old rows kept.
    void releaseWhoseReloadFails()
    {
        Rig rig;
        rig.accept(QStringLiteral("POST"), QStringLiteral("/release"));
        SagaReviewGridArtifact& artifact = rig.opened(review("RUNNING", {"p1:PENDING", "p2:PENDING"}));
        QTRY_VERIFY(artifact.response().has_value());
        artifact.toggleSelected(QStringLiteral("p1"));
        // Replaced only after the opening load, so it is the reload that meets the 500.
        rig.env.server().route(QStringLiteral("GET"), kReviewPath, Reply::json(500, "{}"));
        // The answer is about the release alone. Reporting false here would invite the user to
        // release the same posts again.
        QCOMPARE(await(artifact.release(QStringLiteral("selected"), artifact.selectedPostIds())), true);
        QVERIFY(artifact.selectedPostIds().isEmpty());
        QCOMPARE(statusesOf(artifact), (QStringList{"p1=PENDING", "p2=PENDING"}));
        // With rows already on show, a failed reload must not swap them for an error page.
        QCOMPARE(artifact.viewState(), SagaReviewGridArtifact::ViewState::Content);
        // Shows that the reload was really tried, so the old rows are not just the result of
        // skipping it.
        QCOMPARE(rig.fetches(), 2);
    }

    void skipDropsTheSelectedRow()
    {
        Rig rig;
        rig.accept(QStringLiteral("PATCH"), QStringLiteral("/posts/p1"));
        SagaReviewGridArtifact& artifact = rig.opened(review("RUNNING", {"p1:PENDING", "p2:PENDING"}));
        QTRY_VERIFY(artifact.response().has_value());
        artifact.toggleSelected(QStringLiteral("p1"));
        // A second pick, to show that skipping p1 takes out that id alone and does not clear the
        // selection.
        artifact.toggleSelected(QStringLiteral("p2"));
        // The server has not held it yet: the id still leaves the selection.
        QCOMPARE(await(artifact.skipRow(QStringLiteral("p1"))), true);
        QCOMPARE(artifact.selectedPostIds(), QStringList{"p2"});
        // Skipping sends no variables along, only the flag.
        QCOMPARE(QString::fromUtf8(rig.env.server().requestsTo("PATCH", sagaPath("/posts/p1")).at(0).body), QStringLiteral(R"({"skip":true})"));
    }

    // Loads overlap: an older one answering after a newer one was applied is dropped.
    void olderReloadIsDropped()
    {
        auto source = std::make_shared<GatedReviews>();
        // The clock and the client are declared before the artifact made over them, so they
        // outlive it.
        FakeClock clock;
        TestEnv env; // a client the artifact is made over; the gated source answers in its place
        SagaReviewGridArtifact artifact(clock, env.services().http(), kSaga, QString(), source);
        // The constructor itself begins the first load, which is gate 0.
        QCOMPARE(source->waiting(), 1);
        source->answer(0, review("RUNNING", {"p1:PENDING"}));
        QTRY_VERIFY(artifact.response().has_value());
        artifact.toggleSelected(QStringLiteral("p1"));

        QCoro::Task<void> older = artifact.refresh(true);
        QCoro::Task<void> newer = artifact.refresh(true);
        // Gate 0 has been answered but still counts; the older reload is gate 1 and the newer one
        // gate 2.
        QCOMPARE(source->waiting(), 3);
        source->answer(2, review("RUNNING", {"p1:EXECUTING"}, 1));
        await(std::move(newer));
        // Set up after the newer answer was applied, so any signal it sees would come from the
        // older one.
        QSignalSpy told(&artifact, &Artifact::changed);
        source->answer(1, review("RUNNING", {"p1:PENDING"}));
        // The dropped load still has to finish its task, or whoever awaits it would hang.
        await(std::move(older));
        QCOMPARE(told.size(), 0);
        QCOMPARE(statusesOf(artifact), QStringList{"p1=EXECUTING"});
        // The newer answer made p1 EXECUTING, so it left the selection, and the late PENDING must
        // not bring it back.
        QVERIFY(artifact.selectedPostIds().isEmpty());
    }

    // What the user types survives reloads; a field the user left alone follows the server; a
    // row that stops being ready, or whose edits were saved, takes the server's values again.
    void typingSurvivesReloads()
    {
        Rig rig;
        rig.accept(QStringLiteral("PATCH"), QStringLiteral("/posts/p1"));
        // Builds a review of one row with two variables, so each reload can change one value and
        // leave the other alone.
        const auto withVariables = [](const char* first, const char* city, const char* status = "PENDING") {
            Json row{{"postId", "p1"}, {"status", status}, {"variables", {{"first_name", first}, {"city", city}}}};
            Json section{{"channel", "email"}, {"mode", "m"}, {"rows", Json::array({row})}};
            return replyOf(QStringLiteral("RUNNING"), Json::array({section}), 1);
        };
        SagaReviewGridArtifact& artifact = rig.opened(withVariables("Ana", "Oslo"));
        QTRY_VERIFY(artifact.response().has_value());
        // Opened as well, since a reload has to keep the row expanded along with its typed text.
        artifact.toggleExpanded(QStringLiteral("p1"));
        artifact.setVariableText(QStringLiteral("p1"), QStringLiteral("first_name"), QStringLiteral("Anna"));

        rig.serve(withVariables("Ana", "Bergen"));
        await(artifact.refresh(true));
        // The server now changes the very field the user typed in. Ann must not replace Anna,
        // while the untouched city has already moved on to Bergen.
        rig.serve(withVariables("Ann", "Bergen"));
        await(artifact.refresh(true));
        QCOMPARE(fieldText(artifact, "p1", "first_name"), QStringLiteral("Anna"));
        QCOMPARE(fieldText(artifact, "p1", "city"), QStringLiteral("Bergen"));
        QVERIFY(artifact.sections()->rowsOf(0)->isExpanded(QStringLiteral("p1")));
        const SagaReviewRowsModel* rows = artifact.sections()->rowsOf(0);
        // The role the view reads has to show the typed text too, not only variableTexts().
        QCOMPARE(rows->data(rows->index(0), SagaReviewRowsModel::VariablesRole).toList().value(0).toMap().value("text").toString(),
                 QStringLiteral("Anna"));

        // Saved: the server leads again.
        QCOMPARE(await(artifact.editRowVariables(QStringLiteral("p1"), rows->variableTexts(QStringLiteral("p1")))), true);
        // Both fields are sent, the typed Anna and the untouched Bergen, because the caller passes
        // all the texts of the row.
        QCOMPARE(QString::fromUtf8(rig.env.server().requestsTo("PATCH", sagaPath("/posts/p1")).at(0).body),
                 QStringLiteral(R"({"fields":{"first_name":"Anna","city":"Bergen"}})"));
        // A third value, so that the check can tell the server's Anne from an edit that was
        // wrongly kept.
        rig.serve(withVariables("Anne", "Bergen"));
        await(artifact.refresh(true));
        QCOMPARE(fieldText(artifact, "p1", "first_name"), QStringLiteral("Anne"));

        // No longer ready: the edit goes.
        artifact.setVariableText(QStringLiteral("p1"), QStringLiteral("city"), QStringLiteral("Rome"));
        // The city on the server stays Bergen and only the status changes, so Rome can disappear
        // only because the row is no longer ready.
        rig.serve(withVariables("Anne", "Bergen", "EXECUTING"));
        await(artifact.refresh(true));
        QCOMPARE(fieldText(artifact, "p1", "city"), QStringLiteral("Bergen"));
    }

    // A reload updates the rows that changed in place: no row is made again, one dataChanged
    // for the changed row only; new rows are inserted, gone ones removed.
    void reloadUpdatesRowsInPlace()
    {
        Rig rig;
        SagaReviewGridArtifact& artifact = rig.opened(review("RUNNING", {"p1:PENDING", "p2:PENDING", "p3:PENDING"}));
        QTRY_VERIFY(artifact.response().has_value());
        SagaReviewRowsModel* rows = artifact.sections()->rowsOf(0);
        // Taken as a baseline, so the checks below count only the rows made by the reloads.
        const quint64 made = artifact.sections()->rowsMade();
        // The spies sit on this one model, which is also read after both reloads, so the section
        // has to keep its model and not make a new one.
        QSignalSpy changed(rows, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(rows, &QAbstractItemModel::modelReset);
        QSignalSpy sectionsReset(artifact.sections(), &QAbstractItemModel::modelReset);
        rig.serve(review("RUNNING", {"p1:PENDING", "p2:EXECUTING", "p3:PENDING"}, 1));
        await(artifact.refresh(true));
        QCOMPARE(reset.size() + sectionsReset.size(), 0);
        QCOMPARE(artifact.sections()->rowsMade(), made);
        QCOMPARE(changed.size(), 1);
        // The signal points at row 1, which is p2; p1 and p3 came back unchanged and must stay
        // quiet.
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(rows->data(rows->index(1), SagaReviewRowsModel::ChipTextRole).toString(), QStringLiteral("Sending"));

        // p4 takes the place of p2. One row goes and one is made, while p1 and p3 are kept, hence
        // one more than before.
        rig.serve(review("RUNNING", {"p1:PENDING", "p4:PENDING", "p3:PENDING"}, 1));
        await(artifact.refresh(true));
        QCOMPARE(reset.size(), 0);
        QCOMPARE(artifact.sections()->rowsMade(), made + 1);
        // The new row stands where the server put it, between p1 and p3, and is not added at the
        // end.
        QCOMPARE(rows->data(rows->index(1), SagaReviewRowsModel::PostIdRole).toString(), QStringLiteral("p4"));
        QCOMPARE(rows->rowCount(), 3);
    }

    // From the broadcast card into a panel: the review reloads every 8 s at once, and a second
    // review disposes the first and stops its timer.
    void openedIntoTheVisiblePanel()
    {
        Rig rig;
        rig.serve(review("RUNNING", {"p1:PENDING"}));
        const QString otherPath = QStringLiteral("/broadcast/saga/saga 2/review");
        rig.env.server().route(QStringLiteral("GET"), otherPath, Reply::json(200, review("RUNNING", {"q1:PENDING"})));
        auto* panel = rig.panel();
        QVERIFY(panel);
        panel->openSagaReview(QStringLiteral("conv-1"), QStringLiteral("int-7"), kSaga, QStringLiteral("Spring launch"));
        // A QPointer turns null when its object is destroyed, so it can still be asked after the
        // panel has let go of the first review.
        QPointer<SagaReviewGridArtifact> first = qobject_cast<SagaReviewGridArtifact*>(panel->openArtifact()->artifact.data());
        QVERIFY(first);
        // Waits for the opening load, so the next fetch can only come from the timer.
        QTRY_COMPARE(rig.fetches(), 1);
        QVERIFY(first->refreshTimerRunning());
        // The clock is moved by hand, so the 8 s pass without any real waiting.
        rig.env.clock().advance(8000ms);
        QTRY_COMPARE(rig.fetches(), 2);

        panel->openSagaReview(QStringLiteral("conv-1"), QStringLiteral("int-8"), QStringLiteral("saga 2"), QStringLiteral("Other"));
        // Either is fine: the first review is already deleted, or it still exists but has been
        // disposed.
        QVERIFY(!first || first->isDisposed());
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("GET"), otherPath), 1);
        rig.env.clock().advance(8000ms);
        // The second review reloads on its own timer, which also proves that this advance was long
        // enough for the first one to have fired.
        QTRY_COMPARE(rig.env.server().count(QStringLiteral("GET"), otherPath), 2);
        // Gives a stray request of the first review time to arrive; without it the count below
        // could be read too early.
        QVERIFY(settle());
        // Still the opening load and one timed reload from before the switch.
        QCOMPARE(rig.fetches(), 2);
    }
};
// The classes with Q_OBJECT live in this source file, so the moc output has to be included after
// them.
MORVANE_TEST(SagaReviewArtifactTest)

#include "saga_review_artifact_tests.moc"
