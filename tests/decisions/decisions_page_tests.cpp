// The decisions page's controller against the loopback server: the starting scope, search and
// filters over the loaded pages (fetching on while filters hide rules), the empty states, the
// status sent to the server, the rows' facts and notes, the removal of responses with its
// toasts and ordering, and the snapshot for the assistant.

#include "read_only_team.h"

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/fake_clock.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "net/dio_client.h"
#include "features/decisions/decisions_page_controller.h"
#include "state/floating_composer_session.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

namespace {

using Rows = DecisionRowsModel;

// The server's rules, served page by page (filtered by "status" when asked).
struct PageRig {
    // Declared first and so destroyed last: the page is made from its services, and its server
    // answers through a lambda that reads `rules`.
    TestEnv env;
    // Read afresh at every request, so a test may still change a rule after adding it, as long as
    // it does so before the page asks. The order here is the order the server lists them in.
    std::vector<Json> rules;
    std::unique_ptr<DecisionsPageController> page;

    PageRig()
    {
        env.services().http().init();
        env.services().toasts().attachLayer();
        // The lambda keeps `this`, so the rig has to stay where it was built. It answers the list
        // request alone: a test that saves a rule must give the PUT its own route or queued reply.
        env.server().setFallback([this](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.method != QLatin1String("GET") || r.path != QLatin1String("/decisions")) return std::nullopt;
            // Both numbers are expected in the query, as in /decisions?page=1&limit=25. Pages
            // count from 1, and the limit is a divisor further down.
            const int pageNo = r.queryValue("page").toInt();
            const int limit = r.queryValue("limit").toInt();
            const std::string status = r.queryValue("status").toStdString();
            std::vector<Json> matching;
            for (const Json& rule : rules) {
                // With no status asked for, every rule passes. A rule that names no status counts
                // as ACTIVE; the comparison is exact, capitals included.
                if (status.empty() || rule.value("status", "ACTIVE") == status) matching.push_back(rule);
            }
            const int total = int(matching.size());
            // Division rounded up: 31 rules at 25 a page give (31 + 24) / 25 = 2 pages, and no
            // rules give 24 / 25 = 0, so hasNext is false for page 1 of an empty list.
            const int pages = (total + limit - 1) / limit;
            Json items = Json::array();
            // Page 2 of 31 rules at 25 a page runs from index 25 up to min(31, 50) = 31, which is
            // six rules. A page past the end starts beyond the total and comes back empty.
            for (int i = (pageNo - 1) * limit; i < std::min(total, pageNo * limit); ++i) items.push_back(matching[size_t(i)]);
            const Json body = {{"status", "success"},
                               {"data",
                                {{"items", items},
                                 {"pagination",
                                  {{"page", pageNo}, {"limit", limit}, {"total", total}, {"totalPages", pages},
                                   {"hasNext", pageNo < pages}, {"hasPrevious", pageNo > 1}}}}}};
            return loopback::Reply::json(200, QByteArray::fromStdString(body.dump()));
        });
    }
    ~PageRig()
    {
        // The page goes while the rules and the services are still whole.
        page.reset();
    }
    // Only appends to `rules`; nothing is sent. Rules have to be added before open() to be in the
    // first reply. By default a rule is active, bound to no place and without responses.
    void add(const std::string& id, const char* condition, Json boundTo = Json::array(), const char* status = "ACTIVE",
             Json actions = Json::array())
    {
        rules.push_back({{"id", id}, {"condition", condition}, {"status", status}, {"actions", actions}, {"boundTo", boundTo}});
    }
    // The scope is set before start(), so it is already in force when the first page of rules
    // arrives. The reference is good until the rig goes or open() is called again, which replaces
    // the page.
    DecisionsPageController& open(const QString& scope = {})
    {
        page = std::make_unique<DecisionsPageController>(env.services());
        if (!scope.isEmpty()) page->setScopeFilter(scope);
        page->start();
        return *page;
    }
    // A list that has its first page may still be fetching another because a filter hides what it
    // has, so the state alone is not enough: loadingMore() must be over too. Any state other than
    // initial and loading counts as settled, so tests go on to check the rows or the view state.
    bool settled() const
    {
        return page->list()->state() != PagedListModel::State::loading && page->list()->state() != PagedListModel::State::initial
            && !page->list()->loadingMore();
    }
    // Rules hidden by a filter stay in rows() with `shown` false, so the flag decides here and not
    // the presence of a row. Ids come in the model's order.
    QStringList shownIds() const
    {
        QStringList out;
        for (const Rows::Row& r : page->rows()->rows()) {
            if (r.shown) out.append(r.rule.id);
        }
        return out;
    }
    // Counts by path, whatever the query: fetching page 1 and page 2 makes 2.
    int listRequests() { return env.server().count("GET", "/decisions"); }
};

