// The scheduled check-ins page, the check-in library page and the library filter: the search,
// the bodies, the rows' meta and warning lines, the menus, the actions with their toasts and
// reloads, the removal question, the later load winning; the library's silent refresh, its one
// import at a time and the category filter.

#include "routines_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "theme/ui/template_library_filter.h"

#include <QTest>

namespace {

using Reply = loopback::Reply;
using State = RoutinesPageController::ViewState;
using Action = RoutinesPageController::Action;

// One reply feeds most of the page tests, and each row has its own edge. "m" last ran 90 seconds
// before the test clock, "i" has both an interval and a cron expression, "w" has no schedule, an
// error message of spaces and a run five seconds after the clock, and "f" has a real error
// message. The four statuses differ, so the menus and status labels can be told apart.
const QByteArray kRoutines = R"({"status":"success","data":{"items":[
  {"id":"m","name":"Morning numbers","status":"SCHEDULED","cronExpression":"0 7 * * 1-5","lastFiredAt":"2026-03-04T07:58:30Z"},
  {"id":"i","name":"Inbox sweep","status":"PAUSED","description":"Every morning, sort the inbox","intervalMinutes":60,"cronExpression":"0 7 * * *"},
  {"id":"w","name":"Weekly","status":"COMPLETED","lastErrorMessage":"   ","lastFiredAt":"2026-03-04T08:00:05Z"},
  {"id":"f","name":"Failing","status":"CANCELLED","lastErrorMessage":"timed out"}]}})";

// An unknown id gives an empty map whose fields all read as empty strings. A check for an empty
// field therefore needs another check that finds the same row.
QVariantMap routineRow(const RoutinesPageController& page, const QString& id)
{
    for (const QVariant& row : page.rows())
        if (row.toMap().value("routineId") == id) return row.toMap();
    return {};
}

// The labels keep the menu's order, so the comparisons also fix the order of the entries.
QStringList routineMenu(const RoutinesPageController& page, const QString& id)
{
    QStringList out;
    for (const QVariant& row : page.menuItems(id)) out << row.toMap().value("label").toString();
    return out;
}

// The argument is a whole JSON array with its brackets; only the envelope around it is added here.
QByteArray libraryOf(const QByteArray& items) { return R"({"status":"success","data":{"items":)" + items + "}}"; }

// Tests address these entries by position, 0 to 3, so the order matters. Entries 1 and 2 share the
// tag "watch", which shows what an import does to entries with a common tag. Entry 3 arrives
// already imported.
const QByteArray kLibrary = libraryOf(R"([{"tag":"pulse","title":"Sales pulse","category":"sales","cadenceLabel":"Every day"},
  {"tag":"watch","title":"Mention watch","category":"social-media","summary":"Mentions of you","cadenceLabel":""},
  {"tag":"watch","title":"Mention watch at night","category":"social-media"},
  {"tag":"done","title":"Lead nudge","category":"","imported":true}])");

} // namespace

// Drives the page's controller without any QML. Work goes in through calls such as choose() and
// load(), and the results are read from the controller's state, the toast queue and the server's
// request log.
class RoutinesPageTest : public QObject {
    Q_OBJECT

