// The sales pipeline: which subject is the sales one, the prospects read from their rows and
// ordered by follow-up, what a card says, and a failed load told apart from an empty pipeline.

#include "contacts_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "features/contacts/pipeline_page_controller.h"
#include "features/contacts/pipeline_service.h"
#include "utils/clock.h"

#include <QTest>

#include <stdexcept>

namespace {

Subject pipelineSubject(const char* json) { return Subject::fromJson(Json::parse(json)); }

struct PipelineRig {
    ContactsRig rig;
    QList<Subject> subjects;
    bool subjectsFail = false;
    PipelineService service{rig.core().http(), [this]() -> QCoro::Task<QList<Subject>> {
                                if (subjectsFail) throw std::runtime_error("subjects unreachable");
                                co_return subjects;
                            }};
    int observations() { return rig.server().count(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations")); }
};

} // namespace

class PipelineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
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
        for (const QString& s : subjects) list << pipelineSubject(s.toUtf8().constData());
        const std::optional<Subject> found = pipeline::salesSubject(list);
        QCOMPARE(found ? found->id : QString(), chosen);
    }

    void prospectFromRow_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("action");
        QTest::newRow("a blank contact name") << QByteArray(R"({"contact_name":"  ","name":"Nora"})") << "Nora" << "" << "";
        QTest::newRow("only a key, trimmed") << QByteArray(R"({"prospect_key":" acme-42 "})") << "acme-42" << "" << "";
        QTest::newRow("no name key") << QByteArray(R"({"company":"X"})") << "Unnamed prospect" << "" << "";
        QTest::newRow("status and action") << QByteArray(R"({"name":"L","status":"Negotiation","action":" Call "})") << "L" << "Negotiation"
                                           << "Call";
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
        QTest::newRow("yesterday") << QByteArray(R"({"name":"B","company":"Adler","next_follow_up_date":"2026-03-03"})") << true
                                   << "Adler · Follow up was Yesterday";
        QTest::newRow("today, zoned") << QByteArray(R"({"name":"L","next_follow_up":"2026-03-04T10:00:00Z"})") << false << "Follow up Today";
        QTest::newRow("no date") << QByteArray(R"({"name":"S","follow_up_date":"soon"})") << false << "";
        QTest::newRow("nothing else") << QByteArray(R"({"name":"N"})") << false << "";
    }
    void cards()
    {
        QFETCH(QByteArray, row);
        QFETCH(bool, overdue);
        QFETCH(QString, detail);
        const QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(9, 15));
        const auto rows = PipelinePageController::rowsOf({PipelineProspect::fromRow(Json::parse(row.toStdString()))}, now);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].overdue, overdue);
        QCOMPARE(rows[0].detail, detail);
    }

    // Through the service and the page: no sales subject asks for no rows; the rows ordered by
    // follow-up with the undated last; a failed subject list or row request is the error card,
    // and "Try again" loads again.
    void loads()
    {
        PipelineRig r;
        r.subjects = {pipelineSubject(R"({"id":"a","name":"A"})")};
        PipelinePageController none(r.service, r.rig.clock());
        QTRY_COMPARE(none.view(), PipelinePageController::View::Empty);
        QCOMPARE(r.observations(), 0);

        r.subjects = {pipelineSubject(R"({"id":"s 1","name":"S","metadata":{"sector":"sales"}})")};
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(200, R"({"rows":[
            {"name":"Later","next_follow_up_date":"2026-03-10"},{"name":"Undated"},5,{"name":"Soon","next_follow_up_date":"2026-03-05"},
            {"name":"Unreadable","next_follow_up_date":"soon"}]})"));
        PipelinePageController listed(r.service, r.rig.clock());
        QTRY_COMPARE(listed.view(), PipelinePageController::View::List);
        QStringList names;
        for (const auto& row : listed.prospects()->rows()) names << row.name;
        QCOMPARE(names, (QStringList{"Soon", "Later", "Undated", "Unreadable"}));
        const loopback::Request asked = r.rig.server().requests().last();
        QCOMPARE(asked.queryValue(QStringLiteral("subjectId")), QStringLiteral("s 1"));
        QCOMPARE(asked.queryValue(QStringLiteral("sector")), QStringLiteral("sales"));
        QCOMPARE(asked.queryValue(QStringLiteral("templateName")), QStringLiteral("prospects"));

        r.rig.server().clearRoutes();
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(200, R"({"data":[]})"));
        PipelinePageController rowless(r.service, r.rig.clock());
        QTRY_COMPARE(rowless.view(), PipelinePageController::View::Empty);

        r.subjects = {pipelineSubject(R"({"id":"s2","name":"S","metadata":{"sector":"sales"}})")};
        r.rig.server().clearRoutes();
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(500, "{}"));
        PipelinePageController failed(r.service, r.rig.clock());
        QTRY_COMPARE(failed.view(), PipelinePageController::View::Error);
        QCOMPARE(failed.errorText(), QStringLiteral("Something went wrong."));

        r.subjectsFail = true;
        PipelinePageController noSubjects(r.service, r.rig.clock());
        QTRY_COMPARE(noSubjects.view(), PipelinePageController::View::Error);
        r.subjectsFail = false;
        r.subjects = {pipelineSubject(R"({"id":"s3","name":"S","metadata":{"sector":"sales"}})")};
        r.rig.server().clearRoutes();
        r.rig.server().route(QStringLiteral("GET"), QStringLiteral("/dashboard/widget-observations"), loopback::Reply::json(200, R"({"rows":[{"name":"Back"}]})"));
        noSubjects.refresh();
        QCOMPARE(noSubjects.view(), PipelinePageController::View::Loading);
        QTRY_COMPARE(noSubjects.view(), PipelinePageController::View::List);
    }
};

MORVANE_TEST(PipelineTest)
#include "pipeline_tests.moc"