using State = DecisionsPageController::ViewState;

// Two responses whose prose is also their id. They carry no relevanceScore on purpose: rowFacts()
// reads the default from them.
Json two(const char* a, const char* b) { return Json::array({{{"id", a}, {"prose", a}, {"sortOrder", 0}}, {{"id", b}, {"prose", b}, {"sortOrder", 1}}}); }

} // namespace

// Tests that need the list fill a PageRig, open the page and then wait with QTRY checks, because
// replies arrive through the event loop. snapshot() calls static functions only and needs no
// server.
class DecisionsPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startingScope_data()
    {
        QTest::addColumn<QString>("scope");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("shown");
        // A rule bound to the pipeline without a provider covers every channel, so "all-posts" is
        // shown beside "on-x", while the rule tied to LinkedIn is hidden.
        QTest::newRow("engage:twitter") << "engage:twitter" << "Comments and replies: X" << QStringList{"all-posts", "on-x"};
        // A key that no filter has hides nothing: the label falls back to "All places" and all
        // four rules stay.
        QTest::newRow("unknown key") << "nowhere:9" << "All places" << QStringList{"all-posts", "on-x", "on-linkedin", "inbox"};
    }
    void startingScope()
    {
        QFETCH(QString, scope);
        PageRig rig;
        rig.add("all-posts", "Whenever a post gets a reply", J(R"(["pipeline:engagement"])"));
        rig.add("on-x", "Whenever X replies", J(R"(["pipeline:engagement","provider:twitter"])"));
        rig.add("on-linkedin", "Whenever LinkedIn replies", J(R"(["pipeline:engagement","provider:linkedin"])"));
        rig.add("inbox", "Whenever a message comes", J(R"(["pipeline:messaging"])"));
        DecisionsPageController& page = rig.open(scope);
        QTRY_VERIFY(rig.settled());
        QTEST(page.scopeLabel(), "label");
        QTEST(rig.shownIds(), "shown");
        QCOMPARE(page.viewState(), State::List);
    }

    void searchAndLaterPages()
    {
        PageRig rig;
        // Thirty rules take indexes 0 to 29, so the one added next has index 30 and falls on page
        // 2, where pages hold 25.
        for (int i = 0; i < 30; ++i) rig.add(numbered("r", i), "Whenever a customer writes", J(R"(["pipeline:messaging"])"));
        rig.add("late", "Each morning, read the news", J(R"(["news.layer3"])"));
        rig.rules.back()["action"] = "whenever the news"; // the search looks at the condition only
        DecisionsPageController& page = rig.open(QStringLiteral("watch:news"));
        // The only match is on page 2: it is fetched without a scroll and shown.
        QTRY_COMPARE(rig.shownIds(), QStringList{"late"});
        // The match can be on screen before the fetch is marked as finished, hence this second
        // wait before the view state is read.
        QTRY_VERIFY(rig.settled());
        QCOMPARE(page.viewState(), State::List);

        // The search is trimmed and ignores case, or the thirty rules would not match once the
        // scope is lifted below. For now the news scope hides those thirty, and the rule it lets
        // through has no such word in its condition: each filter has matches, but no rule passes
        // both.
        page.setSearchText(QStringLiteral("  WHENEVER "));
        QCOMPARE(page.viewState(), State::NoMatch);
        // While a search text is set, the line speaks of the search, even though a scope is hiding
        // rules as well. With the search cleared, further down, it speaks of the place instead.
        QCOMPARE(page.noMatchText(), QStringLiteral("Nothing matches your search."));
        page.setScopeFilter(QString());
        QCOMPARE(rig.shownIds().size(), 30);
        page.setSearchText(QString());
        // None of the rules is bound to a subject, so the scope alone empties the list.
        page.setScopeFilter(QStringLiteral("subject"));
        QCOMPARE(page.viewState(), State::NoMatch);
        QCOMPARE(page.noMatchText(), QStringLiteral("No rules apply here."));
        // Two requests are the two pages, both fetched for the first scope. Every later change of
        // search or scope worked on the loaded rows.
        QCOMPARE(rig.listRequests(), 2);
    }

    void emptyServer_data()
    {
        QTest::addColumn<bool>("mayEdit");
        QTest::newRow("own workspace") << true;
        QTest::newRow("read-only member") << false;
    }
    void emptyServer()
    {
        QFETCH(bool, mayEdit);
        PageRig rig;
        ReadOnlyTeam team;
        if (!mayEdit) rig.env.services().setTeamContext(&team);
        // Runs on every way out, a failed check included. Being declared after `team`, it runs
        // before `team` is destroyed, so the services, which live on in the rig, are not left
        // pointing at it.
        const auto noTeam = qScopeGuard([&rig] { rig.env.services().setTeamContext(nullptr); });
        DecisionsPageController& page = rig.open();
        QTRY_COMPARE(page.viewState(), State::EmptyNoRules);
        QVERIFY(!page.controlsVisible());
        QCOMPARE(page.canEdit(), mayEdit);
        FloatingComposerSession& composer = rig.env.services().composerSession();
        // A draft already in the composer shows what addRule() does to it: replaced by the opening
        // words when the user may edit, left alone otherwise.
        composer.setDraft(QStringLiteral("half a thought"));
        // Only the change in this count matters. The request may come in a later turn of the event
        // loop, so one branch waits for it and the other lets things settle before checking that
        // none came.
        const int focusBefore = composer.focusRequests();
        page.addRule();
        if (mayEdit) {
            QCOMPARE(composer.draft(), QStringLiteral("I'd like to add a rule: "));
            QTRY_VERIFY(composer.focusRequests() > focusBefore);
        } else {
            // Without the permission the page asks nothing of the composer.
            QVERIFY(settle());
            QCOMPARE(composer.draft(), QStringLiteral("half a thought"));
            QCOMPARE(composer.focusRequests(), focusBefore);
        }
    }

    // Search and scope work on the loaded rows, while the status goes to the server and starts the
    // list again from page 1.
    void statusFilter()
    {
        PageRig rig;
        rig.add("a", "Whenever A", J(R"(["kind:CLOCK"])"));
        DecisionsPageController& page = rig.open();
        QTRY_VERIFY(rig.settled());
        page.setScopeFilter(QStringLiteral("everywhere")); // sends nothing
        QCOMPARE(rig.listRequests(), 1);
        // Stays set along with the scope and the status, so that clearFilters() has all three to
        // undo.
        page.setSearchText(QStringLiteral("zzz"));
        page.setStatusFilter(QStringLiteral("PAUSED"));
        // The key holds only what the server is asked for; the search and the scope set above do
        // not appear in it.
        QCOMPARE(page.listKey(), QStringLiteral("status=PAUSED"));
        // The one rule is active, so the server has nothing paused. An empty reply under a status
        // filter is a different state from having no rules: the controls stay visible here, and
        // with them the way back.
        QTRY_COMPARE(page.viewState(), State::EmptyFiltered);
        QCOMPARE(rig.env.server().requests().last().target, QStringLiteral("/decisions?page=1&limit=25&status=PAUSED"));
        QVERIFY(page.controlsVisible());
        QCOMPARE(page.statusLabel(), QStringLiteral("Paused"));

        // Made after the filters were set, so it counts only what clearFilters() emits: one signal
        // for three cleared filters.
        QSignalSpy filters(&page, &DecisionsPageController::filtersChanged);
        page.clearFilters();
        QCOMPARE(filters.size(), 1);
        QCOMPARE(page.statusFilter(), QString());
        QCOMPARE(page.scopeFilter(), QString());
        QCOMPARE(page.searchText(), QString());
        // Dropping the status needs a new fetch, since the rows at hand came from the paused list;
        // the request that follows carries no status at all.
        QTRY_COMPARE(rig.shownIds(), QStringList{"a"});
        QCOMPARE(rig.env.server().requests().last().target, QStringLiteral("/decisions?page=1&limit=25"));
    }

    void rowFacts()
    {
        PageRig rig;
        // Four places: the label names the first two and counts the rest, giving "News + Twitter
        // +2 more". With no priority the importance label is empty, and with no responses the
        // action label says the matches are filtered out quietly.
        rig.add("quiet", "Whenever", J(R"(["news.layer3","twitter.layer2","reddit.layer3","youtube.layer3"])"));
        rig.add("old", "Whenever old", J(R"([])"), "ARCHIVED", two("surface immediately", "b"));
        // Must come before open(), which sends the request that reads it. Index 1 is the "old"
        // rule.
        rig.rules[1]["priority"] = "URGENT";
        DecisionsPageController& page = rig.open();
        QTRY_COMPARE(page.rows()->rowCount(), 2);
        const QModelIndex quiet = page.rows()->index(0);
        QCOMPARE(quiet.data(Rows::ScopeLabelRole).toString(), QStringLiteral("News + Twitter +2 more"));
        QCOMPARE(quiet.data(Rows::ImportanceLabelRole).toString(), QString());
        QCOMPARE(quiet.data(Rows::ActionLabelRole).toString(), QStringLiteral("Filter these out quietly"));
        QCOMPARE(quiet.data(Rows::StatusNoteRole).toString(), QString());
        const QModelIndex old = page.rows()->index(1);
        // The two leading spaces belong to the note; for an active rule the note is empty.
        QCOMPARE(old.data(Rows::StatusNoteRole).toString(), QStringLiteral("  (archived)"));
        QVERIFY(old.data(Rows::ImportanceCriticalRole).toBool());
        QCOMPARE(old.data(Rows::ActionLabelRole).toString(), QStringLiteral("Alert you right away"));
        // The response was sent without a score, which reads as 5 out of 10.
        QCOMPARE(old.data(Rows::ResponsesRole).toList().first().toMap().value("relevance").toString(), QStringLiteral("Relevance 5/10"));
        // Labels are computed once per loaded rule, not per filter pass.
        const int computed = page.rows()->labelComputations();
        // Two different texts make two filter passes, and the count of computed labels must not
        // move for either.
        page.setSearchText(QStringLiteral("old"));
        page.setSearchText(QStringLiteral("ol"));
        QCOMPARE(page.rows()->labelComputations(), computed);
    }

    void removeOnlyResponse_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("saved") << false;
        QTest::newRow("refused") << true;
    }
    void removeOnlyResponse()
    {
        QFETCH(bool, refused);
        PageRig rig;
        rig.add("r", "Whenever", J("[]"), "ACTIVE", J(R"([{"id":"o1","prose":"Reply","relevanceScore":6,"sortOrder":0}])"));
        rig.env.server().route("PUT", "/decisions/r",
                               refused ? loopback::Reply::json(500, "{}")
                                       : loopback::Reply::json(200, R"({"status":"success","data":{"id":"r","actions":[]}})"));
        DecisionsPageController& page = rig.open();
        QTRY_COMPARE(page.rows()->rowCount(), 1);
        // Held only once the list has loaded, or the list's own request would wait too. Holding
        // the PUT lets the test look at the row before the server has answered.
        rig.env.server().setHeld(true);
        page.removeAction(QStringLiteral("r"), 0);
        QVERIFY(page.rows()->rows().first().responses.isEmpty()); // at once
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        // The PUT carries the whole list that remains, not the response taken away, so removing
        // the only one sends an empty array.
        QCOMPARE(QString::fromUtf8(rig.env.server().requests().last().body), QStringLiteral(R"({"actions":[]})"));
        rig.env.server().releaseHeld();
        if (refused) {
            QTRY_COMPARE(toastLines(rig.env.services().toasts()), QStringList{"error|Couldn't remove|Please try again."});
            // The row changed before the answer came, so a refusal has to put the response back.
            QCOMPARE(page.rows()->rows().first().responses.size(), 1);
        } else {
            QTRY_COMPARE(toastLines(rig.env.services().toasts()), QStringList{"success|Response removed|"});
            QVERIFY(page.rows()->rows().first().responses.isEmpty());
        }
    }

    void quickRemovalsInOrder()
    {
        PageRig rig;
        rig.add("r", "Whenever", J("[]"), "ACTIVE", J(R"([{"id":"a","prose":"A","sortOrder":0},{"id":"b","prose":"B","sortOrder":1},{"id":"c","prose":"C","sortOrder":2}])"));
        // Queued replies are used in order: the first answers the removal of "a" and still lists
        // "b", the second lists "c" alone.
        rig.env.server().enqueue("PUT", "/decisions/r",
                                 loopback::Reply::json(200, R"({"status":"success","data":{"id":"r","actions":[{"id":"b","prose":"B","sortOrder":0},{"id":"c","prose":"C","sortOrder":1}]}})"));
        rig.env.server().enqueue("PUT", "/decisions/r",
                                 loopback::Reply::json(200, R"({"status":"success","data":{"id":"r","actions":[{"id":"c","prose":"C","sortOrder":0}]}})"));
        DecisionsPageController& page = rig.open();
        QTRY_COMPARE(page.rows()->rowCount(), 1);
        rig.env.server().setHeld(true);
        page.removeAction(QStringLiteral("r"), 0);
        QTRY_COMPARE(rig.env.server().heldCount(), 1);
        page.removeAction(QStringLiteral("r"), 0); // the second waits for the first
        QCOMPARE(rig.env.server().count("PUT", "/decisions/r"), 1);
        // The row runs ahead of the server: A, B, C loses index 0 twice and shows only C, while
        // just one PUT has gone out.
        QCOMPARE(page.rows()->rows().first().responses.size(), 1);
        // Holding ends before the release, so the second PUT, sent once the first is answered, is
        // not held in its turn.
        rig.env.server().setHeld(false);
        rig.env.server().releaseHeld();
        QTRY_COMPARE(rig.env.server().count("PUT", "/decisions/r"), 2);
        const QList<loopback::Request> puts = rig.env.server().requestsTo("PUT", "/decisions/r");
        // The second PUT builds on both removals: "c" moves from sortOrder 2 to 0, and the score
        // it came without is written as 5.
        QCOMPARE(QString::fromUtf8(puts.at(1).body), QStringLiteral(R"({"actions":[{"id":"c","prose":"C","relevanceScore":5,"sortOrder":0}]})"));
        QTRY_COMPARE(toastLines(rig.env.services().toasts()), QStringList{"success|Response removed|"});
        // The first reply still named "b"; the row must end on "c" all the same.
        QCOMPARE(page.rows()->rows().first().responses.first().id, std::optional<QString>(QStringLiteral("c")));
    }

    void snapshot()
    {
        QList<Decision> rules;
        for (const char* s : {"ACTIVE", "ACTIVE", "ACTIVE", "PAUSED", "ARCHIVED"}) {
            Decision d;
            d.status = DecisionStatus::fromString(QString::fromLatin1(s));
            rules.append(d);
        }
        // Counts run in the order active, paused, archived. A status with no rules is left out, so
        // the first two rules alone give "2 active".
        QCOMPARE(DecisionsPageController::snapshotSummary(rules), QStringLiteral("3 active, 1 paused, 1 archived"));
        QCOMPARE(DecisionsPageController::snapshotSummary(rules.mid(0, 2)), QStringLiteral("2 active"));
        // A lower-case status is understood and written back in capitals; priority and actions,
        // absent here, do not turn up in the item.
        Decision d = Decision::fromJson(J(R"({"id":"r1","condition":"When","status":"paused","boundTo":["kind:CLOCK"]})"), FakeClock().now());
        QCOMPARE(dumped(DecisionsPageController::snapshotItem(d)),
                 QStringLiteral(R"({"id":"r1","condition":"When","status":"PAUSED","boundTo":["kind:CLOCK"]})"));
        // Pins the size of the filter list, so adding or dropping a scope means changing this
        // number.
        QCOMPARE(DecisionsPageController::scopeFilters().size(), 21);
        // A slash in an id is percent-encoded, which keeps the id one segment of the path.
        QCOMPARE(DecisionsPageController::decisionRoute(QStringLiteral("a/b")), QStringLiteral("/decisions/a%2Fb"));
    }
};

MORVANE_TEST(DecisionsPageTest)
#include "decisions_page_tests.moc"
