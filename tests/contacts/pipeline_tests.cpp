// The sales pipeline: which subject is the sales one, the prospects read from their rows and
// ordered by follow-up, what a card says, a failed load told apart from an empty pipeline, and the
// page's look in both themes.

#include "contacts_rig.h"

#include "support/kit_harness.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/contacts/pipeline_page_controller.h"
#include "features/contacts/pipeline_service.h"
#include "theme/app_theme.h"
#include "utils/clock.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <stdexcept>

namespace {

// Takes JSON text so that each row can state a subject's metadata exactly as it arrives, wrong
// types included. Text that is not JSON makes parse throw.
Subject pipelineSubject(const char* json) { return Subject::fromJson(Json::parse(json)); }

// A pipeline service whose subject list the test controls, while the rows still come over HTTP
// from the rig's server. The service's initializer uses rig, and its lambda holds this, so service
// must stay the last data member and the struct must stay where it was built.
struct PipelineRig {
    ContactsRig rig;
    // Read anew at each load through the captured this, so a test can change the list between two
    // controllers or before a refresh.
    QList<Subject> subjects;
    bool subjectsFail = false;
    // The co_return makes this lambda a coroutine, so the exception does not leave the call
    // itself. It is kept in the task and thrown where the service awaits it, as a failed request
    // would be.
    PipelineService service{rig.core().http(), [this]() -> QCoro::Task<QList<Subject>> {
                                if (subjectsFail) throw std::runtime_error("subjects unreachable");
                                co_return subjects;
                            }};
    // The number of row requests the server has received so far, which lets a test show that none
    // was sent.
    int observations() { return rig.server().count(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations")); }
};

} // namespace

// Covers the pipeline from the inside out: choosing the subject and reading a row as plain
// functions, then the card texts for a given time, then whole loads through service and
// controller, and finally the painted page.
class PipelineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The sector is compared without regard to case, the first match in list order wins, and a
    // sector that is not text is passed over instead of failing the list.
    void salesSubject_data()
    {
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<QString>("chosen"); // "" for none
        QTest::newRow("none with a sector") << QStringList{R"({"id":"a","name":"A"})"} << "";
        QTest::newRow("Sales capitalised") << QStringList{R"({"id":"a","name":"A","metadata":{"sector":"retail"}})",
                                                          R"({"id":"b","name":"B","metadata":{"sector":"Sales"}})"} << "b";
        QTest::newRow("two: the first") << QStringList{R"({"id":"a","name":"A","metadata":{"sector":"sales"}})",
                                                       R"({"id":"b","name":"B","metadata":{"sector":"SALES"}})"} << "a";
        QTest::newRow("a sector that is no text") << QStringList{R"({"id":"a","name":"A","metadata":{"sector":5}})"} << "";
    }
    void salesSubject()
    {
        QFETCH(QStringList, subjects);
        QFETCH(QString, chosen);
        QList<Subject> list;
        // The bytes from toUtf8 are a temporary that lives to the end of this expression, long
        // enough for the parse.
        for (const QString& s : subjects) list << pipelineSubject(s.toUtf8().constData());
        const std::optional<Subject> found = pipeline::salesSubject(list);
        // A null QString equals an empty one in this comparison, so "no subject" matches the "" of
        // the data rows.
        QCOMPARE(found ? found->id : QString(), chosen);
    }

