// The playbook library and the leader's playbook notes against the loopback server: how the
// replies read, what raises, which requests keep the client's own error toast quiet, every page
// of notes looked at, and the classification of playbook notes.

#include "support/feature_rig.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/notes/notes_feature.h"
#include "net/http_types.h"

#include <QTest>

namespace {

// A notes feature with its server and toast layer ready. The member order matters: env refers into
// feature, so feature has to be declared, and therefore built, first.
struct LibraryRig {
    FeatureRig<NotesFeature> feature;
    TestEnv& env = feature.env();
    LibraryRig() { feature.core().toasts().attachLayer(); }
    NoteClient& notes() { return feature.feature().notes(); }
};

// Builds a note with a fixed id and dates, plus whatever members a row adds. The extra text is raw
// JSON members without a leading comma: "isPlaybook":true ends up after updatedAt, and an empty
// text leaves the note as it is.
Json playbookNote(const QString& extra)
{
    const QString text = QStringLiteral(R"({"id":"p","createdAt":"2026-03-04T08:15:02Z","updatedAt":"2026-03-04T08:15:02Z")")
        + (extra.isEmpty() ? QString() : QStringLiteral(",") + extra) + QStringLiteral("}");
    return J(text.toUtf8().constData());
}

// Runs the task to its end and gives the message of what it raised. An empty result stands for
// success, so an exception with an empty message could not be told apart from one.
template<typename T>
QString raisedBy(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

// The suppressErrorToast flag of the request whose HTTP failure the task raised; none when it
// raised nothing of the kind.
template<typename T>
std::optional<bool> quietFlagOf(QCoro::Task<T> task)
{
    // The handler for HttpFailure comes first because handlers are tried in order and the general
    // one would otherwise be able to take it. Success and other exceptions both end as nullopt,
    // which equals neither true nor false, so a comparison with a flag fails for them.
    try {
        await(std::move(task));
    } catch (const HttpFailure& failure) {
        return failure.request().flags.suppressErrorToast;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

// The tests call the notes client directly, with no page. Each builds a LibraryRig, sets the
// server's reply and then awaits the request. The tests of single entries and notes need no server
// and read JSON literals.
class PlaybookLibraryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void libraryList_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("tags");
        // The status "ok" is accepted like "success". Of the three items, the bare text "x" is
        // dropped, and the number 7 is kept and read as the text "7".
        QTest::newRow("items") << QByteArray(R"({"status":"ok","data":{"items":[{"tag":"cafe","imported":true},"x",{"tag":7}]}})")
                               << QStringList{"cafe", "7"};
        // Data has to be an object with items. A bare list gives an empty library and raises
        // nothing, and so does a status that is not a success, even with items present.
        QTest::newRow("data as a list") << QByteArray(R"({"status":"success","data":[{"tag":"cafe"}]})") << QStringList{};
        QTest::newRow("not success") << QByteArray(R"({"status":"error","data":{"items":[{"tag":"cafe"}]}})") << QStringList{};
    }
    void libraryList()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, tags);
        LibraryRig rig;
        rig.env.server().route("GET", "/notes/library", loopback::Reply::json(200, reply));
        const QList<PlaybookLibraryEntry> entries = await(rig.notes().listPlaybookLibrary());
        QStringList got;
        for (const PlaybookLibraryEntry& e : entries) got.append(e.tag);
        QCOMPARE(got, tags);
    }

    // Unlike data of the wrong shape, which reads as empty, items of the wrong type must raise, so
    // that a broken reply is not shown as an empty library.
    void libraryItemsAsATextRaises()
    {
        LibraryRig rig;
        rig.env.server().route("GET", "/notes/library", loopback::Reply::json(200, R"({"status":"success","data":{"items":"none"}})"));
        QVERIFY(!raisedBy(rig.notes().listPlaybookLibrary()).isEmpty());
    }

    void entries()
    {
        const PlaybookLibraryEntry text = PlaybookLibraryEntry::fromJson(J(R"({"tag":"cafe","title":"Cafe","imported":"true"})"));
        // The flag counts only as a JSON boolean: the text "true" leaves the entry not imported.
        // The absent vertical reads as an empty text.
        QVERIFY(!text.imported);
        QCOMPARE(text.vertical, QString());
        QVERIFY(PlaybookLibraryEntry::fromJson(J(R"({"imported":true})")).imported);
        // Called without arguments, copyWith marks the copy as imported and keeps the other
        // values, as the title shows.
        const PlaybookLibraryEntry marked = text.copyWith();
        QVERIFY(marked.imported);
        QCOMPARE(marked.title, QStringLiteral("Cafe"));
    }