    struct Page {
        // The rig is declared before the reference because the reference's initializer opens the
        // route through it.
        RoutinesRig rig;
        RoutinesPageController& page = rig.routinesPage();
        explicit Page(const QByteArray& list = kRoutines)
        {
            // Opening the route doesn't start the controller, so the clock and the reply can still
            // be set here. start() comes last, so the first load finds both in place.
            rig.env.clock().set(QDateTime::fromString(QStringLiteral("2026-03-04T08:00:00Z"), Qt::ISODate));
            rig.serve("GET", "/routines", 200, list);
            page.start();
        }
    };

private Q_SLOTS:
    void searchAndRows()
    {
        Page p;
        QTRY_COMPARE(p.page.viewState(), State::List);
        QVERIFY(p.page.controlsVisible());
        // The search ignores case and the spaces around the text, and it looks at the name but not
        // at the description.
        p.page.setSearchText(QStringLiteral(" MORNING "));
        QCOMPARE(p.page.shown().size(), 1); // the inbox sweep's description says morning too
        QCOMPARE(p.page.shown().first().id, QStringLiteral("m"));
        p.page.setSearchText(QStringLiteral("nothing like it"));
        // A search without results is a state of its own. The controls stay visible, unlike on an
        // empty page, so the search can be changed again.
        QCOMPARE(p.page.viewState(), State::NoMatch);
        QVERIFY(p.page.controlsVisible());
        p.page.setSearchText(QString());

        // The run at 07:58:30 is 90 seconds before the clock's 08:00:00, and the age is cut down
        // to whole minutes, giving "1m".
        QCOMPARE(routineRow(p.page, "m").value("meta").toString(), QStringLiteral("Weekdays at 7:00 AM \u00b7 Last run 1m ago"));
        // The 60 minute interval wins over the cron expression "0 7 * * *", which would otherwise
        // read as a daily time.
        QCOMPARE(routineRow(p.page, "i").value("meta").toString(), QStringLiteral("Every hour \u00b7 Not run yet"));
        // With neither an interval nor a cron expression the row falls back to a general phrase.
        // The run at 08:00:05 lies ahead of the clock, and its age is held at zero instead of
        // going negative.
        QCOMPARE(routineRow(p.page, "w").value("meta").toString(), QStringLiteral("On a custom schedule \u00b7 Last run 0s ago"));
        // An error message made only of spaces counts as no error.
        QCOMPARE(routineRow(p.page, "w").value("warning").toString(), QString());
        // The row shows a fixed sentence, and the server's own text, "timed out", stays out of it.
        QCOMPARE(routineRow(p.page, "f").value("warning").toString(), QStringLiteral("Last time it didn't finish. I'll try again on the next run."));
        QCOMPARE(routineRow(p.page, "i").value("statusLabel").toString(), QStringLiteral("Paused"));
        QCOMPARE(routineRow(p.page, "f").value("statusLabel").toString(), QStringLiteral("Stopped"));

        // The status picks the first entry: Resume for a paused check-in, Pause for a scheduled
        // one, and neither for a completed one.
        QCOMPARE(routineMenu(p.page, "i"), (QStringList{"Resume", "Run now", "Remove"}));
        QCOMPARE(routineMenu(p.page, "m"), (QStringList{"Pause", "Run now", "Remove"}));
        QCOMPARE(routineMenu(p.page, "w"), (QStringList{"Run now", "Remove"}));
    }

    // The reply holds a bare array under "data", while the fixture above nests it under "items";
    // the page reads both shapes.
    void emptyOffersTheLibrary()
    {
        Page p(R"({"data":[]})");
        QTRY_COMPARE(p.page.viewState(), State::Empty);
        QVERIFY(!p.page.controlsVisible());
        p.page.browseLibrary();
        QCOMPARE(p.rig.router->currentLocation(), QStringLiteral("/routines/library"));
    }

    void failedLoad()
    {
        // The status is 200, but the only item has a number for its name and no id. The load must
        // end as an error and not pass for an empty list.
        Page p(R"({"data":[{"name":7}]})");
        QTRY_COMPARE(p.page.viewState(), State::Error);
        QVERIFY(!p.page.errorText().isEmpty());
    }

