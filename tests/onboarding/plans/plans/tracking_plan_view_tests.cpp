// The tracking plan page in the application window: the section cards and the catalog found by
// name and driven as a user would (a tick, the hidden rows, a typed row, a cadence from the
// chip's menu, a date from the picker, a connect chip, a catalog request, the commit), the
// placeholder's one sweep, and the page's look in both themes.

#include "onboarding/plans/plan_rig.h"

#include "support/shown_page_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "theme/app_theme.h"

#include <QDir>
#include <QPointer>
#include <QTest>

using loopback::Reply;

namespace {

// The tests count on these numbers: 12 news rows, 2 for twitter, 1 invoice and 2 dates make the 17
// in the commit button, while payments has no rows at all. Adding or removing a row here means
// changing the expected counts, the "2 more rows" label and the button texts.
QByteArray shownTrackingPlan()
{
    QByteArray news;
    const char* const feeds[] = {"Bakery trade news", "Local food blogs", "City council notices", "Flour prices", "Butter prices",
                                 "New cafés nearby",  "Food safety alerts", "Wedding season", "Festival calendar", "Delivery apps",
                                 "Coffee prices", "Sugar prices"};
    int i = 0;
    for (const char* feed : feeds) {
        // Counting up before use makes the ids start at n1, while the page's row names start at 0,
        // so trackingRow_2 is the row with id n3.
        ++i;
        if (i > 1) news += ',';
        // The chained arg calls fill %1 to %4 in turn, and each call also scans text put in
        // earlier, so a feed name must not hold a percent sign followed by a digit. Only n1 gets
        // the 360 minute cadence and a reason; the other eleven get 1440 and an empty one.
        news += QStringLiteral(R"({"rowId":"n%1","source":"%2","cadenceMinutes":%3,"why":"%4",
            "cadenceOptions":[{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360},{"label":"Once a day","value":1440}]})")
                    .arg(i)
                    .arg(QString::fromUtf8(feed))
                    .arg(i == 1 ? 360 : 1440)
                    .arg(i == 1 ? QStringLiteral("New ovens, flours and rules that change your costs.") : QString())
                    .toUtf8();
    }
    return QByteArray(R"({"data":{"timezone":{"label":"India","iana":"Asia/Kolkata"},"sections":[
      {"key":"news","title":"News and the trade","helpsWith":{"line":"For growing the newsletter and the second location."},"rows":[)")
           + news + R"(]},
      {"key":"twitter","title":"X","helpsWith":{"line":"What people say about the bakery."},
       "connect":{"mode":"single","providers":[{"provider":"twitter","displayName":"X","connected":true}]},
       "rows":[{"rowId":"x1","source":"Mentions of @demobakery","why":"I tell you right away when someone tags you.","automatic":true},
               {"rowId":"x2","source":"Replies to your posts","cadenceMinutes":60,"why":"Questions worth answering the same day.",
                "cadenceOptions":[{"label":"Every hour","value":60},{"label":"Every 6 hours","value":360}]}]},
      {"key":"invoices","title":"Invoices","helpsWith":{"line":"For the second location's budget."},
       "connect":{"mode":"choice","providers":[{"provider":"zoho_books","displayName":"Zoho Books"},{"provider":"razorpay","displayName":"Razorpay"}]},
       "rows":[{"rowId":"i1","source":"Overdue invoices","cadenceMinutes":1440,"why":"So nothing slips past thirty days."}]},
      {"key":"payments","title":"Card payments","connect":{"mode":"single","providers":[{"provider":"razorpay","displayName":"Razorpay"}]}},
      {"key":"dates","title":"Your important dates","helpsWith":{"line":"I plan posts and stock around them."},
       "rows":[{"rowId":"d1","title":"Shop anniversary","date":"2026-03-05","why":"Ten years in business."},
               {"rowId":"d2","title":"Farmers' market","date":"2026-01-10","recurrence":"monthly"}]}],
      "catalog":[{"key":"google_calendar","title":"Your calendar","line":"Catering orders and tastings you book."},
                 {"key":"review_sites","title":"Review sites","line":"Zomato and Google reviews, read for you.","mode":"fde"}]}})";
}

} // namespace