    void details_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("found");
        QTest::newRow("a detail") << 200 << QByteArray(R"({"status":"success","data":{"tag":"a b","title":"T","content":"## One"}})") << true;
        // A null data and a 404 both mean that there is no such playbook. The caller gets an empty
        // optional for either, not an exception.
        QTest::newRow("data null") << 200 << QByteArray(R"({"status":"success","data":null})") << false;
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"gone"})") << false;
    }
    void details()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, found);
        LibraryRig rig;
        // The lambda holds the row's values by reference, which works because the request is
        // awaited before this function returns.
        rig.env.server().setFallback([&](const loopback::Request& r) -> std::optional<loopback::Reply> {
            // The target is compared as sent, so the space in the tag "a b" has to arrive as %20.
            // A request with any other path gets no detail from here.
            if (r.target != QLatin1String("/notes/library/a%20b")) return std::nullopt;
            return loopback::Reply::json(status, reply);
        });
        const std::optional<LibraryPlaybookDetail> detail = await(rig.notes().getLibraryPlaybook(QStringLiteral("a b")));
        QCOMPARE(detail.has_value(), found);
        // The content is read only for a found detail, since dereferencing an empty optional is
        // undefined.
        if (found) QCOMPARE(detail->content, QStringLiteral("## One"));
    }

    void imports_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("raised");
        QTest::newRow("imported") << QByteArray(R"({"status":"success","data":{"noteId":"n1","created":true}})") << "";
        // A success status is not enough: without data the import raises its own message. The
        // empty text in the row above means that nothing is raised.
        QTest::newRow("no data") << QByteArray(R"({"status":"success"})") << "Failed to import playbook";
    }
    void imports()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, raised);
        LibraryRig rig;
        rig.env.server().route("POST", "/notes/library/cafe/import", loopback::Reply::json(200, reply));
        QCOMPARE(raisedBy(rig.notes().importPlaybook(QStringLiteral("cafe"))), raised);
        // The tag travels in the path alone, so the POST carries no body.
        QVERIFY(rig.env.server().requests().first().body.isEmpty());
    }

    // The library's requests word their own failures (the client shows no toast of its own for
    // them); the playbook notes list keeps the client's toast.
    void onlyTheLibraryRequestsAreQuiet()
    {
        LibraryRig rig;
        // Every request gets a 500, so each call below fails over HTTP and the flag can be read
        // from the failure it raises.
        rig.env.server().setFallback([](const loopback::Request&) { return loopback::Reply::json(500, R"({"message":"down"})"); });
        NoteClient& repository = rig.notes();
        QCOMPARE(quietFlagOf(repository.listPlaybookLibrary()), std::optional<bool>(true));
        QCOMPARE(quietFlagOf(repository.importPlaybook(QStringLiteral("cafe"))), std::optional<bool>(true));
        QCOMPARE(quietFlagOf(repository.listPlaybookNotes()), std::optional<bool>(false));
        // This call turns the 500 into an empty result and raises nothing, so quietFlagOf would
        // find no flag to read. The test checks the empty result instead.
        QVERIFY(!await(repository.getLibraryPlaybook(QStringLiteral("cafe"))));
    }

    // 230 notes over two pages of 200: every page is looked at.
    void playbookNotesOfEveryPage()
    {
        LibraryRig rig;
        rig.env.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            const int page = r.queryValue("page").toInt();
            const int total = 230;
            Json items = Json::array();
            // Page 1 gives notes 0 to 199. Page 2 starts at 200 and stops at 229, because min(230,
            // 400) is 230.
            for (int i = (page - 1) * 200; i < std::min(total, page * 200); ++i) {
                Json note = {{"id", numbered("n", i)}, {"createdAt", "2026-03-04T08:15:02Z"}, {"updatedAt", "2026-03-04T08:15:02Z"}};
                // Every tenth note carries a playbook tag: 0, 10 and so on up to 220. The client
                // has to pick these out of the ordinary ones itself.
                note["tags"] = i % 10 == 0 ? Json::array({"playbook:business"}) : Json::array({"work"});
                items.push_back(note);
            }
            const Json body = {{"status", "success"},
                               {"data", {{"items", items}, {"pagination", {{"page", page}, {"limit", 200}, {"total", total}, {"totalPages", 2}, {"hasNext", page < 2}}}}}};
            return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
        });
        const QList<PlaybookNoteEntry> notes = await(rig.notes().listPlaybookNotes());
        // 20 playbook notes come from page 1 and 3 from page 2 (200, 210 and 220), 23 in all.
        // Stopping after the first page would give 20.
        QCOMPARE(notes.size(), 23);
        QCOMPARE(notes.last().note.id, QStringLiteral("n220"));
        // hasNext is false on page 2, so a third request would mean that the client ignored it.
        QCOMPARE(rig.env.server().requests().size(), 2);
        QCOMPARE(rig.env.server().requests().at(1).target, QStringLiteral("/notes?page=2&limit=200"));
    }

    void whatIsAPlaybook_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<bool>("playbook");
        QTest::newRow("flagged, no tags") << R"("isPlaybook":true)" << true;
        // The number 3 among the tags is passed over without raising, and the tag after it still
        // counts.
        QTest::newRow("a scope tag") << R"("tags":[3,"playbook:business"])" << true;
        // The tag prefix is matched with its case, so a capital P makes it an ordinary tag.
        QTest::newRow("a capital") << R"("tags":["Playbook:business"])" << false;
        // As with the imported flag of a library entry, the text "true" is not a boolean and does
        // not count.
        QTest::newRow("flag as text") << R"("isPlaybook":"true")" << false;
    }
    void whatIsAPlaybook()
    {
        QFETCH(QString, extra);
        QFETCH(bool, playbook);
        QCOMPARE(PlaybookNoteEntry::isPlaybookNote(playbookNote(extra)), playbook);
    }

    void classification_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("platforms");
        QTest::addColumn<bool>("temporary");
        // Both words name a line of work, and the entry reports one of them: politics.
        QTest::newRow("politics before growth") << R"("playbookTags":["politics","growth"])" << "politics" << QStringList{} << false;
        // "x" becomes "twitter", so the later "twitter" is a repeat and is dropped. "Instagram" is
        // left out because of its capital, which leaves twitter and linkedin.
        QTest::newRow("x reported as twitter, once")
            << R"("playbookTags":["x","linkedin","twitter","Instagram"])" << "" << QStringList{"twitter", "linkedin"} << false;
        // The temporary mark is read from the note's tags. The same word under playbookTags, in
        // the next row, has no effect.
        QTest::newRow("temporary from its tags") << R"("tags":["playbook:temporary"])" << "" << QStringList{} << true;
        QTest::newRow("not from its playbook tags") << R"("playbookTags":["playbook:temporary"])" << "" << QStringList{} << false;
    }
    void classification()
    {
        QFETCH(QString, extra);
        QFETCH(QString, line);
        QFETCH(QStringList, platforms);
        QFETCH(bool, temporary);
        const PlaybookNoteEntry entry = PlaybookNoteEntry::fromJson(playbookNote(extra));
        // An absent line of work is turned into an empty text, so the rows can write "" for none.
        QCOMPARE(entry.lineOfWorkCategory().value_or(QString()), line);
        QCOMPARE(entry.platforms(), platforms);
        QCOMPARE(entry.isTemporary(), temporary);
    }

    void subjectAndWindow()
    {
        // Empty texts count as absent: the id and the start are "", and the name is empty once its
        // spaces are trimmed. An empty start does not keep the end date from being read.
        const PlaybookNoteEntry entry = PlaybookNoteEntry::fromJson(playbookNote(
            R"("subjectId":"","metadata":{"subjectName":"   ","validity":{"from":"","until":"2026-04-01T00:00:00Z"}})"));
        QVERIFY(!entry.subjectId);
        QVERIFY(!entry.subjectName);
        QVERIFY(!entry.from);
        QCOMPARE(entry.until, std::optional<QDateTime>(QDateTime::fromString(QStringLiteral("2026-04-01T00:00:00Z"), Qt::ISODate)));
        // The name is trimmed to "Ward 5". A validity that is a text instead of an object gives no
        // dates and does not raise.
        const PlaybookNoteEntry named = PlaybookNoteEntry::fromJson(playbookNote(R"("subjectId":"s1","metadata":{"subjectName":" Ward 5 ","validity":"soon"})"));
        QCOMPARE(named.subjectId, std::optional<QString>(QStringLiteral("s1")));
        QCOMPARE(named.subjectName, std::optional<QString>(QStringLiteral("Ward 5")));
        QVERIFY(!named.until);
    }
};

MORVANE_TEST(PlaybookLibraryTest)

#include "playbook_library_tests.moc"