    // The name is taken from contact_name, then name, then prospect_key, and last the fixed text.
    // Spaces alone count as blank, so "  " falls through to "Nora".
    void prospectFromRow_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("action");
        QTest::newRow("a blank contact name") << QByteArray(R"({"contact_name":"  ","name":"Nora"})") << "Nora" << "" << "";
        QTest::newRow("only a key, trimmed") << QByteArray(R"({"prospect_key":" acme-42 "})") << "acme-42" << "" << "";
        // A company does not stand in for a name.
        QTest::newRow("no name key") << QByteArray(R"({"company":"X"})") << "Unnamed prospect" << "" << "";
        QTest::newRow("status and action") << QByteArray(R"({"name":"L","status":"Negotiation","action":" Call "})") << "L" << "Negotiation"
                                           << "Call";
        // Numbers are accepted as text, so 42 becomes "42", and a null stage gives way to status.
        QTest::newRow("a number as text") << QByteArray(R"({"name":42,"stage":null,"status":"Lead"})") << "42" << "Lead" << "";
    }
    void prospectFromRow()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, name);
        QFETCH(QString, stage);
        QFETCH(QString, action);
        const PipelineProspect p = PipelineProspect::fromRow(Json::parse(row.toStdString()));
        QCOMPARE(p.name, name);
        // value_or turns a missing stage into "", so these checks do not tell a missing value from
        // an empty one.
        QCOMPARE(p.stage.value_or(QString()), stage);
        QCOMPARE(p.nextAction.value_or(QString()), action);
    }

    // The card's texts on 2026-03-04 (the rig's clock): overdue yesterday, due today, an
    // unparsable date, nothing but a name.
    void cards_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<QString>("detail");
        // The company and the follow-up are joined by a dot; with only one of them, as in the next
        // row, no separator appears.
        QTest::newRow("yesterday") << QByteArray(R"({"name":"B","company":"Adler","next_follow_up_date":"2026-03-03"})") << true
                                   << "Adler · Follow up was Yesterday";
        // Due at 10:00 with the time at 09:15, and the card speaks of the day, not the hour. Being
        // due today is not overdue.
        QTest::newRow("today, zoned") << QByteArray(R"({"name":"L","next_follow_up":"2026-03-04T10:00:00Z"})") << false << "Follow up Today";
        // An unreadable date is treated like a missing one: no follow-up text and no overdue mark.
        QTest::newRow("no date") << QByteArray(R"({"name":"S","follow_up_date":"soon"})") << false << "";
        QTest::newRow("nothing else") << QByteArray(R"({"name":"N"})") << false << "";
    }
    void cards()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, overdue);
        QFETCH(QString, detail);
        const QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 15));
        // The time is passed in and no service is involved, so the wording is tested without a
        // load.
        const auto rows = PipelinePageController::rowsOf({PipelineProspect::fromRow(Json::parse(row.toStdString()))}, now);
        // Checked before rows[0] is touched; a failed QCOMPARE returns from the test, so an empty
        // list is not indexed.
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].overdue, overdue);
        QCOMPARE(rows[0].detail, detail);
    }

    // Through the service and the page: no sales subject asks for no rows; the rows ordered by
    // follow-up with the undated last; a failed subject list or row request is the error card,
    // and "Try again" loads again.
    void loads()
    {
        // One rig serves all the stages. Each stage sets subjects and routes first and then builds
        // a new controller, which starts loading without being asked. The controllers are declared
        // after the rig and so are destroyed before it.
        PipelineRig r;
        r.subjects = {pipelineSubject(R"({"id":"a","name":"A"})")};
        PipelinePageController none(r.service, r.rig.clock());
        QTRY_COMPARE(none.view(), PipelinePageController::View::Empty);
        // Counted once the page has settled on Empty; any earlier, a zero might only mean that the
        // request was still to come.
        QCOMPARE(r.observations(), 0);

        // The space in the id is deliberate input: it must come through the query's encoding and
        // be read back as "s 1" below.
        r.subjects = {pipelineSubject(R"({"id":"s 1","name":"S","metadata":{"sector":"sales"}})")};
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(200, R"({"rows":[
            {"name":"Later","next_follow_up_date":"2026-03-10"},{"name":"Undated"},5,{"name":"Soon","next_follow_up_date":"2026-03-05"},
            {"name":"Unreadable","next_follow_up_date":"soon"}]})"));
        PipelinePageController listed(r.service, r.rig.clock());
        QTRY_COMPARE(listed.view(), PipelinePageController::View::List);
        QStringList names;
        for (const auto& row : listed.prospects()->rows()) names << row.name;
        // 5 March comes before 10 March. The two without a usable date follow in the order they
        // were sent, and the bare 5 is skipped without spoiling the other rows.
        QCOMPARE(names, (QStringList{"Soon", "Later", "Undated", "Unreadable"}));
        // Subjects come from the lambda and not from the server, so the last request is the one
        // for the rows.
        const loopback::Request asked = r.rig.server().requests().last();
        QCOMPARE(asked.queryValue(QStringLiteral("subjectId")), QStringLiteral("s 1"));
        QCOMPARE(asked.queryValue(QStringLiteral("sector")), QStringLiteral("sales"));
        QCOMPARE(asked.queryValue(QStringLiteral("templateName")), QStringLiteral("prospects"));

        r.rig.server().clearRoutes();
        // A reply without "rows" counts as an empty pipeline, not as an error.
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(200, R"({"data":[]})"));
        PipelinePageController rowless(r.service, r.rig.clock());
        QTRY_COMPARE(rowless.view(), PipelinePageController::View::Empty);

        r.subjects = {pipelineSubject(R"({"id":"s2","name":"S","metadata":{"sector":"sales"}})")};
        r.rig.server().clearRoutes();
        // The counterpart to the stage above: a failed request must show as an error and not pass
        // for an empty pipeline.
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(500, "{}"));
        PipelinePageController failed(r.service, r.rig.clock());
        QTRY_COMPARE(failed.view(), PipelinePageController::View::Error);
        QCOMPARE(failed.errorText(), QStringLiteral("Something went wrong."));

        r.subjectsFail = true;
        PipelinePageController noSubjects(r.service, r.rig.clock());
        QTRY_COMPARE(noSubjects.view(), PipelinePageController::View::Error);
        r.subjectsFail = false;
        // The subject and the route are both put right before the refresh, which reuses the failed
        // controller to show that it can recover.
        r.subjects = {pipelineSubject(R"({"id":"s3","name":"S","metadata":{"sector":"sales"}})")};
        r.rig.server().clearRoutes();
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(200, R"({"rows":[{"name":"Back"}]})"));
        noSubjects.refresh();
        // Compared without waiting: refresh has to leave the error card for Loading before it
        // returns. The list can follow only once the event loop has delivered the reply.
        QCOMPARE(noSubjects.view(), PipelinePageController::View::Loading);
        QTRY_COMPARE(noSubjects.view(), PipelinePageController::View::List);
    }
    void pipelineShot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The page over the rows a leader would have on 2026-03-04: the overdue prospect first with
    // its warning chip and accent border, then one due today, a later one and an undated one.
    void pipelineShot()
    {
        QFETCH(bool, dark);
        PipelineRig r;
        r.subjects = {pipelineSubject(R"({"id":"s1","name":"Harbour Sales","metadata":{"sector":"Sales"}})")};
        // Sent out of order on purpose. By follow-up they become Marco (2 March), Priya (4 March),
        // Grace (12 March) and the undated tern-7, that is cards 0 to 3.
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(200, R"({"rows":[
            {"prospect_key":"tern-7","company":"Tern Logistics"},
            {"contact_name":"Priya Nair","company":"Lumen Health","stage":"Proposal","next_follow_up":"2026-03-04T15:00:00Z",
             "last_touch":"2026-03-01","next_action":"Send the revised quote"},
            {"contact_name":"Marco Bellini","company":"Adler Foods","stage":"Negotiation","next_follow_up_date":"2026-03-02",
             "last_touch":"2026-02-24","next_action":"Call about the volume discount"},
            {"name":"Grace Liu","status":"Lead","next_follow_up_date":"2026-03-12","action":"Book a demo"}]})"));
        // Declared before the page that will point at it, so it outlives the page even when a
        // check returns early.
        PipelinePageController c(r.service, r.rig.clock());
        QTRY_COMPARE(c.view(), PipelinePageController::View::List);

        KitHarness harness(r.rig.core());
        // The theme is set before anything is loaded, so the window and the page are created in
        // the right colours.
        AppTheme::of(r.rig.core()).setDark(dark);
        QQuickWindow* window = harness.load("color: AppTheme.bg", 900, 760);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Contacts/PipelinePage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The controller is handed over during creation, so the page does not first come up
        // without one. The caller owns the object that is returned, hence the unique_ptr.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&c)}}));
        QVERIFY(made);
        auto* page = qobject_cast<QQuickItem*>(made.get());
        // This sets the visual parent only, which the page needs in order to be painted; ownership
        // stays with made. The size is given by hand, as nothing lays the page out.
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        // The last of the four cards; once it is there, the earlier ones can be looked up without
        // waiting.
        QTRY_VERIFY(harness.item(QStringLiteral("prospectCard_3")));
        QQuickItem* first = harness.item(QStringLiteral("prospectCard_0"));
        QCOMPARE(first->findChild<QQuickItem*>(QStringLiteral("prospectName"))->property("text").toString(), QStringLiteral("Marco Bellini"));
        QVERIFY(first->findChild<QQuickItem*>(QStringLiteral("prospectOverdue"))->isVisible());
        // The second card is due today. Its chip exists but is hidden, so visibility is tested and
        // not presence.
        QVERIFY(!harness.item(QStringLiteral("prospectCard_1"))->findChild<QQuickItem*>(QStringLiteral("prospectOverdue"))->isVisible());
        QVERIFY(harness.item(QStringLiteral("pipelineHint"))->isVisible());
        const QImage shot = saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                            dark ? QStringLiteral("pipeline_dark.png") : QStringLiteral("pipeline_light.png"));
        QVERIFY(!shot.isNull());
        // On failure the message names the colour found at pixel (2, 2), which tells a wrong theme
        // from a blank picture.
        QVERIFY2(paintedInModeSurface(shot, dark), qPrintable(shot.pixelColor(2, 2).name()));
        // The page is destroyed before the errors are read, so anything QML reports while it is
        // torn down counts too.
        made.reset();
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

MORVANE_TEST(PipelineTest)
#include "pipeline_tests.moc"
