// The notes page's controller over the loopback server and the fake clock: the search and its
// settle, the empty states, selection mode and its leave guard, the bulk delete, the reloads
// that follow the notes revision, and the snapshot of the loaded notes.

#include "support/feature_rig.h"
#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/notes/notes_feature.h"
#include "features/notes/notes_page_controller.h"
#include "routing/router.h"
#include "state/entity_refresh_bus.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The page the notes page was opened over.
const QString kUnderNotes = QStringLiteral("/documents");

// Serves a list of notes held as JSON and opens the notes page's controller over it. Each list
// request is answered from the vector as it stands at that moment, so a test changes the vector
// first and then causes a reload to make the page see it. Tests follow the page by counting list
// requests; the numbers they wait for are totals since the rig was made, not increments.
struct NotesPageRig {
    FeatureRig<NotesFeature> feature;
    // This reference and the router pointer below reach into the feature rig, which therefore has
    // to be declared before them: members are initialised in the order of declaration.
    TestEnv& env = feature.env();
    Router* router = &feature.router();
    std::vector<Json> notes;
    // Null until open() has run; waitLoaded() and loadedIds() use it without a check, so open()
    // comes first.
    NotesPageController* page = nullptr;
    // Read when the bulk request arrives, so a test may replace it at any time before it answers
    // the delete question.
    QByteArray bulkReply = R"({"status":"success","message":"Deleted 2 notes"})";

    // Makes notes n1, n2 and so on, titled "Note 1", "Note 2". The second has no tags and the
    // others have one, so that both the list and the snapshot can be checked with and without
    // tags.
    NotesPageRig(int count = 3)
    {
        feature.core().toasts().attachLayer();
        for (int i = 1; i <= count; ++i) add(numbered("n", i), numbered("Note ", i), i == 2 ? Json::array() : Json::array({"work"}));
        // The handler captures this rig by its address, so the rig must stay where it was made
        // while the server can still call it.
        env.server().setFallback([this](const loopback::Request& r) { return serve(r); });
    }
    EntityRefreshBus& bus() { return feature.core().entityRefresh(); }
    // Both times are the same fixed moment for each note, which keeps the ages and the snapshot's
    // text predictable.
    void add(const std::string& id, const std::string& title, Json tags)
    {
        notes.push_back(Json{{"id", id}, {"title", title}, {"content", "About " + title}, {"tags", std::move(tags)}, {"isPrivate", false},
                             {"createdAt", "2026-03-04T08:15:02Z"}, {"updatedAt", "2026-03-04T08:15:02Z"}});
    }
    // Answers the bulk POST and the list GET; for other requests it returns nullopt. The bulk
    // reply does not remove notes from the vector, so a list read after a delete still holds them.
    std::optional<loopback::Reply> serve(const loopback::Request& r)
    {
        if (r.method == QLatin1String("POST") && r.path == QLatin1String("/notes/bulk")) return loopback::Reply::json(200, bulkReply);
        if (r.method != QLatin1String("GET") || r.path != QLatin1String("/notes")) return std::nullopt;
        const int pageNo = r.queryValue("page").toInt();
        const int limit = r.queryValue("limit").toInt();
        const QString search = r.queryValue("search");
        std::vector<Json> matching;
        // The search looks at titles only and ignores case: "note" finds "Note 1", while a word
        // found only in the content finds nothing.
        for (const Json& n : notes)
            if (search.isEmpty() || QString::fromStdString(n["title"].get<std::string>()).contains(search, Qt::CaseInsensitive)) matching.push_back(n);
        const int total = int(matching.size());
        // Rounds up: 60 notes at 25 a page give (60 + 24) / 25 = 3 pages, and 30 give 2. With no
        // notes the result is 0, so hasNext is false on page 1.
        const int pages = (total + limit - 1) / limit;
        Json items = Json::array();
        // Pages count from 1. Page 2 of 30 notes covers indexes 25 to 29, and a page past the end
        // gives an empty list.
        for (int i = (pageNo - 1) * limit; i < std::min(total, pageNo * limit); ++i) items.push_back(matching[size_t(i)]);
        const Json body = {{"status", "success"},
                           {"data",
                            {{"items", items},
                             {"pagination",
                              {{"page", pageNo}, {"limit", limit}, {"total", total}, {"totalPages", pages}, {"hasNext", pageNo < pages}, {"hasPrevious", pageNo > 1}}}}}};
        return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
    }
    // Goes to another location first, so that leaving the notes page has somewhere to return to. A
    // missing controller throws because QVERIFY returns without a value and cannot be used in a
    // function that returns a reference.
    NotesPageController& open()
    {
        router->go(kUnderNotes);
        page = feature.push<NotesPageController>(QStringLiteral("/notes"));
        if (!page) throw std::runtime_error("the notes route made no page controller");
        page->start();
        waitLoaded(1);
        return *page;
    }
    // The targets of the GET requests so far, query included, in the order they arrived. The path
    // is not looked at, so a GET for anything else would count too.
    QStringList lists()
    {
        QStringList out;
        for (const loopback::Request& r : env.server().requests())
            if (r.method == QLatin1String("GET")) out.append(r.target);
        return out;
    }
    // Waits for the request count before the view state: just after a reload is caused, the view
    // may still show the earlier result, and checking it first could pass too soon. The count must
    // match exactly, so one request too many fails as well.
    void waitLoaded(int listRequests)
    {
        QTRY_COMPARE(lists().size(), listRequests);
        QTRY_VERIFY(page->view() != PageView::State::Loading);
    }
    QStringList loadedIds() const
    {
        QStringList out;
        for (const Note& n : page->loadedNotes()) out.append(n.id);
        return out;
    }
};

} // namespace

class NotesPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the first 25 of 30 notes are asked for, in a single request. Row 1 is n2, the note
    // without tags, and gives an empty list. The age "1h ago" depends on the fake clock standing
    // at least one hour, but less than two, after the notes' 08:15:02.
    void listsTwentyFiveAPage()
    {
        NotesPageRig rig(30);
        NotesPageController& page = rig.open();
        QCOMPARE(rig.lists(), QStringList{QStringLiteral("/notes?page=1&limit=25")});
        QCOMPARE(page.loadedNotes().size(), 25);
        QCOMPARE(page.title(), QStringLiteral("Notes"));
        QCOMPARE(page.list()->data(page.list()->index(1), NotesPageController::TagsRole).toStringList(), QStringList());
        QCOMPARE(page.list()->data(page.list()->index(0), NotesPageController::AgeRole).toString(), QStringLiteral("1h ago"));
    }

    // The settle takes 350 ms and starts again with each change of text. The second text comes at
    // 200 ms, so at 549 ms the query is still empty, and it is set at 550 ms. The raw text keeps
    // its blank while the query is trimmed to "note".
    void aWordThenABlankSettlesOnce()
    {
        NotesPageRig rig;
        NotesPageController& page = rig.open();
        page.setSearchText(QStringLiteral("note"));
        rig.env.clock().advance(std::chrono::milliseconds(200));
        page.setSearchText(QStringLiteral("note "));
        QCOMPARE(page.searchText(), QStringLiteral("note "));
        rig.env.clock().advance(std::chrono::milliseconds(349));
        QCOMPARE(page.query(), QString());
        rig.env.clock().advance(std::chrono::milliseconds(1));
        QCOMPARE(page.query(), QStringLiteral("note"));
        rig.waitLoaded(2);
        QCOMPARE(rig.lists().last(), QStringLiteral("/notes?page=1&limit=25&search=note"));

        // A blank after the settle changes the raw text only.
        page.setSearchText(QStringLiteral("note  "));
        // More than the 350 ms pass, yet the count stays at 2, because the trimmed query is the
        // same as before.
        rig.env.clock().advance(std::chrono::milliseconds(400));
        QVERIFY(settle());
        QCOMPARE(rig.lists().size(), 2);

        // Clearing: the clear button goes at once, the list reloads without a search later.
        page.clearSearch();
        QVERIFY(!page.showsClearButton());
        QCOMPARE(rig.lists().size(), 2);
        rig.env.clock().advance(std::chrono::milliseconds(350));
        rig.waitLoaded(3);
        QCOMPARE(rig.lists().last(), QStringLiteral("/notes?page=1&limit=25"));
    }

    // The hint and the create button depend on whether a query is set, not just on the list being
    // empty: the button is offered only without one.
    void emptyStates_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("button");
        QTest::newRow("with a query") << "zzz" << "No notes found" << "Try adjusting your search terms" << false;
        QTest::newRow("without") << "" << "No notes yet" << "Tap the + button to create your first note" << true;
    }
    void emptyStates()
    {
        QFETCH(QString, search);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        QFETCH(bool, button);
        // Without a search the page is empty because no notes are served. With one, two notes
        // exist but neither title contains "zzz", so the emptiness comes from the query.
        NotesPageRig rig(search.isEmpty() ? 0 : 2);
        NotesPageController& page = rig.open();
        if (!search.isEmpty()) {
            page.setSearchText(search);
            rig.env.clock().advance(std::chrono::milliseconds(350));
            rig.waitLoaded(2);
        }
        QTRY_COMPARE(page.view(), PageView::State::Empty);
        QCOMPARE(page.emptyTitle(), title);
        QCOMPARE(page.emptyHint(), hint);
        QCOMPARE(page.showsCreateButton(), button);
    }

    // A long press enters the mode with that note selected. In the mode a tap switches a note on
    // or off, and taking away the last one leaves the mode and brings the plain title back.
    void selection()
    {
        NotesPageRig rig;
        NotesPageController& page = rig.open();
        page.longPressNote(QStringLiteral("n1"));
        QVERIFY(page.selectionMode());
        QCOMPARE(page.title(), QStringLiteral("1 selected"));
        QVERIFY(page.list()->data(page.list()->index(0), NotesPageController::SelectedRole).toBool());
        page.tapNote(QStringLiteral("n1"));
        QVERIFY(!page.selectionMode());
        QCOMPARE(page.title(), QStringLiteral("Notes"));

        // A selected note gone after a reload is dropped.
        page.longPressNote(QStringLiteral("n3"));
        page.tapNote(QStringLiteral("n1"));
        QCOMPARE(page.title(), QStringLiteral("2 selected"));
        // The note is taken from the served list before the refresh, which is asked for directly
        // because nothing is raised on the bus. The selection is cut down once the new list is in,
        // hence the wait.
        rig.notes.erase(rig.notes.begin()); // n1
        page.list()->refresh();
        rig.waitLoaded(2);
        QTRY_COMPARE(page.selectedIds(), QStringList{QStringLiteral("n3")});
        QCOMPARE(page.title(), QStringLiteral("1 selected"));
    }

    // The first pop returns false and only ends the selection; the location does not change. The
    // second one leaves for the location open() went to first.
    void backLeavesTheModeThenThePage()
    {
        NotesPageRig rig;
        NotesPageController& page = rig.open();
        page.longPressNote(QStringLiteral("n2"));
        QVERIFY(!rig.router->pop());
        QVERIFY(!page.selectionMode());
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/notes"));
        QVERIFY(rig.router->pop());
        QCOMPARE(rig.router->currentLocation(), kUnderNotes);
    }

    // Outside selection mode a tap opens the note, even one that is not in the loaded list. The
    // slash in the id is percent-encoded, so "a/b" stays one path segment.
    void opensAndCreatesOnTop()
    {
        NotesPageRig rig;
        NotesPageController& page = rig.open();
        page.tapNote(QStringLiteral("a/b"));
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/notes/a%2Fb"));
        QVERIFY(rig.router->pop());
        page.createNote();
        QCOMPARE(rig.router->currentLocation(), QStringLiteral("/notes/new"));
    }

    // The HTTP status is 200 in each row; the status field in the body decides. A success without
    // a message gets a default text, and a failure shows a fixed text, not the reply's "no", and
    // keeps the selection so that the user can try again.
    void bulkDelete_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("keepsSelection");
        QTest::newRow("the reply's message") << QByteArray(R"({"status":"success","message":"Deleted 2 notes"})") << "success|Deleted 2 notes|" << false;
        QTest::newRow("no message") << QByteArray(R"({"status":"success"})") << "success|Notes deleted|" << false;
        QTest::newRow("not success") << QByteArray(R"({"status":"error","message":"no"})") << "error|Failed to delete notes|" << true;
    }
    void bulkDelete()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, toast);
        QFETCH(bool, keepsSelection);
        NotesPageRig rig;
        rig.bulkReply = reply;
        NotesPageController& page = rig.open();
        // The spy has to exist before deleteSelected(), which raises the question. The deletion
        // itself starts with answerDelete(true).
        QSignalSpy asked(&page, &NotesPageController::deleteQuestionRequested);
        page.longPressNote(QStringLiteral("n3"));
        page.longPressNote(QStringLiteral("n1"));
        page.deleteSelected();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().toString(), QStringLiteral("Are you sure you want to delete 2 note(s)? This action cannot be undone."));
        page.answerDelete(true);
        QVERIFY(page.deleting());
        QTRY_COMPARE(toastLines(rig.feature.core().toasts()), QStringList{toast});
        QVERIFY(!page.deleting());
        const loopback::Request* bulk = nullptr;
        for (const loopback::Request& r : rig.env.server().requests())
            if (r.method == QLatin1String("POST")) bulk = &r;
        QVERIFY(bulk);
        // The ids go out in the order they were selected, n3 before n1, not in list order.
        QCOMPARE(QString::fromUtf8(bulk->body), QStringLiteral(R"({"noteIds":["n3","n1"],"action":"delete"})"));
        QCOMPARE(page.selectionMode(), keepsSelection);
        // A delete reloads the list through the notes revision; a failed one does not.
        rig.waitLoaded(keepsSelection ? 1 : 2);
        // The count is checked again after settling, so that a second reload arriving late would
        // be noticed.
        QVERIFY(settle());
        QCOMPARE(rig.lists().size(), keepsSelection ? 1 : 2);
    }

    // The list follows the notes revision and nothing else.
    void reloadsOnTheNotesRevisionOnly()
    {
        // Goals and subjects are announced on the same bus and must not cause a list request. The
        // new note is added before the notes change is announced, since the reload reads whatever
        // is served at that moment.
        NotesPageRig rig;
        NotesPageController& page = rig.open();
        rig.bus().notifyGoalsChanged();
        QVERIFY(settle());
        QCOMPARE(rig.lists().size(), 1);
        rig.add("n9", "Saved on its page", Json::array());
        rig.bus().notifyNotesChanged(); // what the note page's save raises
        rig.waitLoaded(2);
        QTRY_VERIFY(rig.loadedIds().contains(QStringLiteral("n9")));
        rig.bus().notifySubjectsChanged();
        QVERIFY(settle());
        QCOMPARE(rig.lists().size(), 2);
        QCOMPARE(page.view(), PageView::State::Ready);
    }

    // Covers the singular, the plural and the text for an empty list. A page with no notes still
    // gives a snapshot, with an item count of 0.
    void snapshot_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("summary");
        QTest::newRow("one") << 1 << "1 note";
        QTest::newRow("twenty-five") << 25 << "25 notes";
        QTest::newRow("none") << 0 << "No notes yet.";
    }
    void snapshot()
    {
        QFETCH(int, count);
        QFETCH(QString, summary);
        NotesPageRig rig(count);
        NotesPageController& page = rig.open();
        QTRY_COMPARE(page.loadedNotes().size(), count);
        const std::optional<ScreenSnapshot> snapshot = page.buildSnapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->source, QStringLiteral("notes.list"));
        QCOMPARE(snapshot->modules.first().title, QStringLiteral("Notes"));
        QCOMPARE(snapshot->modules.first().itemCount, qint64(count));
        QCOMPARE(snapshot->modules.first().summary, std::optional<QString>(summary));
        if (count == 1) {
            // The record holds id, title, tags and the update time, written with milliseconds;
            // content, creation time and privacy are left out.
            QCOMPARE(dumped(snapshot->modules.first().envelope),
                     QStringLiteral(R"({"notes":[{"id":"n1","title":"Note 1","tags":["work"],"updatedAt":"2026-03-04T08:15:02.000Z"}]})"));
        }
        // Index 1 is the note without tags: its record has no tags key at all, rather than an
        // empty array.
        if (count == 25) QVERIFY(!snapshot->modules.first().envelope["notes"][1].contains("tags"));
    }

    // Pages appended add their notes to the snapshot; a reload starts it again from the new
    // first page. Each read gives the text a snapshot built from scratch gives.
    void snapshotFollowsPagesAndReloads()
    {
        // 60 notes make pages of 25, 25 and 10. Loading two of them leaves more to come, so the
        // list is extended without being complete.
        NotesPageRig rig(60);
        NotesPageController& page = rig.open();
        const auto records = [&page] { return page.buildSnapshot()->modules.first().envelope["notes"]; };
        // Built from the served notes at the moment of the call, so after the rename below it
        // expects the new title.
        const auto expected = [&rig](int count) {
            Json out = Json::array();
            for (int i = 0; i < count; ++i) {
                const Json& n = rig.notes[std::size_t(i)];
                Json one = {{"id", n["id"]}, {"title", n["title"]}};
                if (!n["tags"].empty()) one["tags"] = n["tags"];
                one["updatedAt"] = "2026-03-04T08:15:02.000Z";
                out.push_back(one);
            }
            return out;
        };
        QCOMPARE(records(), expected(25));
        // Selected before the next page is loaded, to show that appending notes leaves the
        // selection alone.
        page.longPressNote(QStringLiteral("n3"));
        page.list()->loadNextPage();
        QTRY_COMPARE(page.loadedNotes().size(), 50);
        QCOMPARE(records(), expected(50));
        QCOMPARE(page.buildSnapshot()->modules.first().summary, std::optional<QString>(QStringLiteral("50 notes")));
        QCOMPARE(page.selectedIds(), QStringList{QStringLiteral("n3")});
        QCOMPARE(records(), expected(50)); // read again: the same text

        // The first note is renamed on the server side, so a snapshot that kept its earlier
        // records would still show "Note 1". The reload is the third list request, after the two
        // pages, and brings the loaded notes from 50 back to 25.
        rig.notes[0]["title"] = "Renamed";
        rig.bus().notifyNotesChanged();
        QTRY_COMPARE(rig.lists().size(), 3);
        QTRY_COMPARE(page.loadedNotes().size(), 25);
        // Waits for the snapshot itself, as the size alone does not show that the records were
        // rebuilt.
        QTRY_COMPARE(records(), expected(25));
        QCOMPARE(records()[0]["title"], Json("Renamed"));
    }
};

MORVANE_TEST(NotesPageTest)

#include "notes_page_tests.moc"
