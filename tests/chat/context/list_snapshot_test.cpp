/*
 * Follows a list's snapshot from the page to the assistant. A ContextualListView waits for a frame
 * after start, then registers a builder with ActiveScreenContext, which calls on it when a
 * snapshot is asked for. Frames come from a fake scheduler and pass only when a test pumps one, so
 * the moments before and after registration can both be checked. The last test leaves the list out
 * and checks the router page and the handoff that summon produces.
 */
#include "context_fixture.h"

#include "support/fake_frame_scheduler.h"
#include "support/test_main.h"

#include "routing/router.h"
#include "state/conversation_handoff.h"
#include "features/chat/context/contextual_list_view.h"
#include "features/chat/context/screen_context_deeplink_button.h"

#include <QTest>

namespace {

struct Review {
    QString id;
    int stars = 0;
};

// The config is filled by position. Its first two strings are equal, so these tests cannot tell
// which of them becomes the snapshot's source. The fourth is the envelope key and the fifth the
// summary of an empty list. The lambdas capture nothing, so the options may outlive this function.
ContextualListView<Review>::Options reviewOptions()
{
    ContextualListView<Review>::Options o;
    o.config = {QStringLiteral("reviews.list"), QStringLiteral("reviews.list"), QStringLiteral("Reviews"),
                QStringLiteral("reviews"), QStringLiteral("No reviews to show.")};
    o.itemToJson = [](const Review& r) { return Json{{"id", r.id.toStdString()}, {"stars", r.stars}}; };
    // Not used for an empty list: the test below expects the config's text there and not "0
    // reviews".
    o.summaryBuilder = [](const QList<Review>& items) { return std::optional<QString>(QString::number(items.size()) + " reviews"); };
    return o;
}

} // namespace

// A page's list described to the assistant: what the snapshot holds, that it follows the list,
// that a page leaving clears only its own builder, and that "ask about this screen" only opens.
class ListSnapshotTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void snapshotFollowsTheList()
    {
        ContextFixture f;
        auto frames = std::make_shared<FakeFrameScheduler>();
        ActiveScreenContext context(frames, f.env().clock());
        // Declared after the context so that it is destroyed first, because a list that goes away
        // clears its builder on that context.
        ContextualListView<Review> list(reviewOptions(), &context, frames);
        list.start();
        QVERIFY(!context.hasBuilder()); // only after the first frame
        frames->pumpFrame();
        QVERIFY(list.isRegistered());

        // The builder is not tied to a route, so a path that belongs to no page still gets the
        // snapshot.
        std::optional<ScreenSnapshot> s = context.snapshotForRoute(QStringLiteral("/any/route"));
        QVERIFY(s);
        QCOMPARE(s->source, QStringLiteral("reviews.list"));
        // Captured on the clock of the root the context is of.
        QCOMPARE(s->capturedAt, f.env().clock().now().toUTC().toString(Qt::ISODateWithMs));
        QCOMPARE(s->modules.first().itemCount, 0);
        QCOMPARE(s->modules.first().summary, std::optional<QString>(QStringLiteral("No reviews to show.")));
        QCOMPARE(json::dumpQ(s->modules.first().envelope), QStringLiteral("{}"));
        QVERIFY(!s->intent);

        // No frame is pumped after this, yet the next snapshot must hold the new items. r2 stands
        // before r1 to show that the list's order is kept and nothing is sorted.
        list.setItems({{QStringLiteral("r2"), 5}, {QStringLiteral("r1"), 3}});
        s = context.snapshotForRoute(QStringLiteral("/reviews"));
        QCOMPARE(s->modules.first().itemCount, 2);
        QCOMPARE(s->modules.first().summary, std::optional<QString>(QStringLiteral("2 reviews")));
        QCOMPARE(json::dumpQ(s->modules.first().envelope),
                 QStringLiteral(R"({"reviews":[{"id":"r2","stars":5},{"id":"r1","stars":3}]})"));
    }

    void leavingClearsOnlyItsOwnBuilder()
    {
        ContextFixture f;
        auto frames = std::make_shared<FakeFrameScheduler>();
        ActiveScreenContext context(frames, f.env().clock());
        auto first = std::make_unique<ContextualListView<Review>>(reviewOptions(), &context, frames);
        first->start();
        frames->pumpFrame();
        // The next page registers before the first one is disposed.
        const ScreenSnapshotBuilder next = makeScreenSnapshotBuilder([] { return std::optional<ScreenSnapshot>(); });
        // Replaces the first list's builder while that list still lives. It is kept in a variable
        // so that the check below can tell by comparison that this very builder survived.
        context.setBuilder(next);
        first.reset();
        QVERIFY(context.builder() == next);

        auto second = std::make_unique<ContextualListView<Review>>(reviewOptions(), &context, frames);
        second->start();
        frames->pumpFrame();
        // This list's builder has taken the place of next and is still the current one, so leaving
        // must clear it. Had the list not registered, next would remain and the check would fail.
        second.reset();
        QVERIFY(!context.hasBuilder());

        // A list that goes before its first frame never registers.
        auto early = std::make_unique<ContextualListView<Review>>(reviewOptions(), &context, frames);
        early->start();
        early.reset();
        // The frame comes after the list is gone, so a callback still waiting in the scheduler
        // must neither register nor touch the destroyed list.
        frames->pumpFrame();
        QVERIFY(!context.hasBuilder());
    }

    void summonOpensANewConversationOnly()
    {
        ContextFixture f;
        RouterConfig config;
        // Only the starting page and the page that summon should open are routed.
        for (const char* pattern : {"/goals", "/conversation/new"}) {
            RouteDef r;
            r.pattern = QString::fromLatin1(pattern);
            r.builder = [](const RouteState& s) { return PageSpec{s.uri(), {}}; };
            config.routes << r;
        }
        config.initialLocation = QStringLiteral("/goals");
        Router router(config);
        router.start();
        std::optional<ScreenIntent> askedIntent;
        ScreenContextDeeplinkButton::summon(&router, ScreenContextDeeplinkButton::goalOpeningText(),
                                            [&](ScreenIntent intent, std::optional<QString>) {
                                                // Notes the intent that summon asks for and puts it
                                                // into the snapshot it returns, so the test can
                                                // compare the request with what arrives in the
                                                // handoff.
                                                askedIntent = intent;
                                                ScreenSnapshot s;
                                                s.source = QStringLiteral("goals.list");
                                                s.intent = intent;
                                                return s;
                                            });
        QCOMPARE(router.currentPath(), QStringLiteral("/conversation/new"));
        // The handoff travels as the extra value of the page's route state, not in its path.
        const ConversationHandoff handoff = ConversationHandoff::fromExtra(router.currentPage()->state.extra);
        QCOMPARE(handoff.prefilledText, std::optional<QString>(QStringLiteral("I'd like to add a goal — ")));
        QVERIFY(!handoff.attachments);
        QCOMPARE(screen_intent::toWire(*handoff.snapshot->intent), QStringLiteral("add_goal"));
        QVERIFY(askedIntent == ScreenIntent::addGoal);
        QCOMPARE(f.server().requests().size(), 0); // nothing sent until the user sends
        // The opening text drops the spaces before the name but keeps the one after it.
        QCOMPARE(ScreenContextDeeplinkButton::goalLibraryOpeningText(QStringLiteral("  Grow revenue ")),
                 QStringLiteral("I'd like to add a goal — Grow revenue "));
    }
};

MORVANE_TEST(ListSnapshotTest)
#include "list_snapshot_test.moc"
