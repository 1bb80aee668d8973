// The broadcast history: which replies it reads, its pages appended in order and asked once
// each, a late page after a filter change or a refresh dropped, the filter, a failed page, the
// cards' badge, chips and age, a tap, and debug lines that hold no supporter's words.

#include "messaging_rig.h"

#include "support/kit_harness.h"
#include "local_backend.h"
#include "support/settle.h"
#include "support/test_main.h"

#include "features/messaging/broadcasts/broadcast_activity_controller.h"
#include "theme/app_theme.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

namespace {

// Builds a reply with "count" sagas numbered from firstId: (3, 2, 3) gives s3 and s4, titled
// "Broadcast 3" and "Broadcast 4", with 3 pages in total. The status argument is pasted in as a
// whole JSON member, so a test can send "success" in place of "status". Without totalPages the
// pagination block is left out.
QByteArray sagaPageReply(int firstId, int count, std::optional<int> totalPages, const char* status = R"("status":"success")")
{
    QByteArray items;
    for (int i = 0; i < count; ++i) {
        if (i) items += ',';
        items += R"({"sagaId":"s)" + QByteArray::number(firstId + i) + R"(","conversationTitle":"Broadcast )" + QByteArray::number(firstId + i)
            + R"(","totalPosts":3})";
    }
    // The data object is left open here, so that pagination can still be added. The "}}" at the
    // end closes it together with the outer object.
    QByteArray data = R"({"items":[)" + items + "]";
    if (totalPages) data += R"(,"pagination":{"totalPages":)" + QByteArray::number(*totalPages) + "}";
    return "{" + QByteArray(status) + R"(,"data":)" + data + "}}";
}

// The controller's callback captures this rig's address and its other dependencies live in m, so
// the rig must outlive the controller and stay where it is.
struct BroadcastRig {
    MessagingRig m;
    QStringList pushed;

    // Making the controller is enough to start page 1, so a test has to register its replies
    // first.
    std::unique_ptr<BroadcastActivityController> make()
    {
        return std::make_unique<BroadcastActivityController>(BroadcastActivityController::Deps{
            m.rig.feature().broadcasts(), m.rig.clock(), [this](const QString& location) { pushed << location; }});
    }
    // Filters the server's log by path, so that requests made by other parts of the feature don't
    // upset the counts.
    QList<loopback::Request> asked()
    {
        QList<loopback::Request> out;
        for (const loopback::Request& r : m.server().requests())
            if (r.path == QLatin1String("/broadcast/activity")) out << r;
        return out;
    }
    QStringList titles(BroadcastActivityController& c)
    {
        QStringList out;
        for (const auto& row : c.sagas()->rows()) out << row.saga.title;
        return out;
    }
};

// A Qt message handler is a plain function and can't capture anything, so the lines are gathered
// here. The list outlives a single test and has to be cleared before use.
QStringList sagaLogLines;
void collectSagaLog(QtMsgType, const QMessageLogContext&, const QString& text) { sagaLogLines << text; }

} // namespace

class BroadcastActivityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each reply is sent with HTTP 200 and holds two sagas, so only the status member in the body
    // decides whether it is accepted.
    void repliesRead_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("success true, no status") << sagaPageReply(1, 2, 1, R"("success":true)") << true;
        QTest::newRow("ok") << sagaPageReply(1, 2, 1, R"("status":"ok")") << true;
        QTest::newRow("error") << sagaPageReply(1, 2, 1, R"("status":"error")") << false;
        QTest::newRow("success false") << sagaPageReply(1, 2, 1, R"("success":false)") << false;
    }
    void repliesRead()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, accepted);
        BroadcastRig r;
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"), loopback::Reply::json(200, reply));
        auto c = r.make();
        QCOMPARE(c->view(), PageView::State::Loading);
        QTRY_VERIFY(c->view() != PageView::State::Loading);
        QCOMPARE(c->view(), accepted ? PageView::State::Ready : PageView::State::Error);
        QCOMPARE(c->errorText(), accepted ? QString() : QStringLiteral("Failed to load broadcasts"));
        // The refused replies carry sagas too. None of them may reach the list.
        QCOMPARE(c->sagas()->count(), accepted ? 2 : 0);
        const loopback::Request first = r.asked().first();
        QCOMPARE(first.queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QCOMPARE(first.queryValue(QStringLiteral("limit")), QStringLiteral("20"));
        // The default filter is expressed by leaving the parameter out, not by sending a value for
        // it.
        QVERIFY(!first.query.hasQueryItem(QStringLiteral("status")));
    }

    // Three pages: page 2, then 3, each appended once however often the trailing row is made;
    // nothing past the last; a reply without pagination is one page.
    void pagesAppendedOnceEach()
    {
        BroadcastRig r;
        // The sagas are worked out from the page asked for: page 2 starts at (2 - 1) * 2 + 1 = 3
        // and holds 3 and 4. A page asked twice would show up as repeated titles. Other paths
        // return nullopt, which means no answer from here.
        r.m.server().setFallback([](const loopback::Request& req) -> std::optional<loopback::Reply> {
            if (req.path != QLatin1String("/broadcast/activity")) return std::nullopt;
            const int page = req.queryValue(QStringLiteral("page")).toInt();
            return loopback::Reply::json(200, sagaPageReply((page - 1) * 2 + 1, 2, 3));
        });
        auto c = r.make();
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        // Attached once page 1 is in, so it counts only what appending does.
        QSignalSpy resets(c->sagas(), &QAbstractItemModel::modelReset);
        QVERIFY(c->hasMore());
        c->loadMore();
        c->loadMore(); // the row made again while page 2 loads
        QTRY_COMPARE(c->sagas()->count(), 4);
        c->loadMore();
        QTRY_COMPARE(c->sagas()->count(), 6);
        QVERIFY(!c->hasMore());
        // Page 3 of 3 is loaded, so this must send nothing. The pause after it gives a stray
        // request time to reach the log.
        c->loadMore();
        QVERIFY(settle());
        QStringList pages;
        for (const loopback::Request& req : r.asked()) pages << req.queryValue(QStringLiteral("page"));
        QCOMPARE(pages, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(r.titles(*c), (QStringList{QStringLiteral("Broadcast 1"), QStringLiteral("Broadcast 2"), QStringLiteral("Broadcast 3"),
                                            QStringLiteral("Broadcast 4"), QStringLiteral("Broadcast 5"), QStringLiteral("Broadcast 6")}));
        // Further pages must be added without a model reset, which would make a view rebuild the
        // rows it already shows.
        QCOMPARE(resets.size(), 0);

        BroadcastRig one;
        // With no page count in the reply there is nothing to say that more follows, so loadMore()
        // has to stay silent.
        one.m.server().route(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"), loopback::Reply::json(200, sagaPageReply(1, 1, std::nullopt)));
        auto single = one.make();
        QTRY_COMPARE(single->view(), PageView::State::Ready);
        QVERIFY(!single->hasMore());
        single->loadMore();
        QVERIFY(settle());
        QCOMPARE(one.asked().size(), 1);
    }

    // A page-2 reply that comes after a filter change (or a refresh) started page 1 again never
    // lands in the list.
    void latePageDropped()
    {
        BroadcastRig r;
        // The two filters give distinct titles: unfiltered pages hold Broadcast 1 to 4, while
        // FAILED gives 100 and 101 on a single page. A stale row is thus easy to tell.
        r.m.server().setFallback([](const loopback::Request& req) -> std::optional<loopback::Reply> {
            if (req.path != QLatin1String("/broadcast/activity")) return std::nullopt;
            const int page = req.queryValue(QStringLiteral("page")).toInt();
            const bool failed = req.queryValue(QStringLiteral("status")) == QLatin1String("FAILED");
            return loopback::Reply::json(200, sagaPageReply(failed ? 100 : (page - 1) * 2 + 1, 2, failed ? 1 : 2));
        });
        auto c = r.make();
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        // From here the server takes requests but keeps its replies back, so page 2 and the
        // filtered page 1 can both be under way at once.
        r.m.server().setHeld(true);
        c->loadMore();
        // Page 2 must have reached the server before the filter changes, or there would be no late
        // reply to drop.
        QTRY_COMPARE(r.asked().size(), 2);
        c->setStatusFilter(QStringLiteral("FAILED"));
        QTRY_COMPARE(r.asked().size(), 3);
        // Lets both replies go, the outdated page 2 among them.
        r.m.server().releaseHeld();
        r.m.server().setHeld(false);
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        // Ready may come from the filtered page alone. The pause gives the late page its chance to
        // land before the titles are compared.
        QVERIFY(settle());
        QCOMPARE(r.titles(*c), (QStringList{QStringLiteral("Broadcast 100"), QStringLiteral("Broadcast 101")}));
        QCOMPARE(r.asked().last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
    }

    void statusFilter()
    {
        BroadcastRig r;
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"), loopback::Reply::json(200, sagaPageReply(1, 1, 1)));
        auto c = r.make();
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        c->setStatusFilter(QStringLiteral("ALL")); // the current one: nothing sent
        QVERIFY(settle());
        QCOMPARE(r.asked().size(), 1);
        c->setStatusFilter(QStringLiteral("IN_PROGRESS"));
        // The view turns to Loading inside the call, before a reply, so a wait for Ready after a
        // filter change can't be met by the old state.
        QCOMPARE(c->view(), PageView::State::Loading);
        QCOMPARE(c->filterLabel(), QStringLiteral("In progress"));
        QTRY_COMPARE(r.asked().size(), 2);
        QCOMPARE(r.asked().last().queryValue(QStringLiteral("status")), QStringLiteral("IN_PROGRESS"));
        QCOMPARE(r.asked().last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        c->setStatusFilter(QStringLiteral("ALL"));
        QTRY_COMPARE(r.asked().size(), 3);
        // "ALL" is a value for the menu only. Choosing it again drops the parameter instead of
        // sending status=ALL.
        QVERIFY(!r.asked().last().query.hasQueryItem(QStringLiteral("status")));
        QStringList labels;
        for (const QVariant& row : c->filterOptions()) labels << row.toMap().value(QStringLiteral("label")).toString();
        QCOMPARE(labels, (QStringList{QStringLiteral("All statuses"), QStringLiteral("In progress"), QStringLiteral("Completed"),
                                      QStringLiteral("Failed")}));
    }

    // A failed further page puts the whole body in the error view; "Try Again" starts from page 1.
    void failedFurtherPage()
    {
        BroadcastRig r;
        // Queued replies are used up in order before the fixed route answers: page 1 succeeds,
        // page 2 gets the 500, and the request after that falls to the route.
        r.m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"), loopback::Reply::json(200, sagaPageReply(1, 2, 2)));
        r.m.server().enqueue(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"), loopback::Reply::json(500, "{}"));
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"), loopback::Reply::json(200, sagaPageReply(1, 2, 2)));
        auto c = r.make();
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        c->loadMore();
        QTRY_COMPARE(c->view(), PageView::State::Error);
        QCOMPARE(c->errorText(), QStringLiteral("Failed to load broadcasts"));
        c->loadMore(); // nothing more while the error shows
        QVERIFY(settle());
        // Two requests are page 1 and the failed page 2; the loadMore() made under the error view
        // added none.
        QCOMPARE(r.asked().size(), 2);
        c->refresh();
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        QCOMPARE(r.asked().last().queryValue(QStringLiteral("page")), QStringLiteral("1"));
        // The refresh replaces the list. Had page 1 been appended to the old rows, there would be
        // 4.
        QCOMPARE(c->sagas()->count(), 2);
    }

    // A tap opens the saga by its encoded id; a card without one takes none. The debug lines
    // carry sizes and keys, never a supporter's name or a post's text.
    void tapsAndQuietLogs()
    {
        BroadcastRig r;
        // The list mixes a full saga, one without an id and a bare number. The number is skipped,
        // so two rows are expected. The first id holds a slash and a blank to test the encoding.
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"),
                           loopback::Reply::json(200, R"({"status":"success","data":{"items":[
                               {"sagaId":"a/b c","conversationTitle":"Secret rally plan","invokingUser":{"name":"Dana Reyes"}},
                               {"conversationTitle":"No id"}, 5]}})"));
        // The debug lines must be switched on, and the handler installed, before the controller is
        // made, since its first load already writes some.
        QLoggingCategory::setFilterRules(QStringLiteral("morvane.*.debug=true"));
        sagaLogLines.clear();
        const QtMessageHandler previous = qInstallMessageHandler(collectSagaLog);
        auto c = r.make();
        QTRY_VERIFY(c->view() != PageView::State::Loading);
        // The handler is global to the process, so the previous one is put back before the checks
        // start.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(c->sagas()->count(), 2);
        // The card without an id is tapped first. Had it pushed anything, the single location
        // expected below would not match.
        c->open(1);
        c->open(0);
        // The slash becomes %2F, so the id stays one segment of the path, and the blank becomes
        // %20.
        QCOMPARE(r.pushed, QStringList{QStringLiteral("/broadcast/saga/a%2Fb%20c")});
        QVERIFY(!c->sagas()->data(c->sagas()->index(1), BroadcastSagaModel::TappableRole).toBool());
        const QString logged = sagaLogLines.join(u'\n');
        // Makes sure that something was captured. On an empty log the two checks for absent words
        // would pass without proving anything.
        QVERIFY2(logged.contains(QLatin1String("[BroadcastActivity]")), qPrintable(logged));
        QVERIFY(!logged.contains(QLatin1String("Secret rally")));
        QVERIFY(!logged.contains(QLatin1String("Dana")));
    }

    // Ages are cut to a rough unit: minutes, hours, then days, and after that a date with the day
    // first and no leading zeros.
    void age_data()
    {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        // The clock stands at 2026-03-16T12:00:00Z.
        QTest::newRow("30 s") << "2026-03-16T11:59:30Z" << "Just now";
        QTest::newRow("59 min") << "2026-03-16T11:01:00Z" << "59m ago";
        QTest::newRow("23 h") << "2026-03-15T13:00:00Z" << "23h ago";
        QTest::newRow("6 days") << "2026-03-10T12:00:00Z" << "6d ago";
        QTest::newRow("8 days") << "2026-03-08T12:00:00Z" << "8/3/2026";
        // 23:30 at -05:00 is 04:30 UTC on the next day, hence the 8th and not the 7th.
        QTest::newRow("an offset read in UTC") << "2026-03-07T23:30:00-05:00" << "8/3/2026";
        // A time ahead of the clock, such as one from a server running fast, gives no negative
        // age.
        QTest::newRow("future") << "2026-03-17T12:00:00Z" << "Just now";
        // Text that is no date is shown as it came, and an empty value stays empty.
        QTest::newRow("no date") << "soon" << "soon";
        QTest::newRow("none") << "" << "";
    }
    void age()
    {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        // The current time is passed in, so the result doesn't depend on the day the test runs.
        QCOMPARE(broadcast_rules::age(createdAt, QDateTime(QDate(2026, 3, 16), QTime(12, 0), Qt::UTC)), shown);
    }

    void badgeAndChips_data()
    {
        QTest::addColumn<QByteArray>("saga");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QStringList>("chips");
        // Stands for the theme's neutral colour: the same gray is handed to the rules, so seeing
        // it come back means that no status colour was chosen.
        const QColor neutral(Qt::gray);
        // An empty object is the lower limit: the posts chip is shown even at 0, while the other
        // counts appear only when there is something to count.
        QTest::newRow("no counts, no status") << QByteArray("{}") << "UNKNOWN" << neutral << QStringList{"0 posts"};
        // The badge turns the underscore into a blank and keeps the letter case it was given.
        QTest::newRow("in_progress") << QByteArray(R"({"status":"in_progress","totalPosts":5,"pendingApprovalPosts":2})") << "in progress"
                                     << QColor::fromRgba(0xFF3D4A94) << QStringList{"5 posts", "2 pending"};
        // completedPosts is a string here. It isn't read as a number, so there is no "completed"
        // chip.
        QTest::newRow("failed posts") << QByteArray(R"({"status":"FAILED","totalPosts":4,"failedPosts":2,"completedPosts":"3"})")
                                      << "FAILED" << QColor::fromRgba(0xFFE53E3E) << QStringList{"4 posts", "2 failed"};
        QTest::newRow("completed") << QByteArray(R"({"status":"COMPLETED","totalPosts":3,"completedPosts":3,"successfulPosts":3})")
                                   << "COMPLETED" << QColor::fromRgba(0xFF0F7B0F) << QStringList{"3 posts", "3 completed", "3 successful"};
    }
    void badgeAndChips()
    {
        QFETCH(QByteArray, saga);
        QFETCH(QString, badge);
        QFETCH(QColor, color);
        QFETCH(QStringList, chips);
        const SagaSummary s = SagaSummary::fromJson(J(saga));
        const broadcast_rules::Badge b = broadcast_rules::badge(s.status, Qt::gray);
        QCOMPARE(b.text, badge);
        QCOMPARE(b.color, color);
        QStringList texts;
        for (const broadcast_rules::Chip& c : broadcast_rules::chips(s, Qt::gray)) texts << c.text;
        QCOMPARE(texts, chips);
        // The failed chip comes last and has the same red as the FAILED badge.
        if (s.failedPosts > 0) QCOMPARE(broadcast_rules::chips(s, Qt::gray).last().color, QColor::fromRgba(0xFFE53E3E));
        // None of the rows has a title or a starter, so each one checks the fallback texts as
        // well.
        QCOMPARE(s.title, QStringLiteral("Untitled Broadcast"));
        QCOMPARE(s.starter, QStringLiteral("Unknown User"));
    }

    // Against the local backend: the demo history of two pages through the route, filtered.
    void demoHistoryThroughTheRoute()
    {
        MessagingRig m;
        LocalBackend backend;
        // Hands each request to the local backend, so the controller runs on its demo data instead
        // of replies written for this test.
        m.server().setFallback([&backend](const loopback::Request& r) { return backend.answerHere(QStringLiteral("api"), r); });
        auto* c = m.rig.open<BroadcastActivityController>(QStringLiteral("/broadcast/activity"));
        QVERIFY(c);
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        // A full first page of 20, the limit sent with each request; the second page brings the
        // remaining 6.
        QCOMPARE(c->sagas()->count(), 20);
        QVERIFY(c->hasMore());
        c->loadMore();
        QTRY_COMPARE(c->sagas()->count(), 26);
        QVERIFY(!c->hasMore());
        c->setStatusFilter(QStringLiteral("FAILED"));
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        for (const auto& row : c->sagas()->rows()) QCOMPARE(row.saga.status, QStringLiteral("FAILED"));
        // The loop above passes on an empty list too, so this makes sure that it compared
        // something.
        QVERIFY(c->sagas()->count() > 0);
    }

    void activityShot_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void activityShot()
    {
        QFETCH(bool, dark);
        BroadcastRig r;
        // Fixes the time, so the ages in the picture are the same on each run. By the age rules,
        // the three cards are 20 minutes, 4 hours and 14 days old, and the last one shows a date.
        r.m.rig.clock().set(QDateTime(QDate(2026, 3, 16), QTime(12, 0), Qt::UTC));
        // One card for each status colour. The first is completed but has failed posts, so its
        // chips show both kinds side by side.
        r.m.server().route(QStringLiteral("GET"), QStringLiteral("/broadcast/activity"), loopback::Reply::json(200, R"({"status":"success","data":{"items":[
            {"sagaId":"s1","conversationTitle":"Rally invite for Friday","invokingUser":{"name":"Alex Morgan"},"status":"COMPLETED","totalPosts":47,"completedPosts":47,"successfulPosts":45,"failedPosts":2,"createdAt":"2026-03-16T11:40:00Z"},
            {"sagaId":"s2","conversationTitle":"Volunteer shift reminder","invokingUser":{"name":"Priya Shah"},"status":"IN_PROGRESS","totalPosts":12,"completedPosts":5,"pendingApprovalPosts":7,"createdAt":"2026-03-16T08:00:00Z"},
            {"sagaId":"s3","conversationTitle":"Spring newsletter to every supporter on the list","invokingUser":{"name":"Sam Ortiz"},"status":"FAILED","totalPosts":8,"failedPosts":8,"createdAt":"2026-03-02T10:00:00Z"}],
            "pagination":{"totalPages":1}}})"));
        auto c = r.make();
        QTRY_COMPARE(c->view(), PageView::State::Ready);
        KitHarness harness(r.m.rig.core());
        AppTheme::of(r.m.rig.core()).setDark(dark);
        QQuickWindow* window = harness.load("color: AppTheme.bg", 900, 820);
        QVERIFY2(window, qPrintable(harness.errors()));
        QQmlComponent component(&harness.engine(), QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Messaging/broadcasts/BroadcastActivityPage.qml")));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        // The controller is passed as an initial property, so it is set before the page's bindings
        // run for the first time and they never see null.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(c.get())}}));
        QVERIFY(made);
        auto* page = qobject_cast<QQuickItem*>(made.get());
        // An item created from C++ has no visual parent and would not be drawn. It doesn't take
        // the window's size by itself either.
        page->setParentItem(window->contentItem());
        page->setSize(window->size());
        // Cards are numbered from 0, so the third one being there means that the whole list was
        // made.
        QTRY_VERIFY(harness.item(QStringLiteral("sagaCard_2")));
        // Here the status came in capitals, so the badge keeps them and only the underscore is
        // replaced.
        QCOMPARE(harness.item(QStringLiteral("sagaCard_1"))->findChild<QQuickItem*>(QStringLiteral("sagaBadgeText"))->property("text").toString(),
                 QStringLiteral("IN PROGRESS"));
        QVERIFY(!saveGalleryShot(window, QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 dark ? QStringLiteral("broadcast_activity_dark.png") : QStringLiteral("broadcast_activity_light.png"))
                     .isNull());
        // The page is destroyed before the errors are read, so problems while it is taken down are
        // caught too, and while its engine and controller are still alive.
        made.reset();
        QVERIFY2(harness.errors().isEmpty(), qPrintable(harness.errors()));
    }
};

MORVANE_TEST(BroadcastActivityTest)
#include "broadcast_activity_tests.moc"