    // Each action appears once with a 200 and once with a 500. The toast column is written as
    // kind, title and body joined by bars, the form toastLines() gives.
    void actions_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("toast");
        QTest::newRow("pause") << "m" << int(Action::Pause) << "PATCH" << "/routines/m" << 200 << "success|Paused|I paused \"Morning numbers\".";
        QTest::newRow("resume") << "i" << int(Action::Resume) << "PATCH" << "/routines/i" << 200 << "success|Resumed|I resumed \"Inbox sweep\".";
        QTest::newRow("run now") << "w" << int(Action::RunNow) << "POST" << "/routines/w/trigger" << 200 << "success|Running now|I ran \"Weekly\".";
        QTest::newRow("remove") << "f" << int(Action::Remove) << "DELETE" << "/routines/f" << 200 << "success|Removed|I removed \"Failing\".";
        QTest::newRow("pause fails") << "m" << int(Action::Pause) << "PATCH" << "/routines/m" << 500 << "error|I couldn't pause that|Please try again.";
        QTest::newRow("resume fails") << "i" << int(Action::Resume) << "PATCH" << "/routines/i" << 500 << "error|I couldn't resume that|Please try again.";
        QTest::newRow("run fails") << "w" << int(Action::RunNow) << "POST" << "/routines/w/trigger" << 500 << "error|I couldn't run that|Please try again.";
        QTest::newRow("remove fails") << "f" << int(Action::Remove) << "DELETE" << "/routines/f" << 500 << "error|I couldn't remove that|Please try again.";
    }
    void actions()
    {
        QFETCH(QString, id);
        QFETCH(int, action);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(int, status);
        Page p;
        p.rig.env.server().route(method, path, Reply::json(status, R"({"status":"success"})"));
        QString question;
        // The signal and the lambda run on the same thread, so the question is filled in before
        // choose() returns and can be compared without waiting.
        connect(&p.page, &RoutinesPageController::removeQuestionRequested, this, [&question](const QString& t) { question = t; });
        QTRY_COMPARE(p.page.viewState(), State::List);
        p.page.choose(id, action);
        // Removal takes two steps: choose() only asks, and the request goes out after a positive
        // answer. "Failing" is the name of row "f", the one row removed in the table.
        if (action == int(Action::Remove)) {
            QCOMPARE(question, QStringLiteral("Remove \"Failing\"?"));
            p.page.answerRemove(true);
        }
        QTRY_COMPARE(toastLines(p.rig.feature.core().toasts()).size(), 1);
        // Compares with the "toast" column of the current data row, which is why that column isn't
        // fetched above.
        QTEST(toastLines(p.rig.feature.core().toasts()).first(), "toast");
        // A success reloads the list, so there are two GETs with the first load. A failure leaves
        // the count at one.
        QTRY_COMPARE(p.rig.env.server().count("GET", "/routines"), status == 200 ? 2 : 1);
        QTRY_COMPARE(p.page.viewState(), State::List);
    }

    void refusedChoicesSendNothing()
    {
        Page p;
        QTRY_COMPARE(p.page.viewState(), State::List);
        p.page.choose(QStringLiteral("f"), int(Action::Remove));
        p.page.answerRemove(false);
        p.page.choose(QStringLiteral("i"), int(Action::Pause)); // a paused one cannot be paused
        // Gives a wrongly sent request time to reach the server; without the wait the count below
        // could pass too early.
        QVERIFY(settle());
        // The one request is the page's first load.
        QCOMPARE(p.rig.env.server().requests().size(), 1);
        QVERIFY(toastLines(p.rig.feature.core().toasts()).isEmpty());
    }

    void laterLoadWins()
    {
        RoutinesRig rig;
        // The first load is to get the queued "old" reply and the second the routed "new" one.
        // start() is not called here, so the two explicit loads are the only ones.
        rig.env.server().enqueue(QStringLiteral("GET"), QStringLiteral("/routines"), Reply::json(200, R"({"data":[{"id":"old","name":"Old"}]})"));
        rig.serve("GET", "/routines", 200, R"({"data":[{"id":"new","name":"New"}]})");
        RoutinesPageController& page = rig.routinesPage();
        rig.env.server().setHeld(true);
        auto first = page.load();
        // The first request has to reach the server while replies are held. Only then is the hold
        // lifted for the second load, which finishes first.
        QVERIFY(rig.env.server().waitForRequests(1));
        rig.env.server().setHeld(false);
        await(page.load());
        rig.env.server().releaseHeld();
        // Waits until the older load has ended too. Without this the checks could run before its
        // late reply had a chance to overwrite the newer list.
        await(std::move(first));
        QCOMPARE(page.shown().size(), 1);
        QCOMPARE(page.shown().first().id, QStringLiteral("new"));
    }
};

class CheckinLibraryTest : public QObject {
    Q_OBJECT

    static QStringList states(const CheckinLibraryController& page)
    {
        // Per entry: "added", "busy", "add" or "wait" (an add that waits for another import).
        QStringList out;
        // The order of the tests matters: an added entry reads "added" whatever its other flags
        // say, and "wait" is what remains when an entry is neither added, busy nor open to import.
        for (const QVariant& v : page.entryMaps()) {
            const QVariantMap e = v.toMap();
            out << (e.value("imported").toBool() ? "added" : e.value("importing").toBool() ? "busy" : e.value("canImport").toBool() ? "add" : "wait");
        }
        return out;
    }

private Q_SLOTS:
    void importsOneAtATime()
    {
        RoutinesRig rig;
        rig.serve("GET", "/routines/library", 200, kLibrary);
        CheckinLibraryController& page = rig.libraryPage();
        await(page.load(false));
        QCOMPARE(states(page), (QStringList{"add", "add", "add", "added"}));
        // Entry 1 has an empty cadence label, which leaves its meta line empty.
        QCOMPARE(page.entryMaps().value(1).toMap().value("meta").toString(), QString());

        rig.serve("POST", "/routines/library/watch/import", 200, R"({"status":"success","data":{"routineId":"r9","created":true}})");
        // Holding the reply keeps the import in flight, so the states in between can be read.
        rig.env.server().setHeld(true);
        page.importEntry(2);
        // The import was asked for entry 2, but both "watch" entries turn busy because they share
        // the tag. Entry 0 has to wait, and entry 3 stays added.
        QCOMPARE(states(page), (QStringList{"wait", "busy", "busy", "added"}));
        page.importEntry(0); // refused while the other import runs
        // The two requests are the library load and the single import.
        QVERIFY(rig.env.server().waitForRequests(2));
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_VERIFY(!page.importing());
        // Only the first entry of the tag is marked, without a reload.
        QCOMPARE(states(page), (QStringList{"add", "added", "add", "added"}));
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{"success|Added, paused for now. Turn it on from your check-ins list when you're ready.|"});
        QCOMPARE(rig.env.server().count("GET", "/routines/library"), 1);
        // Confirms that the call for entry 0 during the running import was dropped, not queued for
        // later.
        QCOMPARE(rig.env.server().count("POST", "/routines/library/pulse/import"), 0);
        page.importEntry(3); // already added
        QVERIFY(!page.importing());