// Each test gets a fresh environment with a scripted server and a window opened on it by init; it
// then goes to the plan, finds items by object name, and checks both what the page shows and the
// request bodies the server recorded. Lookups start again from the current page each time, since
// navigation can replace it.
class TrackingPlanViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::shared_ptr<ScriptedSignIn> m_signIn;
    OnboardingShell m_shell;

    QQuickItem* page() const { return m_shell.window->currentPage(); }
    QQuickItem* waitShown(const QString& name) const
    {
        // The page is handed over as a function, not a pointer, so the wait follows a page change
        // that happens while it runs.
        return waitShownSizedItem([this] { return m_shell.window->currentPage(); }, name);
    }
    // Every shown item of that name (each entry of a section's card carries the section's name),
    // waiting up to five seconds for one.
    QList<QQuickItem*> allShown(const QString& name) const
    {
        QList<QQuickItem*> found;
        // The assignment inside the condition leaves the last search result in found. On a timeout
        // the list stays empty, so callers see a null item or a count of 0 along with the warning.
        if (!QTest::qWaitFor([&] { return page() && !(found = shownItemsNamed(page(), name)).isEmpty(); }, 5000))
            qWarning("%s is not shown", qPrintable(name));
        return found;
    }
    // Only the outer name is waited for; the inner one is looked up once in each box and the first
    // hit is returned. Wrap the call in QTRY_VERIFY when the inner item appears later.
    QQuickItem* within(const QString& outer, const QString& inner) const
    {
        for (QQuickItem* box : allShown(outer))
            if (QQuickItem* item = shownSizedItem(box, inner)) return item;
        return nullptr;
    }
    // Sums over all boxes of the outer name, because a section's card is made of several entries
    // that share it. The count is a snapshot, so checks made after a change use QTRY_COMPARE.
    int countWithin(const QString& outer, const QString& inner) const
    {
        int count = 0;
        for (QQuickItem* box : allShown(outer)) count += int(shownItemsNamed(box, inner).size());
        return count;
    }
    QString textOf(const QString& outer, const QString& inner) const
    {
        QQuickItem* item = within(outer, inner);
        // The dash tells a missing item from one whose text is empty.
        return item ? item->property("text").toString() : QStringLiteral("-");
    }
    void tap(QQuickItem* item)
    {
        // A failed check here marks the test as failed but returns from tap alone; the calling
        // test goes on to its next line.
        QVERIFY(item);
        // Settling comes before the click so that a layout change still under way doesn't move the
        // item from under it.
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }
    void route(const char* method, const char* path, const QByteArray& body, int status = 200)
    {
        m_env->server().route(QString::fromLatin1(method), QString::fromLatin1(path), Reply::json(status, body));
    }
    void openPlan()
    {
        m_env->services().held<Router>()->go(QStringLiteral("/onboarding/tracking-plan"));
        // This waits for the page, not for the plan's data; the cards may still be on their way,
        // so tests wait for the items they need.
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingTrackingPlanPage"));
    }
    QString commitText() const
    {
        QQuickItem* button = shownSizedItem(page(), QStringLiteral("trackingCommit"));
        return button ? button->property("text").toString() : QStringLiteral("-");
    }
    // How many items below the page, shown or not, have a name starting so.
    int madeNamed(const QString& prefix) const
    {
        int count = 0;
        // Walks the whole item tree from the page down, breadth first. Without a page the list
        // holds one null, which the loop skips, and the count is 0.
        QList<QQuickItem*> todo{page()};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeFirst();
            if (!item) continue;
            if (item->objectName().startsWith(prefix)) ++count;
            todo.append(item->childItems());
        }
        return count;
    }
    QObject* sweep() const { return page() ? page()->findChild<QObject*>(QStringLiteral("placeholderSweep")) : nullptr; }
    QList<QQuickItem*> menuRows() const
    {
        QList<QQuickItem*> rows;
        // The search starts at the window's root item rather than the page, so the menu is found
        // even when it is not a child of the page.
        if (!QTest::qWaitFor([&] { return !(rows = shownItemsNamed(m_shell.window->window()->contentItem(), QStringLiteral("menuRow"))).isEmpty(); },
                             5000))
            qWarning("no menu rows showed");
        return rows;
    }

