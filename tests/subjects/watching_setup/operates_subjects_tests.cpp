// "What you run" over the loopback server and the fake clock: the groups and their headings, the
// dialog each add opens, renames and removals sent for the subject touched (or not at all), the
// name dialog's add, and the constituency picker's searches: at once on opening, after the text
// rested, with the filters as submitted, only the newest answer shown, a failure keeping what is
// shown, one pick at a time and the custom entry.

#include "subjects_rig.h"

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/subjects/operates_subjects_controller.h"
#include "view_models/scope_context_view_model.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <chrono>

namespace {

// Ids run in input order and names are unsorted on purpose: s1 "beta", s2 "Alpha", s3 "alpha2".
// Tests rely on these pairs, as renaming acts on s2 and removing on s1, so changing a name or id
// here changes what they expect.
const QByteArray operatesThree = R"({"status":"success","data":[
 {"id":"s1","name":"beta","category":"FARM"},{"id":"s2","name":"Alpha","category":"ORGANIZATION"},
 {"id":"s3","name":"alpha2","category":"FARM"}]})";

// Ids are numbered by position: {{"Ward 5", "region"}, {"Alpha", "REGION"}} gives s1 for "Ward 5"
// and s2 for "Alpha". Names and categories go into the JSON as they are, so a quote or backslash
// in one would break the reply.
QByteArray operatesList(const QList<std::pair<const char*, const char*>>& subjects)
{
    QByteArray items;
    int n = 0;
    for (const auto& [name, category] : subjects) {
        if (!items.isEmpty()) items += ',';
        items += QByteArray(R"({"id":"s)") + QByteArray::number(++n) + R"(","name":")" + name + R"(","category":")" + category + R"("})";
    }
    return R"({"status":"success","data":[)" + items + "]}";
}

// The id is "c-" followed by the name, so "Ward 5" can be picked as "c-Ward 5" without reading it
// back from the model. An empty list gives a successful reply with no entries.
QByteArray pickerCatalogueOf(const QStringList& names)
{
    QByteArray items;
    for (const QString& name : names) {
        if (!items.isEmpty()) items += ',';
        items += R"({"id":"c-)" + name.toUtf8() + R"(","name":")" + name.toUtf8() + R"(","state":"Karnataka","level":"WARD"})";
    }
    return R"({"status":"success","data":[)" + items + "]}";
}

// A snapshot of the titles queued at the moment of the call. Toasts follow a server reply, so
// callers poll it with QTRY_VERIFY_WITH_TIMEOUT and ask whether the title is contained, not
// whether it is the only one.
QStringList operatesToasts(SubjectsRig& rig)
{
    QStringList out;
    for (quint64 id : rig.core().toasts().ids()) out << rig.core().toasts().titleOf(id);
    return out;
}

// Names in the order the model holds them, so a comparison checks order as well as content.
QStringList pickerResultNames(const CanonicalPickerModel& picker)
{
    QStringList out;
    for (const CanonicalConstituency& c : picker.entries()) out << c.name;
    return out;
}

// The "[OperatesSubjectsPage]", "[DiscoveredAddDialog]" and "[CanonicalPickerDialog]" lines.
class OperatesLogLines {
public:
    // The list is set before the handler is installed, because handle() may be called from then
    // on. Use one instance at a time: a second would store handle() itself as s_previous, and the
    // handler would then call itself without end. Tests declare it ahead of the fixture, so it is
    // destroyed after it and still collects lines logged during teardown.
    OperatesLogLines()
    {
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(&OperatesLogLines::handle);
    }
    // The former handler goes back first and the list is let go after, the reverse of the
    // constructor.
    ~OperatesLogLines()
    {
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }
    // A copy would restore the handler a second time and clear s_lines while the first object is
    // still collecting.
    OperatesLogLines(const OperatesLogLines&) = delete;
    OperatesLogLines& operator=(const OperatesLogLines&) = delete;
    // Compares only the beginning, so a test can name the fixed part of a line, such as
    // "[CanonicalPickerDialog] search failed: ", and ignore the error text after it.
    bool has(const QString& start) const
    {
        for (const QString& line : m_lines) {
            if (line.startsWith(start)) return true;
        }
        return false;
    }

private:
    // Static because qInstallMessageHandler takes a plain function pointer, which is also why the
    // list and the former handler are static members.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (s_lines
            && (message.startsWith(u"[OperatesSubjectsPage]") || message.startsWith(u"[DiscoveredAddDialog]")
                || message.startsWith(u"[CanonicalPickerDialog]"))) {
            s_lines->append(message);
        }
        // Each message is passed on, kept or not, so the test log still shows it.
        if (s_previous) s_previous(type, context, message);
    }
    QStringList m_lines;
    static inline QStringList* s_lines = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// The page over its own scope context, loaded.