        rig.serve("POST", "/routines/library/pulse/import", 500, "{}");
        page.importEntry(0);
        QTRY_VERIFY(!page.importing());
        // A failed import gives the entry its add state back, so it can be tried again.
        QCOMPARE(states(page).first(), QStringLiteral("add"));
        QCOMPARE(toastLines(rig.feature.core().toasts()).last(), QStringLiteral("error|Couldn't add this check-in. Please try again.|"));
    }

    void silentRefreshKeepsTheCards()
    {
        RoutinesRig rig;
        rig.serve("GET", "/routines/library", 200, kLibrary);
        CheckinLibraryController& page = rig.libraryPage();
        // The page counts as loading before its first load has even been asked for.
        QVERIFY(page.loading());
        await(page.load(false));
        rig.serve("GET", "/routines/library", 500, "{}");
        rig.env.server().setHeld(true);
        // A silent load leaves loading() false and the four entries in place while its request is
        // still held at the server.
        auto refreshing = page.load(true);
        QVERIFY(!page.loading());
        QCOMPARE(page.entries().size(), 4);
        QVERIFY(rig.env.server().waitForRequests(2));
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        await(std::move(refreshing));
        // Even a silent load reports its failure through the error text.
        QCOMPARE(page.errorText(), QStringLiteral("Could not load the check-in library. Tap to retry."));
        // The client shows no toast of its own for the library.
        QVERIFY(toastLines(rig.feature.core().toasts()).isEmpty());
    }

    void categoryFilter()
    {
        TemplateLibraryFilter filter;
        QVariantList entries;
        for (const char* c : {"social-media", "", "sales_TEAM", "social-media", "--"})
            entries << QVariantMap{{"title", QStringLiteral("T ") + QLatin1String(c)}, {"category", QLatin1String(c)}, {"description", "d"}};
        filter.setEntries(entries);
        QStringList labels;
        for (const QVariant& o : filter.categoryOptions()) labels << o.toMap().value("label").toString();
        // Options follow the order of first appearance, with repeats merged and the empty category
        // moved to the end. "sales_TEAM" is split and recased, while "--" has no words to show and
        // so shares the label "Other" with the empty one, yet stays a separate option.
        QCOMPARE(labels, (QStringList{"All categories", "Social Media", "Sales Team", "Other", "Other"}));
        QCOMPARE(filter.body(), TemplateLibraryFilter::Body::Grid);
        // The index counts categories without the leading "All categories" option, so 0 is "Social
        // Media" and -1 stands for all. shown() gives positions in the entries, here 0 and 3.
        filter.chooseCategory(0);
        QCOMPARE(filter.shown(), (QVariantList{0, 3}));
        QCOMPARE(filter.selectedCategoryLabel(), QStringLiteral("Social Media"));
        filter.chooseCategory(3); // the empty category, last
        QCOMPARE(filter.shown(), QVariantList{1});
        filter.chooseCategory(-1);
        filter.setSearchText(QStringLiteral("  SALES "));
        QCOMPARE(filter.shown(), QVariantList{2}); // the category is searched too
        filter.setSearchText(QStringLiteral("zzz"));
        QCOMPARE(filter.body(), TemplateLibraryFilter::Body::NoMatch);
        // The search text, and later the error text, stay set from here on. Each step thus shows
        // which state wins: loading over error, error over empty, and empty over no match.
        filter.setEntries({});
        QCOMPARE(filter.body(), TemplateLibraryFilter::Body::Empty);
        filter.setErrorText(QStringLiteral("x"));
        QCOMPARE(filter.body(), TemplateLibraryFilter::Body::Error);
        filter.setLoading(true);
        QCOMPARE(filter.body(), TemplateLibraryFilter::Body::Loading);
    }
};

// Both classes use Q_OBJECT inside a .cpp file, so the moc output is included after them.
MORVANE_TEST(RoutinesPageTest)
MORVANE_TEST(CheckinLibraryTest)
#include "routines_page_tests.moc"
