// The subject records and the subject repository over the loopback server: a subject read and
// written back with its nulls, the proposal spec's normalising round trip and copy, the kinds'
// labels and tones, the dispositions' wire forms, the list replies with their fallback and log
// lines, and stopping to watch with its fallback, a refused right and the ids sent encoded.

#include "subjects_rig.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "models/proposals/subject_spec.h"
#include "models/subject.h"
#include "repositories/subject_repository.h"

#include <QTest>

namespace {

// Flattens a list to "id:name" pairs joined by commas, such as "a:A,b:B", so one string comparison
// covers ids, names, order and count. An empty list gives an empty string.
QString subjectNames(const QList<Subject>& subjects)
{
    QStringList names;
    for (const Subject& s : subjects) names << s.id + u':' + s.name;
    return names.join(u',');
}

// An empty body in a data row means a reply without any content, not a JSON reply with empty text.
loopback::Reply subjectsReply(int status, const QByteArray& body)
{
    return body.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, body);
}

} // namespace

class SubjectRecordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void subjectReadsAndWritesItsSixKeys()
    {
        // Only the id is given, as a number, and it is read as the text "42". The other five keys
        // take their defaults, and writing back spells out the nulls instead of dropping the keys.
        const Subject bare = Subject::fromJson(J(R"({"id":42})"));
        QCOMPARE(bare.id, QStringLiteral("42"));
        QCOMPARE(bare.name, QString());
        QCOMPARE(bare.category, QStringLiteral("OTHER"));
        QVERIFY(!bare.canonicalId && !bare.metadata && bare.aliases.isEmpty());
        QCOMPARE(json::dumpQ(bare.toJson()),
                 QStringLiteral(R"({"id":"42","name":"","category":"OTHER","canonicalId":null,"metadata":null,"aliases":[]})"));
        // The category stays in lower case as sent, unlike in SubjectSpec, which normalises it.
        // The metadata keeps its key order, b before a, and the 7 among the aliases is skipped
        // because it isn't text.
        const Subject full = Subject::fromJson(J(R"({"id":"s1","name":"Harbour","category":"region","canonicalId":"geo:1","metadata":{"b":1,"a":"x"},"aliases":["Port",7]})"));
        QCOMPARE(json::dumpQ(full.toJson()),
                 QStringLiteral(R"({"id":"s1","name":"Harbour","category":"region","canonicalId":"geo:1","metadata":{"b":1,"a":"x"},"aliases":["Port"]})"));
        // A number is accepted for the id but not for the name, and an object isn't accepted as
        // canonicalId. Both throw instead of falling back to a default, which is what lets the
        // repository notice a malformed list.
        QVERIFY_THROWS_EXCEPTION(json::TypeError, Subject::fromJson(J(R"({"name":3})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, Subject::fromJson(J(R"({"canonicalId":{}})")));
    }

    void specRoundTripAndCopy()
    {
        // A spec differs from a subject in its defaults: missing metadata becomes an empty object,
        // not null, and the two optional ids are left out of the output when they are absent.
        const SubjectSpec spec = SubjectSpec::fromJson(J(R"({"name":"x"})"));
        QCOMPARE(json::dumpQ(spec.toJson()), QStringLiteral(R"({"name":"x","aliases":[],"category":"OTHER","metadata":{}})"));
        const SubjectSpec matched = SubjectSpec::fromJson(
            J(R"({"name":"Acme","aliases":["A"],"category":"organization","metadata":{"k":"v"},"canonicalId":"c1","matchesExistingSubjectId":"s9"})"));
        // Arguments left out keep their old values, so only the name changes here. The category
        // reads ORGANIZATION because fromJson had already normalised it, not because of the copy.
        const SubjectSpec renamed = matched.copyWith(QStringLiteral("Acme Ltd"));
        QCOMPARE(json::dumpQ(renamed.toJson()),
                 QStringLiteral(R"({"name":"Acme Ltd","aliases":["A"],"category":"ORGANIZATION","metadata":{"k":"v"},"canonicalId":"c1","matchesExistingSubjectId":"s9"})"));
        // nullopt means "keep" while an empty list is a value of its own, so the name stays Acme
        // and the aliases are cleared. Both ids survive the change of category.
        const SubjectSpec recast = matched.copyWith(std::nullopt, QStringList{}, SubjectSpecCategory(SubjectSpecCategory::SELF));
        QCOMPARE(json::dumpQ(recast.toJson()),
                 QStringLiteral(R"({"name":"Acme","aliases":[],"category":"SELF","metadata":{"k":"v"},"canonicalId":"c1","matchesExistingSubjectId":"s9"})"));
    }

    void kindsReadWithLabelAndTone_data()
    {
        QTest::addColumn<QString>("wire"); // "-": null
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        using T = SubjectSpecCategory::Tone;
        // Case is ignored on reading, and wire() gives back the upper-case form whatever came in.
        QTest::newRow("person lower case") << "person" << "PERSON" << "Person" << int(T::neutral);
        QTest::newRow("media outlet lower case") << "media_outlet" << "MEDIA_OUTLET" << "Publication" << int(T::neutral);
        QTest::newRow("phenomenon") << "PHENOMENON" << "PHENOMENON" << "Ongoing situation" << int(T::info);
        QTest::newRow("event") << "EVENT" << "EVENT" << "Event" << int(T::info);
        QTest::newRow("self") << "SELF" << "SELF" << "You / your org" << int(T::success);
        QTest::newRow("region") << "Region" << "REGION" << "Place / region" << int(T::neutral);
        // "PLACE" occurs only in the label of REGION and isn't a wire value, so it falls to OTHER
        // like any unknown word; a null ends up there as well.
        QTest::newRow("place is no kind") << "PLACE" << "OTHER" << "Other" << int(T::neutral);
        QTest::newRow("null") << "-" << "OTHER" << "Other" << int(T::neutral);
    }
    void kindsReadWithLabelAndTone()
    {
        QFETCH(QString, wire);
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(int, tone);
        // The data column holds plain strings, so "-" stands for the missing value and is turned
        // into nullopt here.
        const SubjectSpecCategory kind = SubjectSpecCategory::fromString(wire == u"-" ? std::nullopt : std::optional<QString>(wire));
        QCOMPARE(kind.wire(), name);
        QCOMPARE(kind.label(), label);
        QCOMPARE(int(kind.tone()), tone);
    }

    void dispositionsKeepTheirWireForms_data()
    {
        QTest::addColumn<QString>("wire");
        QTest::addColumn<bool>("matches");
        // The hyphen is optional and case is ignored, so the first three spellings mean the same.
        // An underscore isn't treated as a hyphen, although the kinds above do use one in
        // media_outlet.
        QTest::newRow("hyphen") << "match-existing" << true;
        QTest::newRow("mixed case") << "Match-Existing" << true;
        QTest::newRow("run together") << "MATCHEXISTING" << true;
        QTest::newRow("underscore") << "match_existing" << false;
        QTest::newRow("create") << "create" << false;
    }
    void dispositionsKeepTheirWireForms()
    {
        QFETCH(QString, wire);
        QFETCH(bool, matches);
        // Only whether the value equals matchExisting is compared, so the false rows don't settle
        // which other disposition came out.
        QCOMPARE(SubjectProposalDisposition::fromWire(wire) == SubjectProposalDisposition::matchExisting, matches);
    }

    void listRepliesAndTheirFallback_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("fallbackStatus");
        QTest::addColumn<QByteArray>("fallbackBody");
        QTest::addColumn<QString>("subjects");
        QTest::addColumn<QStringList>("lines");
        // The fallback endpoint offers one subject found in no main reply, so "o1:Ward 5" in the
        // result proves that the fallback answered.
        const QByteArray operates = R"({"data":[{"id":"o1","name":"Ward 5"}]})";
        // The bare 1 is skipped and its neighbours are kept, without a log line or a second
        // request.
        QTest::newRow("a list with a number") << 200 << QByteArray(R"({"data":[{"id":"a","name":"A"},{"id":"b","name":"B"},1]})") << 200 << operates
                                              << "a:A,b:B" << QStringList{};
        QTest::newRow("subjects of a map") << 200 << QByteArray(R"({"data":{"subjects":[{"id":"s","name":"S"}]}})") << 200 << operates << "s:S" << QStringList{};
        QTest::newRow("items before subjects") << 200 << QByteArray(R"({"data":{"items":[{"id":"i","name":"I"}],"subjects":[{"id":"s"}]}})") << 200 << operates
                                               << "i:I" << QStringList{};
        // A null items gives way to subjects, and an empty list there is a valid answer: the
        // result is empty and the fallback isn't asked. A null subjects, two rows below, does lead
        // to the fallback.
        QTest::newRow("items null, subjects") << 200 << QByteArray(R"({"data":{"items":null,"subjects":[]}})") << 200 << operates << "" << QStringList{};
        QTest::newRow("data as text") << 200 << QByteArray(R"({"data":"none"})") << 200 << operates << "o1:Ward 5" << QStringList{};
        QTest::newRow("subjects null") << 200 << QByteArray(R"({"data":{"subjects":null}})") << 200 << operates << "o1:Ward 5" << QStringList{};
        // A 404 goes to the fallback silently, whereas the 500 in the next row does the same but
        // leaves a line in the log.
        QTest::newRow("not found") << 404 << QByteArray(R"({"message":"gone"})") << 200 << operates << "o1:Ward 5" << QStringList{};
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})") << 200 << operates << "o1:Ward 5"
                                      << QStringList{"[SubjectRepository] /subjects failed (500): "};
        // One subject with a name of the wrong type discards the whole list, because reading it
        // throws; compare the stray number in the first row, which is only skipped.
        QTest::newRow("a name as number") << 200 << QByteArray(R"({"data":[{"id":"a","name":3}]})") << 200 << operates << "o1:Ward 5"
                                          << QStringList{"[SubjectRepository] /subjects unexpected: "};
        QTest::newRow("items of another kind") << 200 << QByteArray(R"({"data":{"items":"x"}})") << 200 << operates << "o1:Ward 5"
                                               << QStringList{"[SubjectRepository] /subjects unexpected: "};
        // When both endpoints fail the caller still gets an empty list, not an exception, and each
        // failure logs its own line in the order of the requests.
        QTest::newRow("both failing") << 500 << QByteArray(R"({"message":"down"})") << 503 << QByteArray(R"({"message":"down"})") << ""
                                      << QStringList{"[SubjectRepository] /subjects failed (500): ", "[SubjectRepository] operates fallback failed: "};
        QTest::newRow("fallback unreadable") << 404 << QByteArray() << 200 << QByteArray(R"([1])") << "" << QStringList{};
    }
    void listRepliesAndTheirFallback()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, fallbackStatus);
        QFETCH(QByteArray, fallbackBody);
        QFETCH(QString, subjects);
        QFETCH(QStringList, lines);
        SubjectsRig rig;
        rig.server().route("GET", "/subjects", subjectsReply(status, body));
        rig.server().route("GET", "/user/operates-subjects", subjectsReply(fallbackStatus, fallbackBody));
        // Created before the call so that it catches the lines written during it.
        SubjectLogLines log;
        // The repository is a temporary that lives until the end of this statement, so the await
        // has to be part of the same statement.
        const QList<Subject> answer = await(SubjectRepository(rig.core().http()).listSubjects());
        QCOMPARE(subjectNames(answer), subjects);
        const bool fellBack = rig.sent().size() == 2;
        QCOMPARE(rig.sent().first(), QStringLiteral("GET /subjects?limit=100"));
        // Whether a second request was due is worked out from the row: a log line, the fallback's
        // o1, or the [1] body, whose row shows neither of the others. For "items null, subjects"
        // none of them holds, so exactly one request is expected.
        QCOMPARE(fellBack, !lines.isEmpty() || subjects.startsWith(u"o1") || fallbackBody == "[1]");
        // The sizes are compared first, which keeps the index in the loop below within range. Only
        // the start of each line is checked, as the rest carries the error's own text.
        QCOMPARE(log.lines().size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) QVERIFY2(log.lines().at(i).startsWith(lines.at(i)), qPrintable(log.lines().at(i)));
    }

    void stopWatching_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("fallbackStatus"); // 0: not asked
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("lines");
        QTest::newRow("no content") << 204 << 0 << true << 0;
        // 404 and 405 are taken as "not here" and lead to the second path without a log line; the
        // line in the next row comes from the 409 that the second path gives.
        QTest::newRow("not allowed here, allowed there") << 405 << 200 << true << 0;
        QTest::newRow("not found, refused there") << 404 << 409 << false << 1;
        // 401 and 403 are final: a refused right must not be tried again by another path, so the
        // result is false after a single request.
        QTest::newRow("forbidden") << 403 << 0 << false << 1;
        QTest::newRow("unauthorised") << 401 << 0 << false << 1;
        // A server error is logged and still followed by the second path, so success and a log
        // line can go together.
        QTest::newRow("server error, then accepted") << 500 << 204 << true << 1;
    }
    void stopWatching()
    {
        QFETCH(int, status);
        QFETCH(int, fallbackStatus);
        QFETCH(bool, stopped);
        QFETCH(int, lines);
        SubjectsRig rig;
        // The handler answers by path, so one function plays both endpoints. The codes are
        // captured by value, and requests other than DELETE are left to the server's usual
        // handling.
        rig.server().setFallback([status, fallbackStatus](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method != u"DELETE") return std::nullopt;
            const int code = r.path.startsWith(u"/subjects/") ? status : fallbackStatus;
            // A 204 may not carry a body, so it gets the empty reply; the other codes get a small
            // JSON text.
            return code == 204 ? loopback::Reply::empty(204) : loopback::Reply::json(code, code < 300 ? R"({"status":"success"})" : R"({"message":"no"})");
        });
        SubjectLogLines log;
        // The slash in the id is deliberate: sent as it is, "a/b" would become two path segments,
        // so both paths must carry it as a%2Fb.
        QCOMPARE(await(SubjectRepository(rig.core().http()).stopWatching(QStringLiteral("a/b"))), stopped);
        QStringList expected{QStringLiteral("DELETE /subjects/a%2Fb")};
        if (fallbackStatus) expected << QStringLiteral("DELETE /user/operates-subjects/a%2Fb");
        // Comparing the whole list fixes the order of the requests and also fails if a refused
        // right led to a second one.
        QCOMPARE(rig.sent(), expected);
        QCOMPARE(log.lines().size(), lines);
    }
};

MORVANE_TEST(SubjectRecordsTest)
#include "subject_records_tests.moc"
