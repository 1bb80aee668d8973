// The competitors section's rows over the loopback server: the skeleton only before the first
// answer, rows kept through a reload and a failed one, one handle removed (and brought back when
// the server refuses), and the small add dialog sending the handle as typed.

#include "subjects_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/subjects/competitors_section_model.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Checks CompetitorsSectionModel, which turns the loaded persons into one row per account, and the
// add dialog it opens. The two persons here hold three accounts and one, so a full load makes four
// rows. The tests wait for the first load to end before they remove or add, because both act on
// loaded rows and the counts of GET requests are taken from there. Where something must not
// happen, they wait on settle() first and then look at rows, toasts and requests.
const QByteArray sectionPersons = R"({"status":"success","data":{"items":[
 {"competitorUserId":"p1","name":"acme","accounts":[{"id":"a1","platform":"TWITTER","platformHandle":"acme"},
                                                    {"id":"a2","platform":"LINKEDIN","platformHandle":"company/acme"},
                                                    {"id":"a3","platform":"INSTAGRAM","platformHandle":"@acme.shop"}]},
 {"competitorUserId":"p2","name":"Solo","accounts":[{"id":"a4","platform":"YOUTUBE","platformHandle":"solo"}]}]}})";

// Joins each row as handle|chip|subtitle, so one comparison covers the texts and the order.
// "acme|twitter|" is a row without a subtitle, as handle and name agree;
// "@acme.shop|instagram|acme" shows that the "@" stays and that the differing name appears.
QStringList sectionHandles(const CompetitorsSectionModel& section)
{
    QStringList out;
    for (const QVariant& row : section.rows()) {
        const QVariantMap m = row.toMap();
        out << m.value("handle").toString() + u'|' + m.value("chip").toString() + u'|' + m.value("subtitle").toString();
    }
    return out;
}

// Gives the titles in the queue at the moment of the call; an empty list is how the tests see that
// the user was told nothing.
QStringList sectionToasts(SubjectsRig& rig)
{
    QStringList out;
    for (quint64 id : rig.core().toasts().ids()) out << rig.core().toasts().titleOf(id);
    return out;
}

} // namespace

class CompetitorsSectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadingAndReloads()
    {
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, sectionPersons));
        CompetitorsSectionModel section(rig.core().http(), rig.core().toasts());
        // The section counts as loading from its construction, before load() is called, so there
        // is no moment in which it looks like an empty list.
        QVERIFY(section.loading());
        section.load();
        QTRY_VERIFY_WITH_TIMEOUT(!section.loading(), 10000);
        // The name shows under a handle only when it differs from it.
        QCOMPARE(sectionHandles(section),
                 (QStringList{"acme|twitter|", "company/acme|linkedin|acme", "@acme.shop|instagram|acme", "solo|youtube|Solo"}));
        // A reload keeps the rows until its answer, and a failed one keeps them.
        rig.server().route("GET", "/competitors", loopback::Reply::json(500, R"({"message":"down"})").withDelay(200));
        // The failing reply is held back for 200 ms, so the checks right after load() see the time
        // in between. The spy starts only now, so the first load's signal cannot satisfy the wait
        // below.
        QSignalSpy changed(&section, &CompetitorsSectionModel::changed);
        section.load();
        // With rows to show, a running reload is not reported as loading; if it were, the skeleton
        // would replace the four rows.
        QVERIFY(!section.loading());
        QCOMPARE(section.rows().size(), 4);
        // The signal comes for a failed answer too, which marks the point where the old rows must
        // still be there.
        QVERIFY(changed.wait(10000));
        QVERIFY(!section.loading());
        QCOMPARE(section.rows().size(), 4);
    }

    void firstFailureShowsNoRows()
    {
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(500, R"({"message":"down"})"));
        CompetitorsSectionModel section(rig.core().http(), rig.core().toasts());
        section.load();
        // A failed first load also has to end the loading state, or the skeleton would stay for
        // good; the section then has no rows.
        QTRY_VERIFY_WITH_TIMEOUT(!section.loading(), 10000);
        QVERIFY(section.rows().isEmpty());
    }

    void removing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("left");
        QTest::addColumn<QString>("toast");
        // Three of four rows are left, and a removal that worked raises no toast, hence the empty
        // column.
        QTest::newRow("removed") << 200 << 3 << "";
        QTest::newRow("refused") << 500 << 4 << "Failed to remove competitor";
    }
    void removing()
    {
        QFETCH(int, status);
        QFETCH(int, left);
        QFETCH(QString, toast);
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, sectionPersons));
        // Only a2's address is given a reply, so the request must carry exactly the id passed to
        // remove().
        rig.server().route("DELETE", "/competitors/a2",
                           loopback::Reply::json(status, status == 200 ? R"({"status":"success"})" : R"({"message":"no"})"));
        CompetitorsSectionModel section(rig.core().http(), rig.core().toasts());
        section.load();
        QTRY_VERIFY_WITH_TIMEOUT(!section.loading(), 10000);
        QCOMPARE(CompetitorsSectionModel::removeBody(QStringLiteral("acme")), QStringLiteral("Remove acme from your competitors?"));
        section.remove(QStringLiteral("a2"));
        // Read before any answer can arrive: the row goes first and the request follows, so a
        // refusal has to put it back.
        QCOMPARE(section.rows().size(), 3); // at once
        QTRY_COMPARE_WITH_TIMEOUT(rig.server().count("DELETE", "/competitors/a2"), 1, 10000);
        if (!toast.isEmpty()) QTRY_VERIFY_WITH_TIMEOUT(sectionToasts(rig).contains(toast), 10000);
        // Gives a late change the time to show, such as a row put back or a toast after a success,
        // before the final state is read.
        QVERIFY(settle());
        QCOMPARE(section.rows().size(), left);
        // The index shows the place as well as the count. After a success a3 moves up to index 1;
        // after a refusal a2 must be back at index 1, not added at the end.
        QCOMPARE(section.rows().value(1).toMap().value("handle").toString(), status == 200 ? QStringLiteral("@acme.shop") : QStringLiteral("company/acme"));
        if (toast.isEmpty()) QVERIFY(sectionToasts(rig).isEmpty());
    }

    // "sent": the body of the POST; empty: nothing sent.
    void adding_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("sent");
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("blank") << "   " << "Rival" << "";
        // The handle loses its outer spaces, and a label of nothing but spaces leaves the key out.
        // The whole body is compared as text, so the order of the keys and the absence of spaces
        // count too.
        QTest::newRow("label of spaces") << " jane " << "   " << R"({"platform":"LINKEDIN","handle":"jane"})";
        QTest::newRow("label trimmed") << "jane" << "  Rival " << R"({"platform":"LINKEDIN","handle":"jane","label":"Rival"})";
        // This dialog trims but does not normalise: the "@", which the page's add dialog strips,
        // is sent as typed.
        QTest::newRow("@ kept") << "@foo" << "" << R"({"platform":"LINKEDIN","handle":"@foo"})";
    }
    void adding()
    {
        QFETCH(QString, handle);
        QFETCH(QString, label);
        QFETCH(QString, sent);
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, sectionPersons));
        rig.server().route("POST", "/competitors", loopback::Reply::json(200, R"({"status":"success"})"));
        CompetitorsSectionModel section(rig.core().http(), rig.core().toasts());
        section.load();
        QTRY_VERIFY_WITH_TIMEOUT(!section.loading(), 10000);
        section.openAddDialog();
        // The pointer clears itself if the dialog is deleted, so it cannot be left pointing at a
        // freed object.
        QPointer<SectionCompetitorDialogModel> dialog = section.dialog();
        QCOMPARE(dialog->platform(), QStringLiteral("TWITTER"));
        dialog->setPlatform(QStringLiteral("LINKEDIN"));
        dialog->setPlatform(QString()); // a cleared choice is ignored
        QCOMPARE(dialog->platform(), QStringLiteral("LINKEDIN"));
        dialog->submit(handle, label);
        if (sent.isEmpty()) {
            // Nothing signals that a request was not sent, so the test lets things settle before
            // it counts zero.
            QVERIFY(settle());
            QVERIFY(!dialog->submitting());
            QCOMPARE(rig.server().count("POST", "/competitors"), 0);
            QVERIFY(sectionToasts(rig).isEmpty());
            return;
        }
        QVERIFY(dialog->submitting());
        // Swapped in after the first load, so this one-person list can only come from a reload.
        // The rows going from four to one prove that a successful add reads the list again.
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, R"({"status":"success","data":{"items":[
 {"competitorUserId":"p9","name":"jane","accounts":[{"id":"a9","platform":"LINKEDIN","platformHandle":"jane"}]}]}})"));
        QTRY_COMPARE_WITH_TIMEOUT(section.rows().size(), 1, 10000);
        QVERIFY(!section.dialog());
        const QList<loopback::Request> posts = rig.server().requestsTo("POST", "/competitors");
        QCOMPARE(posts.size(), 1);
        // Compared as raw text and not as parsed JSON, so an added key or an empty label would
        // show.
        QCOMPARE(QString::fromUtf8(posts.first().body), sent);
    }

    void failedAddKeepsTheDialog()
    {
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, sectionPersons));
        rig.server().route("POST", "/competitors", loopback::Reply::json(422, R"({"message":"no"})"));
        CompetitorsSectionModel section(rig.core().http(), rig.core().toasts());
        section.load();
        QTRY_VERIFY_WITH_TIMEOUT(!section.loading(), 10000);
        section.openAddDialog();
        SectionCompetitorDialogModel* dialog = section.dialog();
        dialog->submit(QStringLiteral("fail"), QString());
        QTRY_VERIFY_WITH_TIMEOUT(sectionToasts(rig).contains(QStringLiteral("Failed to add competitor")), 10000);
        // The same dialog object must still be open, no longer submitting, so that the user can
        // send again.
        QCOMPARE(section.dialog(), dialog);
        QVERIFY(!dialog->submitting());
        // Only the first load is counted: an add that was refused changes nothing on the server
        // and must not read the list again.
        QCOMPARE(rig.server().count("GET", "/competitors"), 1);
    }

    void cancelDuringAnAddReloadsNothing()
    {
        SubjectsRig rig;
        rig.server().route("GET", "/competitors", loopback::Reply::json(200, sectionPersons));
        rig.server().route("POST", "/competitors", loopback::Reply::json(200, R"({"status":"success"})"));
        CompetitorsSectionModel section(rig.core().http(), rig.core().toasts());
        section.load();
        QTRY_VERIFY_WITH_TIMEOUT(!section.loading(), 10000);
        section.openAddDialog();
        // The server is held only after the first load; set earlier, that load's answer would be
        // held as well and the wait for it would run out.
        rig.server().setHeld(true);
        section.dialog()->submit(QStringLiteral("jane"), QString());
        // The add must have reached the server before the dialog is closed, or the test would
        // cancel a request that was never on its way.
        QTRY_COMPARE_WITH_TIMEOUT(rig.server().heldCount(), 1, 10000);
        section.closeAddDialog();
        QVERIFY(!section.dialog());
        QVERIFY(settle());
        // The add's answer goes out before the next load is even asked for; only that load reads
        // the list again.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        // Made just before the load, so a signal from closing the dialog is not taken for the
        // answer to this load.
        QSignalSpy changed(&section, &CompetitorsSectionModel::changed);
        section.load();
        QTRY_VERIFY_WITH_TIMEOUT(!changed.isEmpty(), 10000);
        QVERIFY(settle());
        // The load at the start and the explicit one above make two; a reload started by the
        // cancelled add would make it three.
        QCOMPARE(rig.server().count("GET", "/competitors"), 2);
        QCOMPARE(section.rows().size(), 4);
    }
};

MORVANE_TEST(CompetitorsSectionTest)
#include "competitors_section_tests.moc"
