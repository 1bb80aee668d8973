// The note record and the playbook spec: exact reading (required times, wrong kinds failing),
// the derived preview and age, and the exact text the writers give.

#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/notes/note.h"
#include "features/chat_cards/interrupt_card/playbook_spec.h"

#include <QTest>

namespace {

// The inside of a JSON object, without braces, so that tests can put other fields before it. One
// time has no fraction and the other has 250 ms, which shows that the writer gives three digits of
// milliseconds in both cases.
const char* kNoteTimes = R"("createdAt":"2026-03-07T10:00:00Z","updatedAt":"2026-03-07T11:00:00.250Z")";

// Puts the given fields and the two times between braces. The comma goes in only when there are
// fields, because "{," would not parse. Callers pass bare pairs with no trailing comma.
Json noteJson(const QString& fields)
{
    const QString text = QStringLiteral("{") + fields + (fields.isEmpty() ? "" : ",") + QString::fromLatin1(kNoteTimes) + "}";
    return J(text.toUtf8().constData());
}

// The other fields keep their defaults, as the age text is read from the creation time and the
// moment passed in.
Note noteCreatedAt(const QDateTime& at)
{
    Note n;
    n.createdAt = at;
    return n;
}

} // namespace

class NoteRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The whole written text is compared, so a changed key order, an extra key or a missing one
    // fails here. The input's isPlaybook and subject_id do not come back out, and 10:00:00Z
    // returns as 10:00:00.000Z.
    void readsAndWritesEveryField()
    {
        const Note n = Note::fromJson(noteJson(
            R"("id":"n1","title":"Plan","content":"Body","ownerId":"o","userId":"u","tags":["Q3-Plan","playbook:business"],"isPrivate":true,"playbookTags":["sales"],"isPlaybook":true,"subject_id":"s")"));
        QCOMPARE(n.tags, (QStringList{"Q3-Plan", "playbook:business"}));
        QVERIFY(n.isPlaybook());
        QCOMPARE(dumped(n.toJson()),
                 QStringLiteral(R"({"id":"n1","title":"Plan","content":"Body","ownerId":"o","userId":"u","tags":["Q3-Plan","playbook:business"],"isPrivate":true,"createdAt":"2026-03-07T10:00:00.000Z","updatedAt":"2026-03-07T11:00:00.250Z","playbookTags":["sales"]})"));
    }

    // A null and an absent key read alike: title is null here and id is missing, and neither
    // throws. The two times are still present because noteJson adds them; without them the read
    // would fail.
    void nullsAndMissingKeysTakeDefaults()
    {
        const Note n = Note::fromJson(noteJson(R"("title":null,"tags":null,"isPrivate":null,"content":null)"));
        QVERIFY(n.title.isEmpty());
        QVERIFY(n.content.isEmpty());
        QVERIFY(n.tags.isEmpty());
        QVERIFY(!n.isPrivate);
        QVERIFY(!n.isPlaybook());
    }

    // Each row is well-formed JSON that the record still refuses. A missing time fails, and so
    // does a value of the wrong kind, even in a field where null would take the default.
    void unreadableNotes_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("no creation time") << R"({"id":"n","updatedAt":"2026-03-07T10:00:00Z"})";
        QTest::newRow("no update time") << R"({"id":"n","createdAt":"2026-03-07T10:00:00Z"})";
        QTest::newRow("a date that is no date") << R"({"id":"n","createdAt":"yesterday","updatedAt":"2026-03-07T10:00:00Z"})";
        QTest::newRow("snake_case times are not read") << R"({"id":"n","created_at":"2026-03-07T10:00:00Z","updated_at":"2026-03-07T10:00:00Z"})";
        QTest::newRow("a number for the title") << (QString(R"({"title":5,)") + kNoteTimes + "}");
        QTest::newRow("a number among the tags") << (QString(R"({"tags":["a",1],)") + kNoteTimes + "}");
        QTest::newRow("a text for the flag") << (QString(R"({"isPrivate":"yes",)") + kNoteTimes + "}");
    }
    void unreadableNotes()
    {
        QFETCH(QString, json);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, Note::fromJson(J(json.toUtf8().constData())));
    }

    // The two sides of the limit: 100 characters come back as they are, while 101 become the first
    // 100 plus three dots, so the result is 103 long.
    void preview_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("ellipsis");
        QTest::newRow("100 characters unchanged") << 100 << 100 << false;
        QTest::newRow("101 cut to 100 and dots") << 101 << 100 << true;
    }
    void preview()
    {
        QFETCH(int, length);
        QFETCH(int, shown);
        QFETCH(bool, ellipsis);
        Note n;
        n.content = QString(length, QLatin1Char('a'));
        QCOMPARE(n.contentPreview(), QString(shown, QLatin1Char('a')) + (ellipsis ? QStringLiteral("...") : QString()));
    }

    // Ages are cut down to the whole unit, not rounded: 3599 s is 59 minutes and 86340 s is 23
    // hours. Below a minute, or with a creation time still to come, the text is "Just now".
    void age_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        QTest::newRow("59m 59s") << qint64(59 * 60 + 59) << "59m ago";
        QTest::newRow("30 s") << qint64(30) << "Just now";
        QTest::newRow("a minute") << qint64(60) << "1m ago";
        QTest::newRow("23h 59m") << qint64(24 * 3600 - 60) << "23h ago";
        QTest::newRow("25 h") << qint64(25 * 3600) << "1d ago";
        QTest::newRow("in the future") << qint64(-3 * 3600) << "Just now";
    }
    // The present is passed in as a fixed time, so the machine's clock plays no part. A negative
    // secondsAgo moves the creation forward: -10800 gives 15:00 against a present of 12:00.
    void age()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now = QDateTime::fromString(QStringLiteral("2026-03-07T12:00:00Z"), Qt::ISODate);
        QCOMPARE(noteCreatedAt(now.addSecs(-secondsAgo)).formattedCreatedAt(now), text);
    }
};

