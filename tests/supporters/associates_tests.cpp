// The associates page and its tabs, the supporter's leaders and the page that edits one's
// support, as their routes make them, over the loopback server and the fake clock.

#include "support/feature_rig.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/supporters/associates_controllers.h"
#include "features/supporters/my_supporters_controller.h"
#include "features/supporters/supporters_feature.h"
#include "services/team_context_access.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

namespace associates_tests {

// The number ties the ids together: 1 gives "rel-1" for the relationship and "sup-1" for the
// supporter. The removal test later builds its PUT path from "rel-1", so two items of one list
// need different numbers.
Json supporter(int i, const char* name, const char* status, Json extra = Json::object())
{
    Json s{{"id", "rel-" + std::to_string(i)}, {"supporterId", "sup-" + std::to_string(i)}, {"status", status},
           {"supportLevel", "REGULAR"}, {"createdAt", "2026-03-01T09:00:00Z"}, {"updatedAt", "2026-03-01T09:00:00Z"},
           {"supporter", Json{{"id", "sup-" + std::to_string(i)}, {"name", name}, {"email", std::string(name) + "@x.org"}}}};
    // Merged last and at the top level only: an extra key adds a field or replaces a default, and
    // an extra "supporter" would replace the whole nested object.
    for (auto& [k, v] : extra.items()) s[k] = v;
    return s;
}

loopback::Reply supportersPage(std::vector<Json> items)
{
    return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", Json{{"items", items}}}}.dump()));
}

// A current team that refuses every permission key. That refusal is what turns mayRemove() false
// in supportersTab().
struct Grants : TeamContextAccess {
    bool hasCurrentTeam() const override { return true; }
    QString currentLeaderName() const override { return {}; }
    bool hasPermission(const QString&) const override { return false; }
    QCoro::Task<void> setCurrentTeam(QString, SessionTeamMembership) override { co_return; }
    void setAvailableTeams(QList<SessionTeamMembership>) override {}
};

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

} // namespace associates_tests

using namespace associates_tests;

class AssociatesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts()
    {
        // The helpers take the present time as an argument, so the expected texts do not depend on
        // the day the test runs.
        const QDateTime now = QDateTime::fromString("2026-03-04T12:00:00Z", Qt::ISODate);
        // 30 hours hold one whole day, and the word stays plural for one.
        QCOMPARE(associates_text::joinedAgo(now.addSecs(-30 * 3600), now), QString("1 days ago"));
        QCOMPARE(associates_text::joinedAgo(now.addSecs(-59 * 60), now), QString("Just now"));
        QCOMPARE(associates_text::joinedAgo(now.addSecs(-3 * 3600), now), QString("3 hours ago"));
        // A time one hour ahead of now reads like one less than an hour back, never as a negative
        // count.
        QCOMPARE(associates_text::joinedAgo(now.addSecs(3600), now), QString("Just now"));
        QCOMPARE(associates_text::initials("Ana Maria Lopez"), QString("AM"));
        // The first two words give the initials. A doubled space must not count as an empty word
        // between them.
        QCOMPARE(associates_text::initials("Ana  Maria"), QString("AM"));
        QCOMPARE(associates_text::initials(""), QString("?"));
        // Paired by index with `levels`, so both lists must keep the same length. "i" gives FULL
        // and "SENSITIVE" gives itself, while "II", an empty category and the unknown "x" all come
        // out as REGULAR.
        const QStringList categories{"i", "II", "", "x", "SENSITIVE"};
        const QStringList levels{"FULL", "REGULAR", "REGULAR", "REGULAR", "SENSITIVE"};
        for (int i = 0; i < categories.size(); ++i) QCOMPARE(associates_text::levelForCategory(categories.at(i)), levels.at(i));
        // Gives the stored form of a date, an optional ISO string. An absent value and one that is
        // no date ("soon") both have to read "recently".
        const auto ago = [&now](int days) { return std::optional<QString>(json::isoString(now.addDays(-days))); };
        QCOMPARE(associates_text::supportDuration(std::nullopt, now), QString("recently"));
        QCOMPARE(associates_text::supportDuration(QString("soon"), now), QString("recently"));
        // The rows sit around the changes of unit: 30 days are still told in days and 365 still in
        // months (365 / 30 = 12, rounded down), while 400 days make 1 year and 800 make 2.
        const QList<QPair<int, QString>> table{{0, "since today"}, {1, "for 1 day"}, {30, "for 30 days"}, {45, "for 1 month"},
                                               {365, "for 12 months"}, {400, "for 1 year"}, {800, "for 2 years"}};
        for (const auto& [days, text] : table) QCOMPARE(associates_text::supportDuration(ago(days), now), text);
    }

    void pageShowsOneTabAtATime()
    {
        FeatureRig<SupportersFeature> rig;
        rig.server().route("GET", "/supporters/card", loopback::Reply::json(200, R"({"status":"success","data":null})"));
        rig.server().route("GET", "/supporters", supportersPage({supporter(1, "Ana", "PENDING")}));
        auto* page = rig.open<AssociatesController>("/associates");
        QVERIFY(page->loading());
        // Loading lasts 500 ms of the fake clock. At 499 the page must still be loading, even
        // after settle() has let pending work run; the next millisecond ends it.
        rig.clock().advance(std::chrono::milliseconds(499));
        QVERIFY(settle());
        QVERIFY(page->loading());
        rig.clock().advance(std::chrono::milliseconds(1));
        QTRY_VERIFY(!page->loading());
        QVERIFY(page->botSelected() && page->botTab() && !page->supportersTab());
        // A successful reply whose data is null means that there is no card yet, which is a state
        // of its own and not an error.
        QTRY_COMPARE(page->botTab()->state(), BotTabController::State::NoCard);
        // The list is not fetched while the bot tab is the one shown.
        QCOMPARE(rig.server().count("GET", "/supporters"), 0);
        page->selectBot(false);
        // Choosing the other tab drops this tab's controller, so a pointer taken from botTab()
        // must not be used after selectBot(false).
        QVERIFY(!page->botTab());
        QTRY_COMPARE(page->supportersTab()->view(), PageView::State::Ready);
        page->supportersTab()->setFilter("pending");
        // Leaving the tab and coming back makes a new controller: the "pending" filter is back at
        // "all", and the list is fetched again, 1 + 1 = 2 requests.
        page->selectBot(true);
        page->selectBot(false);
        QCOMPARE(page->supportersTab()->filter(), QString("all"));
        QTRY_COMPARE(rig.server().count("GET", "/supporters"), 2);
    }

    void botTab()
    {
        FeatureRig<SupportersFeature> rig;
        // The \/ in the link is JSON's escape for a slash, so the clipboard must later hold plain
        // slashes. The QR code is left empty on purpose for the check of qrSource().
        rig.server().route("GET", "/supporters/card", loopback::Reply::json(200, R"({"status":"success","data":{"id":"c","cardId":"OC-7","supportLink":"https:\/\/ostrel.app/support/x","qrCode":""}})"));
        rig.server().route("GET", "/supporters", supportersPage({}));
        auto* page = rig.open<AssociatesController>("/associates");
        rig.clock().advance(std::chrono::milliseconds(500));
        // The whole expression is evaluated anew on each try, so the null check has to come before
        // the state is read.
        QTRY_VERIFY(page->botTab() && page->botTab()->state() == BotTabController::State::Card);
        BotTabController* bot = page->botTab();
        // A card without a QR code still counts as a card; only its image source is empty.
        QVERIFY(bot->qrSource().isEmpty());
        QCOMPARE(bot->cardIdText(), QString("Card ID: OC-7"));
        bot->share();
        QCOMPARE(clipboardText(), QString("https://ostrel.app/support/x"));
        bot->copyLink();
        QCOMPARE(clipboardText(), QString("https://ostrel.app/support/x"));
        // Both calls leave the same text on the clipboard, so the toasts are what tells share()
        // from copyLink(). Taking the last two ignores whatever the queue held before.
        QCOMPARE(toastLines(rig.core().toasts()).mid(toastLines(rig.core().toasts()).size() - 2), (QStringList{"success|Support link copied|", "success|Link copied|"}));
        rig.server().route("POST", "/supporters/generate-card", loopback::Reply::json(500, "{}"));
        bot->generate();
        QTRY_COMPARE(bot->state(), BotTabController::State::Error);
        QCOMPARE(bot->errorText(), QString("Failed to generate card"));
        // The GET route set at the top still serves the card, so check() leads out of the error
        // that the refused generate left.
        bot->check();
        QTRY_COMPARE(bot->state(), BotTabController::State::Card);
    }

    void supportersTab()
    {
        FeatureRig<SupportersFeature> rig;
        rig.server().route("GET", "/supporters/card", loopback::Reply::json(200, "{}"));
        // In the first item confirmedAt and createdAt lie 42 hours apart, so they can never both
        // read as one day ago: the joined line shows which of the two is counted from. Only the
        // second item has a subcategory and skills.
        std::vector<Json> list{supporter(1, "Ana Maria Lopez", "CONFIRMED", Json{{"confirmedAt", "2026-03-03T03:15:02Z"}}),
                               supporter(2, "Bo", "DECLINED", Json{{"subcategory", "Office"}, {"skills", Json::array({"Design", "Canvassing"})}})};
        rig.server().route("GET", "/supporters", supportersPage(list));
        auto* page = rig.open<AssociatesController>("/associates");
        // Chosen before the 500 ms are over: the choice is kept, and the supporters tab is the one
        // that appears when loading ends.
        page->selectBot(false);
        rig.clock().advance(std::chrono::milliseconds(500));
        QTRY_VERIFY(page->supportersTab() && page->supportersTab()->view() == PageView::State::Ready);
        SupportersTabController* tab = page->supportersTab();
        const QVariantList rows = tab->rows();
        QCOMPARE(rows.size(), 2);
        const QVariantMap ana = rows.at(0).toMap();
        QCOMPARE(ana.value("initials").toString(), QString("AM"));
        // Without a subcategory the bracket falls back to "General"; the second row shows its own,
        // "Office".
        QCOMPARE(ana.value("levelLine").toString(), QString("Level: Regular (General)"));
        QCOMPARE(ana.value("joinedLine").toString(), QString("Joined: 1 days ago"));
        const QVariantMap bo = rows.at(1).toMap();
        QCOMPARE(bo.value("statusTone").toInt(), int(SupporterTone::Neutral));
        QCOMPARE(bo.value("skillsLine").toString(), QString("Skills: Design, Canvassing"));
        QCOMPARE(bo.value("levelLine").toString(), QString("Level: Regular (Office)"));
        // The rows held are CONFIRMED and DECLINED, so this filter leaves none. The comparison
        // that follows does not wait, so the view has to change within the call.
        tab->setFilter("suspended");
        QCOMPARE(tab->view(), PageView::State::Empty);
        QCOMPARE(tab->emptyTitle(), QString("No supporters match your filters"));
        tab->setFilter("all");
        // A refused removal says so and reloads nothing.
        rig.server().route("PUT", "/supporters/rel-1/status", loopback::Reply::json(500, "{}"));
        // askRemove() takes a row and only puts the question, whose text is the signal's third
        // argument. remove() takes the relationship id and does the work.
        QSignalSpy asked(tab, &SupportersTabController::confirmRemove);
        tab->askRemove(0);
        QCOMPARE(asked.at(0).at(2).toString(), QString("Are you sure you want to remove Ana Maria Lopez?"));
        const int loads = rig.server().count("GET", "/supporters");
        QSignalSpy settled(tab, &SupportersTabController::settled);
        tab->remove("rel-1");
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(toastLines(rig.core().toasts()).constLast(), QString("error|Failed to remove Ana Maria Lopez|"));
        QCOMPARE(rig.server().count("GET", "/supporters"), loads);
        // Removal is a change of status sent with PUT, not a DELETE.
        QCOMPARE(QString::fromUtf8(rig.server().requestsTo("PUT", "/supporters/rel-1/status").constLast().body), QString(R"({"status":"TERMINATED"})"));
        // A member acting for a leader without the grant is offered no removal.
        Grants team;
        rig.core().setTeamContext(&team);
        auto* other = rig.open<AssociatesController>("/associates");
        other->selectBot(false);
        rig.clock().advance(std::chrono::milliseconds(500));
        QTRY_VERIFY(other->supportersTab());
        QVERIFY(!other->supportersTab()->mayRemove());
        // Locals end in reverse order, so `team` is destroyed before the rig; the context is taken
        // back while it still exists.
        rig.core().setTeamContext(nullptr);
    }

    void leadersAndEditingSupport()
    {
        FeatureRig<SupportersFeature> rig;
        // The slash in the first leader's id tests how paths are encoded. The second leader has no
        // relationshipId, which is why edit(1) has to refuse.
        const Json leaders = Json::array({Json{{"relationshipId", "r1"}, {"category", "i"}, {"createdAt", "2026-01-18T09:15:02Z"},
                                               {"leader", Json{{"id", "l/1"}, {"name", "Maya"}, {"email", "m@x"}, {"avatar", ""}}}},
                                          Json{{"category", "II"}, {"leader", Json{{"id", "l2"}, {"name", "Lee"}, {"email", "l@x"}}}}});
        rig.server().route("GET", "/supporters/my-leaders", loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", Json{{"leaders", leaders}}}}.dump())));
        rig.router().go("/login");
        auto* page = rig.push<MyLeadersController>("/my-leaders");
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        const QVariantMap maya = page->leaders().at(0).toMap();
        QCOMPARE(maya.value("durationLine").toString(), QString("Supporting for 1 month"));
        QVERIFY(maya.value("avatarUrl").toUrl().isEmpty());
        QCOMPARE(maya.value("initial").toString(), QString("M"));
        QVERIFY(!page->edit(1)); // no relationship id: nothing opens
        QVERIFY(page->edit(0));
        auto* edit = rig.top<EditSupportController>();
        // The edit page may come up only after edit() has returned. The assignment sits inside the
        // retried condition, so each try looks again and the last one leaves the page in `edit`.
        QTRY_VERIFY((edit = rig.top<EditSupportController>()));
        // The level follows from the leader's category: "i" gives FULL, as in texts().
        QCOMPARE(edit->selectedLevel(), QString("FULL"));
        // A save that brings no relationship back keeps the page.
        rig.server().route("PUT", "/supporters/l/1/relationship", loopback::Reply::json(200, R"({"status":"success","data":null})"));
        QSignalSpy settled(edit, &EditSupportController::settled);
        edit->save();
        QTRY_COMPARE(settled.size(), 1);
        QCOMPARE(rig.top<EditSupportController>(), edit);
        QCOMPARE(toastLines(rig.core().toasts()).constLast(), QString("error|Failed to update|Please try again."));
        QCOMPARE(QString::fromUtf8(rig.server().requests().constLast().body), QString(R"({"supportLevel":"FULL"})"));
        // The route above is declared with a plain slash, but the request itself must carry %2F,
        // or the id would read as two path segments.
        QCOMPARE(rig.server().requests().constLast().target, QString("/supporters/l%2F1/relationship"));
        // Withdrawing asks first; only a confirm sends the DELETE, which closes with "withdrawn".
        QSignalSpy asked(edit, &EditSupportController::confirmWithdraw);
        edit->askWithdraw();
        QVERIFY(asked.at(0).at(1).toString().startsWith("Are you sure you want to stop supporting Maya?\n\n"));
        QCOMPARE(rig.server().count("DELETE", "/supporters/l/1/relationship"), 0);
        rig.server().route("DELETE", "/supporters/l/1/relationship", loopback::Reply::json(200, R"({"status":"success","data":{"id":"r1"}})"));
        // The base for both later counts: a withdrawal adds exactly one reload, and backing out
        // adds none.
        const int loads = rig.server().count("GET", "/supporters/my-leaders");
        edit->withdraw();
        // The same controller is on top again, so the list page lived on below the edit page and
        // reloads in place.
        QTRY_COMPARE(rig.top<MyLeadersController>(), page);
        QTRY_COMPARE(rig.server().count("GET", "/supporters/my-leaders"), loads + 1);
        QCOMPARE(toastLines(rig.core().toasts()).constLast(), QString("info|Support withdrawn|"));
        // Backing out changes nothing.
        QVERIFY(page->edit(0));
        QTRY_VERIFY(rig.top<EditSupportController>());
        QVERIFY(rig.router().pop());
        // Gives a reload the time to be sent, so that the unchanged count below means something.
        QVERIFY(settle());
        QCOMPARE(rig.server().count("GET", "/supporters/my-leaders"), loads + 1);
        page->openAlerts();
        QCOMPARE(rig.router().currentLocation(), QString("/notifications"));
    }
};

MORVANE_TEST(AssociatesTest)
#include "associates_tests.moc"