struct OperatesFixture {
    // Member order matters: scope and page are built from the rig's services, so the rig comes
    // first. Destruction runs the other way, page, then scope, then rig, and neither is left
    // holding a service that is gone.
    SubjectsRig rig;
    // The orchestrator is looked up when the callback runs, not when the fixture is built. The
    // lambda captures this, so the fixture must stay where it was constructed.
    ScopeContextViewModel scope{rig.core().http(), rig.core().preferences(), [this]() -> QObject* { return rig.core().dashboardOrchestrator(); }};
    OperatesSubjectsController page{&scope, rig.core().http(), rig.clock(), rig.core().toasts()};

    // Only the route is set here and nothing is loaded yet, so a test can still replace the reply
    // before it calls started() or page.start().
    explicit OperatesFixture(const QByteArray& list = operatesThree)
    {
        rig.server().route("GET", "/user/operates-subjects", loopback::Reply::json(200, list));
    }
    // Works because start() has already set loading() when it returns; otherwise the wait would
    // end before the load began. It returns false after ten seconds, and says only that loading
    // ended, not what came back.
    bool started()
    {
        page.start();
        return QTest::qWaitFor([this] { return !page.loading(); }, 10000);
    }
    // The picker searches as soon as it opens, so the catalogue route has to be in place before
    // this call. Tests in which an add may close the dialog keep the result in a QPointer.
    CanonicalPickerModel* openPicker()
    {
        page.openAdd(QStringLiteral("REGION"));
        return page.picker();
    }
    // The catalogue requests the server has had so far, which tests index by arrival: 0 is the
    // search sent on opening.
    QList<loopback::Request> searches() const { return const_cast<SubjectsRig&>(rig).server().requestsTo("GET", "/catalog/constituencies"); }
};

QString operatesQueryOf(const loopback::Request& r, const QString& key)
{
    return r.query.hasQueryItem(key) ? r.queryValue(key) : QStringLiteral("<none>");
}

// Searches started back to back go out on separate connections and reach the server in either
// order, so a pair of them is compared as a sorted list of targets.
QStringList operatesSortedTargets(const QList<loopback::Request>& requests, qsizetype from, qsizetype count)
{
    // mid() cuts off at the end of the list, so too few requests give a shorter result and a
    // failed comparison, not an out-of-range read.
    QStringList out;
    for (const loopback::Request& r : requests.mid(from, count)) out << r.target;
    out.sort();
    return out;
}

} // namespace