// The playbook spec of the chat's playbook proposals.
class PlaybookSpecTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What goes in and what comes out differ on purpose in several rows: reading fills in or drops
    // values, and writing shows the outcome. A scope that is missing, has no prefix or is in
    // capitals ends as playbook:business, so matching is exact and case-sensitive.
    void roundTrips_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        QTest::newRow("content alone reads business")
            << R"({"content":"Reply within a day"})" << R"({"content":"Reply within a day","scope":"playbook:business"})";
        QTest::newRow("brand voice") << R"({"content":"c","scope":"playbook:brand-voice"})"
                                     << R"({"content":"c","scope":"playbook:brand-voice"})";
        QTest::newRow("no prefix reads business") << R"({"content":"c","scope":"brand-voice"})"
                                                  << R"({"content":"c","scope":"playbook:business"})";
        QTest::newRow("capitals read business") << R"({"content":"c","scope":"PLAYBOOK:BRAND-VOICE"})"
                                                << R"({"content":"c","scope":"playbook:business"})";
        QTest::newRow("empty subject read, not written; null absent")
            << R"({"content":"c","subjectId":"","customTag":null})" << R"({"content":"c","scope":"playbook:business"})";
        // Having a validity is kept apart from having bounds. An empty object is written back as
        // an empty object, and in the next row an unreadable until loses only the bound. A
        // validity that is not an object is dropped whole, without an error.
        QTest::newRow("an empty validity stays") << R"({"content":"c","validity":{}})"
                                                 << R"({"content":"c","scope":"playbook:business","validity":{}})";
        QTest::newRow("until a phrase: no bounds") << R"({"content":"c","validity":{"until":"next week"}})"
                                                   << R"({"content":"c","scope":"playbook:business","validity":{}})";
        QTest::newRow("validity as a text: none") << R"({"content":"c","validity":"2026-03-07T00:00:00Z"})"
                                                  << R"({"content":"c","scope":"playbook:business"})";
        QTest::newRow("midnight until in UTC with milliseconds")
            << R"({"content":"c","scope":"playbook:temporary","validity":{"from":"","until":"2026-03-07T00:00:00Z"}})"
            << R"({"content":"c","scope":"playbook:temporary","validity":{"until":"2026-03-07T00:00:00.000Z"}})";
    }
    void roundTrips()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(dumped(PlaybookSpec::fromJson(J(in.toUtf8().constData())).toJson()), out);
    }

    // An empty subject must stay distinct from no subject, although the writer leaves both out, so
    // it can only be checked on the record itself. An empty from, by contrast, reads as no bound.
    // The time spec has its own check because equal QDateTime values may differ in it.
    void emptySubjectIsKeptOnReading()
    {
        const PlaybookSpec spec = PlaybookSpec::fromJson(J(R"({"subjectId":"","updatesNoteId":null})"));
        QCOMPARE(spec.subjectId, std::optional<QString>(QString()));
        QVERIFY(!spec.updatesNoteId);
        const PlaybookSpec until = PlaybookSpec::fromJson(J(R"({"validity":{"from":"","until":"2026-03-07T00:00:00Z"}})"));
        QVERIFY(until.validity && !until.validity->from);
        QCOMPARE(until.validity->until->timeSpec(), Qt::UTC);
    }

    // The ids and the custom tag are strict where scope and validity are lenient: null means
    // absent, but a value of another kind throws instead of falling back.
    void idsOfAnotherKindFail_data()
    {
        QTest::addColumn<QString>("in");
        QTest::newRow("subject as a number") << R"({"subjectId":5})";
        QTest::newRow("custom tag as a map") << R"({"customTag":{}})";
        QTest::newRow("updated note as a list") << R"({"updatesNoteId":["n"]})";
        QTest::newRow("merged note as a flag") << R"({"mergesIntoNoteId":true})";
    }
    void idsOfAnotherKindFail()
    {
        QFETCH(QString, in);
        QVERIFY_THROWS_EXCEPTION(json::TypeError, PlaybookSpec::fromJson(J(in.toUtf8().constData())));
    }

    // An argument left out, or given as nullopt, keeps the present value. That is why copyWith()
    // equals its source, and why the scope can be changed with nullopt in the content's place
    // while "Old" stays.
    void copyWith()
    {
        const PlaybookSpec spec = PlaybookSpec::fromJson(
            J(R"({"content":"Old","scope":"playbook:custom","customTag":"vip","subjectId":"s1","validity":{},"updatesNoteId":"n1","mergesIntoNoteId":"n2"})"));
        QCOMPARE(spec.copyWith(), spec);
        const PlaybookSpec rescoped = spec.copyWith(std::nullopt, PlaybookScope(PlaybookScope::temporary));
        QCOMPARE(rescoped.content, QStringLiteral("Old"));
        QCOMPARE(rescoped.scope, PlaybookScope(PlaybookScope::temporary));
        QCOMPARE(rescoped.subjectId, spec.subjectId);
        QCOMPARE(rescoped.validity, spec.validity);
        QCOMPARE(rescoped.mergesIntoNoteId, spec.mergesIntoNoteId);
        QCOMPARE(spec.copyWith(QStringLiteral("New")).content, QStringLiteral("New"));
    }

    // The tag joins the label only under the custom scope and only when it holds more than blanks;
    // two spaces give plain "Custom".
    void scopeLabel_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("label");
        QTest::newRow("custom with a tag") << R"({"scope":"playbook:custom","customTag":"VIP clients"})" << "Custom: VIP clients";
        QTest::newRow("custom with a blank tag") << R"({"scope":"playbook:custom","customTag":"  "})" << "Custom";
        QTest::newRow("a tag on another scope") << R"({"scope":"playbook:brand-voice","customTag":"x"})" << "Brand voice";
    }
    void scopeLabel()
    {
        QFETCH(QString, in);
        QFETCH(QString, label);
        QCOMPARE(PlaybookSpec::fromJson(J(in.toUtf8().constData())).scopeLabel(), label);
    }

    // The missing content and reason read as empty texts and are written out as such, unlike the
    // spec's empty subject, which the writer omits.
    void conflictWithOnlyItsNote()
    {
        const PlaybookConflict conflict = PlaybookConflict::fromJson(J(R"({"noteId":"n1"})"));
        QCOMPARE(dumped(conflict.toJson()), QStringLiteral(R"({"noteId":"n1","content":"","reason":""})"));
    }
};

// Both test classes declare Q_OBJECT inside a .cpp, so the moc output included at the end is
// needed for their meta-objects to link.
MORVANE_TEST(NoteRecordsTest)
MORVANE_TEST(PlaybookSpecTest)

#include "note_records_tests.moc"