private Q_SLOTS:
    void init()
    {
        // The environment comes first, then the sign-in and the routes, and the window last, so
        // that everything the shell may ask for at startup already has an answer.
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_signIn = std::make_shared<ScriptedSignIn>();
        m_env->services().setWebAuth(m_signIn);
        route("GET", "/onboarding/state", R"({"currentSubstep":{"moduleId":"tracking-plan","substepId":"plan","kind":"meta"},
            "progress":{"completed":7,"total":11}})");
        route("GET", "/onboarding/tracking-plan", shownTrackingPlan());
        route("POST", "/onboarding/tracking-plan/commit", R"({"data":{"watchRowsCommitted":15}})");
        route("POST", "/onboarding/assisted-connect", R"({"ok":true,"requested":true})");
        route("POST", "/oauth/initiate-connection", R"({"connectionToken":"t","redirectUrl":"/oauth/local-connect"})");
        // The height matters: it lets the cards of the full plan show without scrolling, yet is
        // too short for the fifty rows of longSection, which depends on that.
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 2300)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The shell runs on the environment's services, so it is closed before they are destroyed.
        m_shell.close();
        m_env.reset();
    }

    // The cards as the plan gives them, in both themes.
    void plan_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void plan()
    {
        QFETCH(bool, dark);
        // The theme is set before the page opens, so the page is built in it.
        AppTheme::of(m_env->services()).setDark(dark);
        openPlan();
        QVERIFY(waitShown(QStringLiteral("tracking-section-news")));
        // The news card shows 10 of its 12 rows at first, which leaves 2 behind the label.
        QCOMPARE(textOf(QStringLiteral("tracking-section-news"), QStringLiteral("moreRowsLabel")), QStringLiteral("2 more rows"));
        QCOMPARE(countWithin(QStringLiteral("tracking-section-news"), QStringLiteral("rowText")), 10);
        QVERIFY(within(QStringLiteral("tracking-section-twitter"), QStringLiteral("connectedChip")));
        QVERIFY(within(QStringLiteral("tracking-section-twitter"), QStringLiteral("automaticMark")));
        // The lookup stops at the first match, which belongs to x1, the row marked automatic and
        // given no cadence.
        QCOMPARE(textOf(QStringLiteral("tracking-section-twitter"), QStringLiteral("cadenceText")), QStringLiteral("automatic"));
        QVERIFY(within(QStringLiteral("tracking-section-invoices"), QStringLiteral("connectChip_razorpay")));
        QVERIFY(within(QStringLiteral("tracking-section-payments"), QStringLiteral("connectButton")));
        // The payments section comes without a "rows" key, which must give the empty note and not
        // a missing card.
        QVERIFY(within(QStringLiteral("tracking-section-payments"), QStringLiteral("sectionEmpty")));
        QCOMPARE(textOf(QStringLiteral("tracking-section-dates"), QStringLiteral("rowDate")), QStringLiteral("Mar 5, 2026"));
        QCOMPARE(textOf(QStringLiteral("catalogRow_review_sites"), QStringLiteral("catalogAction")), QStringLiteral("Set this up for me"));
        QCOMPARE(textOf(QStringLiteral("trackingPlanContent"), QStringLiteral("timezoneLine")), QStringLiteral("Times shown in India time."));
        // 12 + 2 + 1 + 2 rows, all ticked at the start. The automatic row and the dates count too;
        // catalog entries don't.
        QCOMPARE(commitText(), QStringLiteral("Track these for me (17)"));
        QVERIFY(waitShown(QStringLiteral("topBarBack")));
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        // Each theme has its own file name, so the second run doesn't overwrite the first. Saving
        // doesn't create the folder; it has to exist.
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT))
                                 .filePath(dark ? QStringLiteral("tracking_plan_dark.png") : QStringLiteral("tracking_plan_light.png"))));
    }

    // A tick, the hidden rows, a typed row and a cadence from the chip's menu, then the commit.
    void editAndCommit()
    {
        openPlan();
        // The tick changes the row in place: the same row shows it, and the card's other rows stay.
        QQuickItem* row = within(QStringLiteral("tracking-section-news"), QStringLiteral("trackingRow_2"));
        // A QPointer turns null when its item is destroyed, so a card that rebuilt its rows on a
        // tick would fail the later comparison.
        const QPointer<QQuickItem> neighbour = within(QStringLiteral("tracking-section-news"), QStringLiteral("trackingRow_3"));
        QVERIFY(row && neighbour);
        const QPointer<QQuickItem> tick = shownSizedItem(row, QStringLiteral("rowTick"));
        QVERIFY(tick && tick->property("checked").toBool());
        tap(row);
        QTRY_COMPARE(commitText(), QStringLiteral("Track these for me (16)"));
        // The same tick item must survive and change; a row made anew would leave this pointer
        // null and fail, even if it looked right.
        QTRY_VERIFY(tick && !tick->property("checked").toBool());
        QCOMPARE(within(QStringLiteral("tracking-section-news"), QStringLiteral("trackingRow_3")), neighbour.data());
        tap(within(QStringLiteral("tracking-section-news"), QStringLiteral("moreRows")));
        QTRY_COMPARE(countWithin(QStringLiteral("tracking-section-news"), QStringLiteral("rowText")), 12);
        QQuickItem* field = within(QStringLiteral("tracking-section-news"), QStringLiteral("addRowField"));
        QVERIFY(field);
        tap(field);
        m_shell.window->type(field, QStringLiteral("butter prices"));
        m_shell.window->press(Qt::Key_Return);
        // 12 rows plus the typed one. n5 is already "Butter prices", but the typed name, which
        // differs in case, still becomes a row of its own.
        QTRY_COMPARE(countWithin(QStringLiteral("tracking-section-news"), QStringLiteral("rowText")), 13);
        QTRY_COMPARE(field->property("text").toString(), QString());
        // One row was unticked, 17 to 16, and the added one counts as ticked, which brings it back
        // to 17.
        QCOMPARE(commitText(), QStringLiteral("Track these for me (17)"));

        tap(within(QStringLiteral("tracking-section-twitter"), QStringLiteral("cadenceChip")));
        const QList<QQuickItem*> rows = menuRows();
        // The two choices are those of x2, as the news rows have three. The check also guards the
        // at(1) below, which needs a second row.
        QCOMPARE(rows.size(), 2);
        QQuickItem* menu = shownSizedItem(m_shell.window->window()->contentItem(), QStringLiteral("menuRows"));
        QVERIFY(menu);
        QCOMPARE(menu->width(), 200.0);
        tap(rows.at(1));
        QTRY_COMPARE(within(QStringLiteral("tracking-section-twitter"), QStringLiteral("cadenceChip"))->property("label").toString(),
                     QStringLiteral("Every 6 hours"));

        tap(waitShown(QStringLiteral("trackingCommit")));
        // Waiting for the new path comes before reading the request, since last() needs a recorded
        // one to exist.
        QTRY_COMPARE(m_env->services().held<Router>()->currentPath(), QStringLiteral("/onboarding/walker"));
        const QByteArray body = m_env->server().requestsTo("POST", "/onboarding/tracking-plan/commit").last().body;
        // An unticked row is still sent, with ticked false and its cadence kept. The match is on
        // exact bytes, so the order of the keys counts as well.
        QVERIFY2(body.contains(R"({"rowId":"n3","ticked":false,"cadenceMinutes":1440})"), body.constData());
        // The typed text serves as both source and identifier, and the cadence sent is 360, though
        // only n1 among the news rows has that value.
        QVERIFY2(body.contains(R"("added":[{"source":"butter prices","identifier":"butter prices","cadenceMinutes":360}])"), body.constData());
        QVERIFY2(body.contains(R"({"rowId":"x2","ticked":true,"cadenceMinutes":360})"), body.constData());
    }

    // A date from the form and the picker; a provider connected from its chip; a catalog entry.
    void dateConnectAndCatalog()
    {
        openPlan();
        tap(within(QStringLiteral("tracking-section-dates"), QStringLiteral("addDateOpen")));
        QQuickItem* title = within(QStringLiteral("tracking-section-dates"), QStringLiteral("dateTitleField"));
        QVERIFY(title);
        tap(title);
        m_shell.window->type(title, QStringLiteral("Tasting evening"));
        // The form has a title but no date yet, so this press must add nothing.
        tap(within(QStringLiteral("tracking-section-dates"), QStringLiteral("addDateAdd")));
        // The count is 2 already, so a retrying check would pass at once; settling first gives a
        // wrongly added row time to show.
        QVERIFY(settleWindow(m_shell.window->window()));
        QCOMPARE(countWithin(QStringLiteral("tracking-section-dates"), QStringLiteral("rowDate")), 2);
        tap(within(QStringLiteral("tracking-section-dates"), QStringLiteral("pickDate")));
        QQuickItem* done = nullptr;
        QVERIFY(QTest::qWaitFor([&] { return (done = shownSizedItem(m_shell.window->window()->contentItem(), QStringLiteral("datePickerDone"))); },
                                5000));
        // No day is chosen in the picker, so accepting it as opened must give today.
        tap(done);
        // Today is read from the environment's clock, and the English locale keeps the month name
        // the same on every machine.
        const QString today = QLocale(QLocale::English).toString(m_env->clock().now().date(), QStringLiteral("MMM d, yyyy"));
        QTRY_COMPARE(textOf(QStringLiteral("tracking-section-dates"), QStringLiteral("pickedLabel")), today);
        // Neither the refused press nor the picker may clear the typed title.
        QCOMPARE(title->property("text").toString(), QStringLiteral("Tasting evening"));
        tap(within(QStringLiteral("tracking-section-dates"), QStringLiteral("addDateAdd")));
        // The two dates from the plan plus the new one; the form then closes back to its open
        // button.
        QTRY_COMPARE(countWithin(QStringLiteral("tracking-section-dates"), QStringLiteral("rowDate")), 3);
        QVERIFY(within(QStringLiteral("tracking-section-dates"), QStringLiteral("addDateOpen")));

        tap(within(QStringLiteral("tracking-section-invoices"), QStringLiteral("connectChip_razorpay")));
        QTRY_VERIFY(within(QStringLiteral("connectChip_razorpay"), QStringLiteral("chipConnected")));
        // Razorpay is offered by both invoices and payments, so connecting it in one card must
        // show in the other without a second tap.
        QTRY_VERIFY(within(QStringLiteral("tracking-section-payments"), QStringLiteral("connectedChip")));

        tap(within(QStringLiteral("catalogRow_google_calendar"), QStringLiteral("catalogAction")));
        QTRY_VERIFY(within(QStringLiteral("catalogRow_google_calendar"), QStringLiteral("catalogDone")));
        QCOMPARE(within(QStringLiteral("catalogRow_google_calendar"), QStringLiteral("catalogDone"))->property("label").toString(),
                 QStringLiteral("Requested"));
        QCOMPARE(m_env->server().requestsTo("POST", "/onboarding/assisted-connect").last().body,
                 QByteArray(R"({"category":"google_calendar"})"));

        tap(waitShown(QStringLiteral("trackingCommit")));
        QTRY_COMPARE(m_env->services().held<Router>()->currentPath(), QStringLiteral("/onboarding/walker"));
        const QByteArray body = m_env->server().requestsTo("POST", "/onboarding/tracking-plan/commit").last().body;
        const QString date = m_env->clock().now().date().toString(QStringLiteral("yyyy-MM-dd"));
        // A date added without touching the recurrence goes out as one-time, with the day in
        // year-month-day form rather than as displayed.
        QVERIFY2(body.contains(QStringLiteral(R"("added":[{"title":"Tasting evening","date":"%1","recurrence":"one-time"}])").arg(date).toUtf8()),
                 body.constData());
        // X was connected from the start and Razorpay now covers the other two sections, so no
        // connection is left to report as skipped.
        QVERIFY2(!body.contains("connectSkipped"), body.constData());
    }

    // A long section's rows are made as they come into sight, after "Show all" too; the list
    // scrolled to its end shows the last one.
    void longSection()
    {
        QByteArray rows;
        for (int i = 1; i <= 50; ++i) {
            if (i > 1) rows += ',';
            rows += QStringLiteral(R"({"rowId":"n%1","source":"Feed %1","why":"Read every morning."})").arg(i).toUtf8();
        }
        // This replaces the plan route set in init, and has to happen before the page opens and
        // reads it.
        route("GET", "/onboarding/tracking-plan",
              R"({"data":{"sections":[{"key":"news","title":"News","rows":[)" + rows + R"(]}]}})");
        openPlan();
        tap(within(QStringLiteral("tracking-section-news"), QStringLiteral("moreRows")));
        // The check is for more than 10, not for 50, because rows out of sight don't exist yet.
        QTRY_VERIFY(countWithin(QStringLiteral("tracking-section-news"), QStringLiteral("rowText")) > 10);
        // Hidden items are counted too, so a total under 50 shows that the rows were not made at
        // all, rather than made and kept out of sight.
        const int made = madeNamed(QStringLiteral("trackingRow_"));
        QVERIFY2(made < 50, qPrintable(QString::number(made)));
        QVERIFY(!shownSizedItem(page(), QStringLiteral("trackingRow_49")));
        QQuickItem* list = waitShown(QStringLiteral("trackingPlanContent"));
        QVERIFY(list);
        // The list is scrolled through its own method, called by name, which brings row 49, the
        // last of the fifty, into being.
        QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTRY_VERIFY(shownSizedItem(page(), QStringLiteral("trackingRow_49")));
        QVERIFY(waitShown(QStringLiteral("trackingCommit")));
    }

    // One sweep drives the placeholder while the plan is read, and stops once it is gone.
    void placeholderSweep()
    {
        // Replies are held before the page opens, so the plan can't arrive and remove the
        // placeholder before it is checked.
        m_env->server().setHeld(true);
        openPlan();
        QVERIFY(waitShown(QStringLiteral("trackingPlanPlaceholder")));
        QTRY_VERIFY(sweep() && sweep()->property("running").toBool());
        QCOMPARE(sweep()->property("period").toInt(), 1600);
        // Makes sure a request is waiting at the server before the release. Holding is switched
        // off first, so later requests are answered directly.
        QTRY_VERIFY(m_env->server().heldCount() >= 1);
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QVERIFY(waitShown(QStringLiteral("tracking-section-news")));
        // The sweep object is expected to outlive the placeholder and stand still, so it is read
        // here without a null check.
        QTRY_VERIFY(!sweep()->property("running").toBool());
    }
};

MORVANE_TEST(TrackingPlanViewTest)

#include "tracking_plan_view_tests.moc"