// Each test builds its own fixture, and with it its own server, clock and toasts, so counts start
// afresh for every data row. Answers from the server are awaited by polling in real time, while
// the search delay passes only when a test advances the fake clock.
class OperatesSubjectsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // "groups": category=label=noun:names, groups in order.
    void grouping_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QStringList>("groups");
        // Groups are ordered by their first name: "Alpha" puts ORGANIZATION ahead of FARM, whose
        // first name after sorting is "alpha2". Within FARM, s3 moves ahead of s1.
        QTest::newRow("first name leads") << operatesThree
                                          << QStringList{"ORGANIZATION=BRANCHS=branch:Alpha", "FARM=FARMS=farm:alpha2,beta"};
        // The category is kept as the server spelled it, so "REGION" and "region" stay two groups,
        // though both get the same label and noun.
        QTest::newRow("region in lower case")
            << operatesList({{"Ward 5", "region"}, {"Alpha", "REGION"}})
            << QStringList{"REGION=CONSTITUENCYS=constituency:Alpha", "region=CONSTITUENCYS=constituency:Ward 5"};
        // A category without words of its own, here WAREHOUSE, gets those of OTHER, while PLACE
        // has its own. The order follows Barn, Depot, Yard and not the category names.
        QTest::newRow("other and place") << operatesList({{"Depot", "OTHER"}, {"Yard", "PLACE"}, {"Barn", "WAREHOUSE"}})
                                         << QStringList{"WAREHOUSE=PLACES=place:Barn", "OTHER=PLACES=place:Depot", "PLACE=SITES=site:Yard"};
        // "É" is U+00C9 and "z" is U+007A, so "Éclair" sorts last. A locale-aware comparison would
        // put it between "apple" and "zeta".
        QTest::newRow("code units, not locale") << operatesList({{"zeta", "FARM"}, {"Éclair", "FARM"}, {"apple", "FARM"}})
                                                << QStringList{"FARM=FARMS=farm:apple,zeta,Éclair"};
    }
    void grouping()
    {
        QFETCH(QByteArray, list);
        QFETCH(QStringList, groups);
        OperatesFixture f(list);
        QVERIFY(f.started());
        QStringList got;
        // Each group is flattened to one string, so a single comparison covers its category,
        // label, noun, names and both orders, and a failure prints the group that differs.
        for (const QVariant& g : f.page.groups()) {
            const QVariantMap group = g.toMap();
            QStringList names;
            for (const QVariant& s : group.value("subjects").toList()) names << s.toMap().value("name").toString();
            got << group.value("category").toString() + u'=' + group.value("label").toString() + u'=' + group.value("noun").toString()
                       + u':' + names.join(u',');
        }
        QCOMPARE(got, groups);
        QVERIFY(!f.page.empty());
    }

    // Which dialog an add opens, and the name dialog's words.
    void addFlow_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("picker");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        // An add without a category falls back to ORGANIZATION and so uses the words for a branch.
        QTest::newRow("none: a branch") << "" << false << "Add a branch" << "Name of the branch";
        // The category is matched without regard to case. Title and hint are empty because the
        // test reads them only for the name dialog.
        QTest::newRow("region in lower case") << "region" << true << "" << "";
        QTest::newRow("other") << "OTHER" << false << "Add a place" << "Name of the place";
        QTest::newRow("place") << "place" << false << "Add a site" << "Name of the site";
        QTest::newRow("farm") << "FARM" << false << "Add a farm" << "Name of the farm";
    }
    void addFlow()
    {
        QFETCH(QString, category);
        QFETCH(bool, picker);
        QFETCH(QString, title);
        QFETCH(QString, hint);
        OperatesFixture f;
        QVERIFY(f.started());
        // Needed for the rows that open the picker, whose first search goes out at once; an empty
        // catalogue is enough, as no result is looked at.
        f.rig.server().route("GET", "/catalog/constituencies", loopback::Reply::json(200, pickerCatalogueOf({})));
        f.page.openAdd(category);
        QCOMPARE(f.page.picker() != nullptr, picker);
        // Together with the line before, this checks that exactly one of the two dialogs is open.
        QCOMPARE(f.page.nameDialog() != nullptr, !picker);
        if (!picker) {
            QCOMPARE(f.page.nameDialog()->title(), title);
            QCOMPARE(f.page.nameDialog()->hint(), hint);
            // The dialog keeps the category as it was passed, so "place" stays in lower case; only
            // an empty one is replaced.
            QCOMPARE(f.page.nameDialog()->category(), category.isEmpty() ? QStringLiteral("ORGANIZATION") : category);
        }
        f.page.closeDialog();
        QVERIFY(!f.page.picker() && !f.page.nameDialog());
    }

    // Renaming "Alpha" (s2).
    void renaming_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("sent");  // empty: nothing sent
        QTest::addColumn<QString>("toast"); // empty: none
        // The entered text is trimmed before it is compared, so " Alpha " equals the current name
        // and counts as no change. The status in rows that send nothing is never used.
        QTest::newRow("same with spaces") << " Alpha " << 200 << "" << "";
        QTest::newRow("empty") << "" << 200 << "" << "";
        QTest::newRow("blank") << "   " << 200 << "" << "";
        QTest::newRow("trimmed") << "  Alpha Two " << 200 << R"({"name":"Alpha Two"})" << "Renamed";
        QTest::newRow("refused") << "Beta" << 500 << R"({"name":"Beta"})" << "Rename failed";
    }
    void renaming()
    {
        QFETCH(QString, entered);
        QFETCH(int, status);
        QFETCH(QString, sent);
        QFETCH(QString, toast);
        OperatesLogLines lines;
        OperatesFixture f;
        QVERIFY(f.started());
        f.rig.server().route("PATCH", "/user/operates-subjects/s2",
                             loopback::Reply::json(status, status == 200 ? R"({"status":"success","data":{"id":"s2","name":"Alpha Two","category":"ORGANIZATION"}})"
                                                                         : R"({"message":"no"})"));
        f.page.rename(QStringLiteral("s2"), entered);
        // That nothing was sent cannot be polled for, as the check would pass at once. settle()
        // first gives a request that should not exist the time to arrive.
        if (sent.isEmpty()) {
            QVERIFY(settle());
            QVERIFY(f.rig.server().requestsTo("PATCH", "/user/operates-subjects/s2").isEmpty());
            QVERIFY(operatesToasts(f.rig).isEmpty());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(operatesToasts(f.rig).contains(toast), 10000);
        const QList<loopback::Request> patches = f.rig.server().requestsTo("PATCH", "/user/operates-subjects/s2");
        QCOMPARE(patches.size(), 1);
        // The body is compared as text, so it must be compact JSON holding the trimmed name and no
        // other field.
        QCOMPARE(QString::fromUtf8(patches.first().body), sent);
        // One comparison covers both outcomes: the line has to be there after a refusal and must
        // be missing after a success.
        QCOMPARE(lines.has(QStringLiteral("[OperatesSubjectsPage] rename failed: ")), status != 200);
    }

    void removing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("removed") << 200 << "Removed";
        QTest::newRow("refused") << 500 << "Remove failed";
    }
    void removing()
    {
        QFETCH(int, status);
        QFETCH(QString, toast);
        OperatesLogLines lines;
        OperatesFixture f;
        QVERIFY(f.started());
        QCOMPARE(f.page.removeTitle(QStringLiteral("beta")), QStringLiteral("Stop tracking \"beta\"?"));
        f.rig.server().route("DELETE", "/user/operates-subjects/s1",
                             loopback::Reply::json(status, status == 200 ? R"({"status":"success"})" : R"({"message":"no"})"));
        // Counted after the first load, so only a reload caused by the removal adds to it.
        const int listsBefore = f.rig.server().count("GET", "/user/operates-subjects");
        f.page.remove(QStringLiteral("s1"));
        QTRY_VERIFY_WITH_TIMEOUT(operatesToasts(f.rig).contains(toast), 10000);
        QCOMPARE(f.rig.server().count("DELETE", "/user/operates-subjects/s1"), 1);
        // A removal that worked loads the list again, a refused one does not. The count is
        // compared without polling, so the reload has to have reached the server by the time the
        // toast is seen.
        QCOMPARE(f.rig.server().count("GET", "/user/operates-subjects"), listsBefore + (status == 200 ? 1 : 0));
        QCOMPARE(lines.has(QStringLiteral("[OperatesSubjectsPage] remove failed: ")), status != 200);
    }

    void nameDialogAdds_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("added") << 201;
        QTest::newRow("refused") << 500;
    }
    void nameDialogAdds()
    {
        QFETCH(int, status);
        OperatesLogLines lines;
        OperatesFixture f;
        QVERIFY(f.started());
        f.rig.server().route("POST", "/user/operates-subjects",
                             loopback::Reply::json(status, status == 201 ? R"({"status":"success","data":{"id":"s9","name":"Ward 5","category":"FARM"}})"
                                                                         : R"({"message":"no"})"));
        f.page.openAdd(QStringLiteral("farm"));
        // A QPointer, because a successful add closes the dialog and the model may go with it.
        QPointer<DiscoveredAddDialogModel> dialog = f.page.nameDialog();
        // A name of spaces is ignored: no add starts, and the dialog is free for the real submit
        // that follows.
        dialog->submit(QStringLiteral("   "));
        QVERIFY(!dialog->adding());
        dialog->submit(QStringLiteral("  Ward 5 "));
        QVERIFY(dialog->adding());
        dialog->submit(QStringLiteral("Again")); // one add at a time
        // Taken before the test waits for the answer, because the reloads it is compared with come
        // only after the add has succeeded.
        const int listsBefore = f.rig.server().count("GET", "/user/operates-subjects");
        if (status == 201) {
            QTRY_VERIFY_WITH_TIMEOUT(operatesToasts(f.rig).contains(QStringLiteral("Added \"Ward 5\"")), 10000);
            QVERIFY(!f.page.nameDialog());
            // The scope context's own reload and the page's.
            QTRY_COMPARE_WITH_TIMEOUT(f.rig.server().count("GET", "/user/operates-subjects"), listsBefore + 2, 10000);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(operatesToasts(f.rig).contains(QStringLiteral("Could not add")), 10000);
            QCOMPARE(f.page.nameDialog(), dialog.data()); // the dialog stays
            QVERIFY(!dialog->adding());                   // and "Add" is enabled again
            QVERIFY(lines.has(QStringLiteral("[DiscoveredAddDialog] add failed: ")));
        }
        const QList<loopback::Request> posts = f.rig.server().requestsTo("POST", "/user/operates-subjects");
        QCOMPARE(posts.size(), 1);
        // Opened as "farm", sent as "FARM": the category is put in upper case for the request, and
        // the name loses its outer spaces. A single post also shows that "Again" was dropped, not
        // queued.
        QCOMPARE(QString::fromUtf8(posts.first().body), QStringLiteral(R"({"name":"Ward 5","category":"FARM"})"));
    }

    void reloadWaitsForTheLoad()
    {
        OperatesFixture f;
        // Replaces the fixture's route before anything is loaded. The 300 ms delay keeps the first
        // load open while reload() and start() are called on top of it.
        f.rig.server().route("GET", "/user/operates-subjects", loopback::Reply::json(200, operatesThree).withDelay(300));
        f.page.start();
        QVERIFY(f.page.loading());
        f.page.reload();
        f.page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!f.page.loading(), 10000);
        // Both calls made during the load were dropped: had either been kept for later, a second
        // request would follow. The reload() below shows that the page accepts one again once it
        // is idle.
        QCOMPARE(f.rig.server().count("GET", "/user/operates-subjects"), 1);
        f.page.reload();
        QVERIFY(f.page.loading());
        QTRY_VERIFY_WITH_TIMEOUT(!f.page.loading(), 10000);
        QCOMPARE(f.rig.server().count("GET", "/user/operates-subjects"), 2);
    }

    void pickerSearchesWithItsFilters()
    {
        OperatesFixture f;
        QVERIFY(f.started());
        f.rig.server().route("GET", "/catalog/constituencies", loopback::Reply::json(200, pickerCatalogueOf({"Ward 5"})));
        CanonicalPickerModel* picker = f.openPicker();
        QVERIFY(picker->searching());
        QTRY_COMPARE_WITH_TIMEOUT(pickerResultNames(*picker), QStringList{"Ward 5"}, 10000);
        QCOMPARE(f.searches().size(), 1);
        // The whole target is compared, which also fixes the order of the parameters and shows
        // that "q", "state" and "level" are left out while they are empty.
        QCOMPARE(f.searches().at(0).target, QStringLiteral("/catalog/constituencies?country=IN&limit=50"));
        // Typing in the state field searches nothing until Enter; an empty one removes it.
        picker->submitState(QStringLiteral("  Karnataka "));
        // Sent without waiting for the state search, so two searches are under way: one with the
        // state alone, one with state and level. With the opening search that makes three.
        picker->submitLevel(QStringLiteral("WARD"));
        QTRY_COMPARE_WITH_TIMEOUT(f.searches().size(), 3, 10000);
        // Skips the opening search at index 0. In sorted order "level=" comes before "limit=", so
        // the later search is listed first.
        QCOMPARE(operatesSortedTargets(f.searches(), 1, 2),
                 (QStringList{"/catalog/constituencies?country=IN&state=Karnataka&level=WARD&limit=50",
                              "/catalog/constituencies?country=IN&state=Karnataka&limit=50"}));
        picker->submitLevel(QStringLiteral("  "));
        QTRY_COMPARE_WITH_TIMEOUT(f.searches().size(), 4, 10000);
        QCOMPARE(operatesQueryOf(f.searches().at(3), "level"), QStringLiteral("<none>"));
        QCOMPARE(operatesQueryOf(f.searches().at(3), "state"), QStringLiteral("Karnataka"));
        // A country change clears both filters before its search.
        picker->submitLevel(QStringLiteral("WARD"));
        picker->setCountry(QStringLiteral("US"));
        // The filters are empty as soon as setCountry() returns, so the search for the new country
        // cannot carry a state of the old one. The search started just before still goes out with
        // country=IN and both filters.
        QCOMPARE(picker->stateFilter(), QString());
        QCOMPARE(picker->levelFilter(), QString());
        QTRY_COMPARE_WITH_TIMEOUT(f.searches().size(), 6, 10000);
        QCOMPARE(operatesSortedTargets(f.searches(), 4, 2),
                 (QStringList{"/catalog/constituencies?country=IN&state=Karnataka&level=WARD&limit=50",
                              "/catalog/constituencies?country=US&limit=50"}));
        // A name of spaces searches without "q" once the text rested.
        picker->setSearchText(QStringLiteral("   "));
        // The fake clock stands still here, so however long settle() runs, the delay does not pass
        // and the count stays at six.
        QVERIFY(settle());
        QCOMPARE(f.searches().size(), 6);
        f.rig.clock().advance(std::chrono::milliseconds(CanonicalPickerModel::debounceMs));
        QTRY_COMPARE_WITH_TIMEOUT(f.searches().size(), 7, 10000);
        // The text is trimmed first, and what is then empty is left out of the query, not sent as
        // an empty "q".
        QCOMPARE(operatesQueryOf(f.searches().at(6), "q"), QStringLiteral("<none>"));
        picker->setSearchText(QStringLiteral(" Ward "));
        f.rig.clock().advance(std::chrono::milliseconds(CanonicalPickerModel::debounceMs));
        QTRY_COMPARE_WITH_TIMEOUT(f.searches().size(), 8, 10000);
        QCOMPARE(operatesQueryOf(f.searches().at(7), "q"), QStringLiteral("Ward"));
    }

    void typingIsDebounced()
    {
        OperatesFixture f;
        QVERIFY(f.started());
        // Answers each search with its own "q" as the one result, or "all" when there is none, so
        // the names on show tell which search they came from. Other paths are declined.
        f.rig.server().setFallback([](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.path != u"/catalog/constituencies") return std::nullopt;
            return loopback::Reply::json(200, pickerCatalogueOf({r.query.hasQueryItem("q") ? r.queryValue("q") : QStringLiteral("all")}));
        });
        CanonicalPickerModel* picker = f.openPicker();
        QTRY_COMPARE_WITH_TIMEOUT(pickerResultNames(*picker), QStringList{"all"}, 10000);
        const QString typed = QStringLiteral("Rajahmundry1");
        // Twelve keystrokes, 50 ms apart on the fake clock, each setting a longer prefix. Without
        // the delay this would send twelve searches on top of the opening one.
        for (int i = 1; i <= typed.size(); ++i) {
            picker->setSearchText(typed.left(i));
            f.rig.clock().advance(std::chrono::milliseconds(50));
        }
        f.rig.clock().advance(std::chrono::milliseconds(CanonicalPickerModel::debounceMs));
        QTRY_COMPARE_WITH_TIMEOUT(pickerResultNames(*picker), QStringList{typed}, 10000);
        QVERIFY(settle());
        // Leaves room for the opening search, the final one and one in between, far below the
        // thirteen that a search per keystroke would make.
        QVERIFY(f.searches().size() <= 3);
        QCOMPARE(operatesQueryOf(f.searches().last(), "q"), typed);
    }

    void olderAnswerIsDropped()
    {
        OperatesLogLines lines;
        OperatesFixture f;
        QVERIFY(f.started());
        f.rig.server().route("GET", "/catalog/constituencies", loopback::Reply::json(200, pickerCatalogueOf({"first"})));
        CanonicalPickerModel* picker = f.openPicker();
        QTRY_COMPARE_WITH_TIMEOUT(pickerResultNames(*picker), QStringList{"first"}, 10000);
        // The slow search first, the quick one after it.
        f.rig.server().enqueue("GET", "/catalog/constituencies", loopback::Reply::json(200, pickerCatalogueOf({"slow"})).withDelay(400));
        // Queued replies are used up in order, one for each request, ahead of the standing route:
        // the next search gets "slow", the one after it "quick".
        f.rig.server().enqueue("GET", "/catalog/constituencies", loopback::Reply::json(200, pickerCatalogueOf({"quick"})));
        picker->submitState(QStringLiteral("Karnataka"));
        // The first search must have reached the server before the second starts. The two may
        // travel on separate connections, and if they changed places "Kerala" would get the slow
        // reply.
        QVERIFY(f.rig.server().waitForRequests(static_cast<int>(f.rig.server().requests().size()) + 1, 10000));
        picker->submitState(QStringLiteral("Kerala"));
        QTRY_COMPARE_WITH_TIMEOUT(pickerResultNames(*picker), QStringList{"quick"}, 10000);
        // The logged line proves that the late answer has come in. Without this wait the next
        // comparison could pass merely because the slow reply was still on its way.
        QTRY_VERIFY_WITH_TIMEOUT(lines.has(QStringLiteral("[CanonicalPickerDialog] an older search answered")), 10000);
        QCOMPARE(pickerResultNames(*picker), QStringList{"quick"});
        QVERIFY(!picker->searching());
    }

    void failedSearchKeepsResults()
    {
        OperatesLogLines lines;
        OperatesFixture f;
        QVERIFY(f.started());
        f.rig.server().route("GET", "/catalog/constituencies", loopback::Reply::json(200, pickerCatalogueOf({"Ward 5", "Ward 6"})));
        CanonicalPickerModel* picker = f.openPicker();
        QTRY_COMPARE_WITH_TIMEOUT(pickerResultNames(*picker).size(), 2, 10000);
        // Replaces the route, so the searches after this one fail while the two results already
        // shown stay in the model.
        f.rig.server().route("GET", "/catalog/constituencies", loopback::Reply::json(500, R"({"message":"down"})"));
        picker->submitState(QStringLiteral("Goa"));
        // The results are expected not to change, so the end of searching() is the only sign that
        // the failure has been handled.
        QTRY_VERIFY_WITH_TIMEOUT(!picker->searching(), 10000);
        QCOMPARE(pickerResultNames(*picker), (QStringList{"Ward 5", "Ward 6"}));
        QVERIFY(lines.has(QStringLiteral("[CanonicalPickerDialog] search failed: ")));
    }

    void oneCatalogueAddAtATime_data()
    {
        QTest::addColumn<bool>("custom");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("line"); // logged on failure
        // A pick sends only the catalogue id, while a custom entry sends name and category and no
        // id. The line column is empty for successes, where it is not read.
        QTest::newRow("pick") << false << 201 << R"({"canonicalId":"c-Ward 5"})" << "";
        QTest::newRow("pick refused") << false << 500 << R"({"canonicalId":"c-Ward 5"})" << "[CanonicalPickerDialog] pick failed: ";
        QTest::newRow("custom") << true << 201 << R"({"name":"Ward 5","category":"REGION"})" << "";
        QTest::newRow("custom refused") << true << 500 << R"({"name":"Ward 5","category":"REGION"})" << "[CanonicalPickerDialog] custom add failed: ";
    }
    void oneCatalogueAddAtATime()
    {
        QFETCH(bool, custom);
        QFETCH(int, status);
        QFETCH(QString, body);
        QFETCH(QString, line);
        OperatesLogLines lines;
        OperatesFixture f;
        QVERIFY(f.started());
        f.rig.server().route("GET", "/catalog/constituencies", loopback::Reply::json(200, pickerCatalogueOf({"Ward 5", "Ward 6"})));
        f.rig.server().route("POST", "/user/operates-subjects",
                             loopback::Reply::json(status, status == 201 ? R"({"status":"success","data":{"id":"s9","name":"Ward 5","category":"REGION"}})"
                                                                         : R"({"message":"no"})"));
        QPointer<CanonicalPickerModel> picker = f.openPicker();
        QTRY_COMPARE_WITH_TIMEOUT(pickerResultNames(*picker).size(), 2, 10000);
        if (custom) {
            picker->setCustomMode(true);
            picker->setCustomName(QStringLiteral("   "));
            picker->submitCustom();
            QVERIFY(!picker->adding());
            picker->setCustomName(QStringLiteral("  Ward 5 "));
            // Leaving custom mode and coming back keeps the name.
            picker->setCustomMode(false);
            picker->setCustomMode(true);
            QCOMPARE(picker->customName(), QStringLiteral("  Ward 5 "));
            picker->submitCustom();
            QVERIFY(picker->adding());
            // While an add is under way, both a second custom submit and a pick from the catalogue
            // are ignored. The single post counted at the end of the test confirms it.
            picker->submitCustom();
            picker->pick(QStringLiteral("c-Ward 6"));
        } else {
            picker->pick(QStringLiteral("c-Ward 5"));
            QVERIFY(picker->adding());
            picker->pick(QStringLiteral("c-Ward 6"));
        }
        if (status == 201) {
            QTRY_VERIFY_WITH_TIMEOUT(operatesToasts(f.rig).contains(QStringLiteral("Added \"Ward 5\"")), 10000);
            QVERIFY(!f.page.picker());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(operatesToasts(f.rig).contains(QStringLiteral("Could not add")), 10000);
            // A refused add leaves the same picker open and ready for another try.
            QCOMPARE(f.page.picker(), picker.data());
            QVERIFY(!picker->adding());
            QVERIFY(lines.has(line));
            // The custom name is kept exactly as typed, spaces included; trimming applies only to
            // what is sent.
            if (custom) QCOMPARE(picker->customName(), QStringLiteral("  Ward 5 "));
        }
        const QList<loopback::Request> posts = f.rig.server().requestsTo("POST", "/user/operates-subjects");
        QCOMPARE(posts.size(), 1);
        QCOMPARE(QString::fromUtf8(posts.first().body), body);
    }

    void resultsJoinTheirDetails()
    {
        OperatesFixture f;
        QVERIFY(f.started());
        f.rig.server().route("GET", "/catalog/constituencies",
                             loopback::Reply::json(200, R"({"status":"success","data":[
 {"id":"a","name":"T. Nagar","state":"Tamil Nadu","district":"Chennai","level":"ASSEMBLY"},
 {"id":"b","name":"Bare"},{"id":"c","name":"No district","state":"Goa","district":"","level":"WARD"}]})"));
        CanonicalPickerModel* picker = f.openPicker();
        QTRY_COMPARE_WITH_TIMEOUT(picker->results().size(), 3, 10000);
        QStringList subtitles;
        for (const QVariant& r : picker->results()) subtitles << r.toMap().value("subtitle").toString();
        // The subtitle joins state, district and level with " · " and leaves out what is missing
        // or empty: state "Goa", an empty district and level "WARD" give "Goa · WARD" with a
        // single separator, and an entry with none of them gives an empty subtitle.
        QCOMPARE(subtitles, (QStringList{"Tamil Nadu · Chennai · ASSEMBLY", "", "Goa · WARD"}));
        QCOMPARE(picker->title(), QStringLiteral("Pick a constituency"));
        picker->setCustomMode(true);
        QCOMPARE(picker->title(), QStringLiteral("Add a constituency"));
    }
};

// The moc output is included below because a class with Q_OBJECT is declared in this source file
// and not in a header.
MORVANE_TEST(OperatesSubjectsTest)
#include "operates_subjects_tests.moc"
