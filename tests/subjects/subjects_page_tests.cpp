// The subjects page's controller over the loopback server: the sort, the rows' chips, titles,
// aliases and details, who may stop watching (read again when the team changes), the removal
// accepted (the row leaves, then a reload) and refused (the snack bar's text, the row kept), the
// bus's subjects counter (one reload per change), the composer's seed, and the snapshot.

#include "subjects_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/subjects_page_controller.h"
#include "state/entity_refresh_bus.h"
#include "state/floating_composer_session.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Drives a SubjectsPageController against scripted server answers and checks what it shows and
// what it sends. Each test that needs a page makes a PageRig, which sets the grant and routes GET
// /subjects, then calls open() to wire the controller and wait for the first load. After that the
// test acts on the controller and compares its rows, its signals and the server's request log.
// Rows are looked up by id, since the sort and not the JSON decides their index.
const char* kSubjects = R"({"data":[
  {"id":"b","name":"beta","category":"person","aliases":["B"]},
  {"id":"A","name":"Alpha","category":"SELF","canonicalId":"org:1","metadata":{"city":"Kochi","blank":"  ","none":null,"since":2019}},
  {"id":"a","name":"alpha","category":"EVENT","metadata":{"blank":" "}},
  {"id":"u","name":"","category":"PLACE"}
]})";

// Members are destroyed in reverse order, so the page goes before the team and the core that its
// seams point to. Keep page declared last.
struct PageRig {
    SubjectsRig rig;
    SubjectsTeamStub team;
    std::unique_ptr<SubjectsPageController> page;

    // The grant and the route must both be in place before open(), because start() sends the list
    // request at once. A later route() call for the same path changes what the next reload gets.
    explicit PageRig(bool granted = true, const char* subjects = kSubjects)
    {
        team.granted = granted;
        rig.server().route("GET", "/subjects", loopback::Reply::json(200, subjects));
    }
    // Returns null when the first load has not ended within 15 seconds. The rig keeps ownership,
    // so the pointer is good only while the PageRig lives, and a second open() would replace the
    // controller.
    SubjectsPageController* open()
    {
        SubjectsPageController::Seams seams;
        // Reads the team's flag on each call instead of copying it, so a later grant() is seen.
        // The captured this means a PageRig must stay where it was made.
        seams.mayManage = [this] { return team.granted; };
        seams.teamContext = &team;
        seams.bus = &rig.core().entityRefresh();
        seams.composer = &rig.core().composerSession();
        seams.screen = &rig.core().activeScreen();
        seams.frames = rig.core().frames();
        page = std::make_unique<SubjectsPageController>(SubjectRepository(rig.core().http()), std::move(seams));
        page->start();
        if (!QTest::qWaitFor([this] { return !page->loading(); }, 15000)) return nullptr;
        return page.get();
    }
    // Counts the first load too, so the number is 1 after open() and 2 after one reload.
    int listRequests() const { return const_cast<SubjectsRig&>(rig).server().requestsTo("GET", "/subjects").size(); }
    // Gives -1 for an id that is not listed, which the removal tests use as their sign that a row
    // has gone. An index is stale once the rows change, so look it up again each time.
    int rowOf(const QString& id) const
    {
        for (int i = 0; i < page->rows()->count(); ++i)
            if (page->rows()->at(i).subject.id == id) return i;
        return -1;
    }
};

QStringList rowIds(SubjectsPageController& page)
{
    QStringList ids;
    for (int i = 0; i < page.rows()->count(); ++i) ids << page.rows()->at(i).subject.id;
    return ids;
}

} // namespace

class SubjectsPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sortedRowsWithTheirLooks()
    {
        PageRig q;
        SubjectsPageController* page = q.open();
        QVERIFY(page);
        QCOMPARE(page->viewState(), SubjectsPageController::ViewState::List);
        const QStringList ids = rowIds(*page);
        QCOMPARE(ids.first(), QStringLiteral("u")); // the empty name sorts first
        // "Alpha" and "alpha" differ only in case, and their order between themselves is left
        // open. What is fixed is that both come after the empty name and before "beta".
        QCOMPARE(QSet<QString>({ids.at(1), ids.at(2)}), QSet<QString>({"A", "a"}));
        QCOMPARE(ids.last(), QStringLiteral("b"));
        const SubjectRow& beta = page->rows()->at(q.rowOf("b"));
        // The JSON says "person" in lower case and the other categories are in capitals, so this
        // also checks that the label does not depend on case.
        QCOMPARE(beta.categoryLabel, QStringLiteral("Person"));
        QCOMPARE(beta.tone, 4); // neutral
        QCOMPARE(beta.aliasesPreview, QStringLiteral("B"));
        QVERIFY(!beta.hasDetails);
        const SubjectRow& self = page->rows()->at(q.rowOf("A"));
        QCOMPARE(self.categoryLabel, QStringLiteral("You / your org"));
        QCOMPARE(self.tone, 2); // success
        // The canonicalId becomes the "Matched" entry ahead of the metadata. The blank and the
        // null value leave no entry, and the number 2019 arrives as text.
        QCOMPARE(self.details, (QVariantList{QVariantMap{{"label", "Matched"}, {"value", "org:1"}},
                                             QVariantMap{{"label", "city"}, {"value", "Kochi"}},
                                             QVariantMap{{"label", "since"}, {"value", "2019"}}}));
        const SubjectRow& event = page->rows()->at(q.rowOf("a"));
        QCOMPARE(event.categoryLabel, QStringLiteral("Event"));
        QCOMPARE(event.tone, 3); // info
        QVERIFY(event.hasDetails); // blank values only: opens on the divider alone
        QVERIFY(event.details.isEmpty());
        const SubjectRow& untitled = page->rows()->at(q.rowOf("u"));
        // The placeholder belongs to the row's title alone: the sort still used the empty name,
        // and the snapshot keeps it empty.
        QCOMPARE(untitled.title, QStringLiteral("(Untitled)"));
        QCOMPARE(untitled.categoryLabel, QStringLiteral("Other"));

        page->toggle(q.rowOf("u")); // nothing to show: stays closed
        QVERIFY(!page->rows()->expanded(q.rowOf("u")));
        page->toggle(q.rowOf("a"));
        QVERIFY(page->rows()->expanded(q.rowOf("a")));
        page->toggle(q.rowOf("a"));
        QVERIFY(!page->rows()->expanded(q.rowOf("a")));
    }

    void aliasesPreview_data()
    {
        QTest::addColumn<QStringList>("aliases");
        QTest::addColumn<QString>("preview");
        QTest::newRow("none") << QStringList{} << "";
        // 38 + 2 for the separator + 40 makes exactly 80 characters, the longest text shown uncut.
        QTest::newRow("80 whole") << QStringList{QString(38, u'a'), QString(40, u'b')} << QString(38, u'a') + ", " + QString(40, u'b');
        // 39 + 2 + 40 makes 81, one too many: the first 77 characters stay (39 a, the separator,
        // 36 b) and the ellipsis makes it 78.
        QTest::newRow("81 cut") << QStringList{QString(39, u'a'), QString(40, u'b')}
                                << (QString(39, u'a') + ", " + QString(40, u'b')).left(77) + QChar(0x2026);
    }
    void aliasesPreview()
    {
        QFETCH(QStringList, aliases);
        QFETCH(QString, preview);
        QCOMPARE(SubjectsPageController::aliasesPreview(aliases), preview);
    }

    void onlyAManagerStopsWatching()
    {
        PageRig q(false);
        SubjectsPageController* page = q.open();
        QVERIFY(!page->mayManage());
        // Calls the controller directly, so the refusal has to come from its own check and not
        // from a hidden button.
        page->stopWatching(q.rowOf("b"));
        QVERIFY(settle());
        QVERIFY(q.rig.server().requestsTo("DELETE", "/subjects/b").isEmpty());
        // The spy is made after the load, so the one signal counted below comes from the grant.
        QSignalSpy changed(page, &SubjectsPageController::changed);
        q.team.grant(true);
        QVERIFY(page->mayManage());
        QCOMPARE(changed.size(), 1);
    }

    void anAcceptedRemovalDropsTheRowThenReloads()
    {
        PageRig q;
        SubjectsPageController* page = q.open();
        QCOMPARE(page->stopTitle(q.rowOf("b")), QStringLiteral("Stop watching \"beta\"?"));
        q.rig.server().route("DELETE", "/subjects/b", loopback::Reply::empty(204));
        // Holding starts after open(), or the first load would wait as well. From here the DELETE
        // and the reload are each held until released.
        q.rig.server().setHeld(true); // the reload waits
        q.rig.server().route("GET", "/subjects", loopback::Reply::json(200, R"({"data":[{"id":"A","name":"Alpha"}]})"));
        page->stopWatching(q.rowOf("b"));
        QTRY_COMPARE(q.rig.server().heldCount(), 1);
        q.rig.server().releaseHeld();
        // Only the DELETE has been answered here. The second GET has reached the server but is
        // held, so the missing row cannot come from a new list.
        QTRY_VERIFY(q.rowOf("b") < 0 && q.listRequests() == 2);
        QVERIFY(page->rows()->count() == 3); // dropped at once, the reload still held
        q.rig.server().setHeld(false);
        q.rig.server().releaseHeld();
        // The reload's answer replaces what was left: three rows become the single "A".
        QTRY_COMPARE(rowIds(*page), QStringList{"A"});
    }

    void aRefusedRemovalKeepsTheRow()
    {
        PageRig q;
        SubjectsPageController* page = q.open();
        QSignalSpy failed(page, &SubjectsPageController::stopFailed);
        q.rig.server().route("DELETE", "/subjects/b", loopback::Reply::json(403, R"({"message":"no"})"));
        page->stopWatching(q.rowOf("b"));
        QTRY_COMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("I couldn't stop watching beta."));
        QVERIFY(q.rowOf("b") >= 0);
        // Gives an unwanted reload time to reach the server; the one request counted is the first
        // load.
        QVERIFY(settle());
        QCOMPARE(q.listRequests(), 1);
    }

    void theBusReloadsOncePerChange()
    {
        PageRig q;
        SubjectsPageController* page = q.open();
        QCOMPARE(q.listRequests(), 1);
        EntityRefreshBus& bus = q.rig.core().entityRefresh();
        bus.notifySubjectsChanged();
        QTRY_COMPARE(q.listRequests(), 2);
        // The first reload must be over before the next notification, so that the count below is
        // taken from an idle page.
        QTRY_VERIFY(!page->loading());
        bus.notifyGoalsChanged(); // the same subjects counter
        QVERIFY(settle());
        QCOMPARE(q.listRequests(), 2);
    }

    void startWatchingSeedsTheComposer()
    {
        PageRig q;
        SubjectsPageController* page = q.open();
        FloatingComposerSession& composer = q.rig.core().composerSession();
        // The count is compared with its earlier value, so the test does not depend on what the
        // session did before.
        const int before = composer.focusRequests();
        page->startWatching();
        QCOMPARE(composer.draft(), QStringLiteral("I'd like to start watching "));
        QCOMPARE(composer.focusRequests(), before + 1);
    }

    void snapshotWithLabels()
    {
        PageRig q;
        SubjectsPageController* page = q.open();
        const std::optional<ScreenSnapshot> shot = page->snapshot().buildSnapshot();
        QVERIFY(shot);
        QCOMPARE(shot->source, QStringLiteral("subjects.list"));
        const ScreenSnapshotModule& module = shot->modules.first();
        QCOMPARE(module.title, QStringLiteral("Things I watch"));
        QCOMPARE(module.summary, std::optional<QString>(QStringLiteral("4 subjects")));
        // The envelope follows the order of the rows, with "u" at 0 and "b" at 3. It carries the
        // category's label instead of the raw value, and a subject without aliases has no aliases
        // key.
        QCOMPARE(json::dumpQ(module.envelope["subjects"][3]), QStringLiteral(R"({"id":"b","name":"beta","category":"Person","aliases":["B"]})"));
        QCOMPARE(json::dumpQ(module.envelope["subjects"][0]), QStringLiteral(R"({"id":"u","name":"","category":"Other"})"));
        QCOMPARE(SubjectsPageController::snapshotSummary({Subject{}}), QStringLiteral("1 subject"));
    }

    void nothingWatchedShowsTheEmptyView()
    {
        PageRig q(true, R"({"data":[]})");
        SubjectsPageController* page = q.open();
        QCOMPARE(page->viewState(), SubjectsPageController::ViewState::Empty);
        QCOMPARE(page->snapshot().buildSnapshot()->modules.first().summary, std::optional<QString>(QStringLiteral("Not watching anything yet.")));
    }
};

MORVANE_TEST(SubjectsPageTest)
#include "subjects_page_tests.moc"
