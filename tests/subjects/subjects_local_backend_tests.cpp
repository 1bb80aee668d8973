// The watched subjects and competitors against the developer's local backend, as a user tries
// them by hand: the subjects sorted with every kind, one stopped through the fallback path, one
// the server refuses, and the competitors the audit page lists, one opened with its activity, an
// account added and one whose removal is refused.

#include "subjects_rig.h"

#include "support/local_backend_rig.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/subjects/operates_subjects_controller.h"
#include "features/subjects/subjects_page_controller.h"
#include "features/subjects/tracking_service.h"
#include "operates_subjects.h"
#include "view_models/scope_context_view_model.h"
#include "net/http_engine.h"
#include "services/competitor_service.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

// These tests change data as they go, so the counts later in a test depend on the steps before
// them, and moving a step means working the numbers out again.
class SubjectsLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void subjectsAndCompetitors()
    {
        SubjectsRig rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        // Redirected before the page is opened, so that its first read already goes to the backend
        // instead of the rig's loopback server.
        rig.core().http().sharedEngine()->options().baseUrl = backend.origin(QStringLiteral("api"));

        auto* page = rig.open<SubjectsPageController>(QStringLiteral("/subjects"));
        QVERIFY(page);
        page->start();
        QTRY_COMPARE_WITH_TIMEOUT(page->viewState(), SubjectsPageController::ViewState::List, 15000);
        QVERIFY(page->mayManage()); // the user's own workspace
        QStringList names;
        for (int i = 0; i < page->rows()->count(); ++i) names << page->rows()->at(i).subject.name;
        // The subject without a name sorts ahead of all the others.
        QCOMPARE(names.first(), QString());
        // Sorting ignores case: by character code "Asha Verma" would fall between "Alpha" and
        // "alpha". The two need only be neighbours, in either order.
        QCOMPARE(qAbs(names.indexOf(u"alpha") - names.indexOf(u"Alpha")), 1);
        QVERIFY(names.indexOf(u"Alpha") < names.indexOf(u"Asha Verma") && names.indexOf(u"alpha") < names.indexOf(u"Asha Verma"));
        QVERIFY(names.indexOf(u"Asha Verma") < names.indexOf(u"beta"));
        // Looks the row up afresh on each call, because a removal shifts the indexes. The match is
        // exact, so "Alpha" and "alpha" are different rows, and -1 means the subject isn't listed.
        auto rowNamed = [page](const QString& name) {
            for (int i = 0; i < page->rows()->count(); ++i)
                if (page->rows()->at(i).subject.name == name) return i;
            return -1;
        };
        QCOMPARE(page->rows()->at(rowNamed("beta")).aliasesPreview.size(), 78); // 77 and "…"
        QCOMPARE(page->rows()->at(rowNamed("Fort Kochi beach")).aliasesPreview.size(), 80);
        QCOMPARE(page->rows()->at(rowNamed("Fort Kochi beach")).categoryLabel, QStringLiteral("Other"));
        QCOMPARE(page->rows()->at(rowNamed("Alpha")).categoryLabel, QStringLiteral("You / your org"));
        QCOMPARE(page->rows()->at(rowNamed("alpha")).details, QVariantList{});
        const int before = page->rows()->count();

        // Refused on "/subjects/<id>" with 405, removed through the operates path.
        page->stopWatching(rowNamed("beta"));
        // Both conditions are needed: the row has to be gone and the reload finished before the
        // count below can be relied on.
        QTRY_VERIFY_WITH_TIMEOUT(rowNamed("beta") < 0 && !page->loading(), 15000);
        QCOMPARE(page->rows()->count(), before - 1);
        // The user's right refused: no second try, the row kept.
        QSignalSpy failed(page, &SubjectsPageController::stopFailed);
        // The spy above exists before this call, so the signal can't be missed however early it
        // comes.
        page->stopWatching(rowNamed("The harbour redevelopment"));
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 15000);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("I couldn't stop watching The harbour redevelopment."));
        QVERIFY(rowNamed("The harbour redevelopment") >= 0);

        CompetitorService competitors(rig.core().http());
        const QList<Competitor> rows = await(competitors.getCompetitors());
        QCOMPARE(rows.size(), 7);
        QCOMPARE(rows.first().competitorUserId, QStringLiteral("comp-ada"));
        const std::optional<CompetitorDetail> ada = await(competitors.getCompetitorDetail(QStringLiteral("comp-ada")));
        QVERIFY(ada);
        // 720 hours are 30 days.
        QCOMPARE(ada->activityWindowHours, 720);
        QCOMPARE(ada->person.platforms(), (QStringList{"INSTAGRAM", "TIKTOK"}));
        QCOMPARE(ada->activity.size(), 6);
        // A refused addition comes back as false, not as an exception, unlike the refused removal
        // of a tracked source further down.
        QVERIFY(!await(competitors.addCompetitor(QStringLiteral("fail"), QString(), QStringLiteral("X"))));
        QVERIFY(await(competitors.addCompetitor(QStringLiteral("jane"), QStringLiteral("Rival"), QStringLiteral("X"))));
        // Seven rows became eight with jane, yet there are only six persons, so this list isn't
        // one entry per row.
        QCOMPARE(await(competitors.getCompetitorPersons()).size(), 6);
        // Removal takes the account's id, not the competitorUserId used for the detail. This one
        // is refused and must leave the list as it is, which the final count relies on.
        QVERIFY(!await(competitors.removeCompetitor(QStringLiteral("acc-cora-fb"))));
        QVERIFY(await(competitors.removeCompetitor(QStringLiteral("acc-ben-ig"))));
        QCOMPARE(await(competitors.getCompetitors()).size(), 7); // Ben's gone, Jane's added
    }

    // "What you run" as a user walks it: a branch added, renamed and removed, and a constituency
    // found in the catalogue by country, state, level and part of its name, then picked.
    void whatYouRun()
    {
        // The subjects kept here outlive a single rig, so they are reset at both ends. The first
        // reset matters even so: a failed check returns early and skips the one at the end.
        local_operates::reset();
        SubjectsRig rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        rig.core().http().sharedEngine()->options().baseUrl = backend.origin(QStringLiteral("api"));
        // The view model gets a callback that holds the rig by reference, and the controller below
        // gets a pointer to the view model. The order of declaration therefore matters: each is
        // destroyed before what it points to.
        ScopeContextViewModel scope(rig.core().http(), rig.core().preferences(), [&rig]() -> QObject* { return rig.core().dashboardOrchestrator(); });
        OperatesSubjectsController page(&scope, rig.core().http(), rig.clock(), rig.core().toasts());
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.loading(), 15000);
        // Reads the list anew on every call, so the polling checks below see each change as it
        // arrives.
        auto names = [&scope] {
            QStringList out;
            for (const Subject& s : scope.availableSubjects()) out << s.name;
            return out;
        };
        // Gives an empty string for an unknown name, so wait until the name is listed before
        // asking for its id.
        auto idOf = [&scope](const QString& name) {
            for (const Subject& s : scope.availableSubjects())
                if (s.name == name) return s.id;
            return QString();
        };
        QCOMPARE(names(), (QStringList{"Corvessa Central", "Corvessa Riverside"}));

        page.openAdd();
        // The spaces around the name are there on purpose; it has to come back trimmed.
        page.nameDialog()->submit(QStringLiteral(" Anna Nagar branch "));
        QTRY_VERIFY_WITH_TIMEOUT(names().contains(u"Anna Nagar branch"_qs), 15000);
        // The rename needs the id from the updated list, hence the wait above. contains() compares
        // whole entries, so the old "Anna Nagar branch" can't satisfy the wait for "Anna Nagar".
        page.rename(idOf(QStringLiteral("Anna Nagar branch")), QStringLiteral("Anna Nagar"));
        QTRY_VERIFY_WITH_TIMEOUT(names().contains(u"Anna Nagar"_qs), 15000);
        page.remove(idOf(QStringLiteral("Corvessa Riverside")));
        QTRY_VERIFY_WITH_TIMEOUT(!names().contains(u"Corvessa Riverside"_qs), 15000);

        page.openAdd(QStringLiteral("REGION"));
        CanonicalPickerModel* picker = page.picker();
        // More than three entries before any filter is set makes the later count of two show that
        // the filter took effect.
        QTRY_VERIFY_WITH_TIMEOUT(!picker->searching() && picker->entries().size() > 3, 15000);
        picker->setCountry(QStringLiteral("US"));
        picker->submitState(QStringLiteral("NY"));
        // The search may not have begun when this is first polled, so the absence of a search
        // isn't enough and the count is awaited with it.
        QTRY_VERIFY_WITH_TIMEOUT(!picker->searching() && picker->entries().size() == 2, 15000);
        picker->setCountry(QStringLiteral("IN"));
        picker->submitLevel(QStringLiteral("assembly"));
        picker->setSearchText(QStringLiteral("rajah"));
        // Typing is debounced on the rig's own clock, which real waiting doesn't move; without
        // this step the search for "rajah" would not start.
        rig.clock().advance(std::chrono::milliseconds(CanonicalPickerModel::debounceMs));
        // The New York list had two entries as well, so the count doesn't tell the lists apart.
        // The name awaited after the pick does.
        QTRY_VERIFY_WITH_TIMEOUT(!picker->searching() && picker->entries().size() == 2, 15000);
        picker->pick(picker->entries().first().id);
        QTRY_VERIFY_WITH_TIMEOUT(names().contains(u"Rajahmundry City"_qs), 15000);
        // Puts the branches back for whichever test comes next.
        local_operates::reset();
    }

    // The tracked sources of every type, in the shapes the local backend answers with: listed,
    // one added and one removed per type, and the Instagram source whose removal is refused.
    void trackedSources_data()
    {
        // The count is what the backend lists before the test changes anything; the later checks
        // expect one more and then the same number again.
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::newRow("news") << "news" << 2;
        QTest::newRow("twitter") << "twitter" << 2;
        QTest::newRow("youtube") << "youtube" << 1;
        QTest::newRow("facebook") << "facebook" << 1;
        QTest::newRow("instagram") << "instagram" << 2;
        QTest::newRow("reddit") << "reddit" << 1;
    }
    void trackedSources()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        SubjectsRig rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        rig.core().http().sharedEngine()->options().baseUrl = backend.origin(QStringLiteral("api"));
        PaginatedResponse<Json> page = await(TrackingService::getTrackedItems(rig.core().http(), PaginationParams{}, type));
        QCOMPARE(page.items.size(), count);
        // One body serves all the types, so it carries a name, an address and a username together.
        Json body = Json::object();
        body["name"] = "Added";
        body["url"] = "https://example.org/added";
        body["username"] = "https://example.org/added";
        await(TrackingService::addTrackedItem(rig.core().http(), type, body));
        page = await(TrackingService::getTrackedItems(rig.core().http(), PaginationParams{}, type));
        QCOMPARE(page.items.size(), count + 1);
        // The item listed first is removed, which need not be the one just added. Only the count
        // is compared afterwards, so either will do.
        const QString first = tracking::itemId(page.items.first());
        QVERIFY(!first.isEmpty());
        await(TrackingService::deleteTrackedItem(rig.core().http(), first, type));
        QCOMPARE(await(TrackingService::getTrackedItems(rig.core().http(), PaginationParams{}, type)).items.size(), count);
        if (type == u"instagram") {
            // A refused deletion reaches the caller as an exception out of await, so the flag
            // records that it was thrown; without it a deletion that went through would pass
            // unnoticed.
            bool refused = false;
            try {
                await(TrackingService::deleteTrackedItem(rig.core().http(), QStringLiteral("ig-locked"), type));
            } catch (const std::exception&) {
                refused = true;
            }
            QVERIFY(refused);
        }
    }

    // A tracked Facebook page or Instagram account opens with posts: the social-media host
    // answers for the address and handle the tracking lists give.
    void trackedPagesHavePosts()
    {
        SubjectsRig rig;
        LocalBackendRig backend;
        // Two services run here, each with its own origin: the lists come from "api" through the
        // app's client, the posts from "sm" through a plain network manager.
        QVERIFY(backend.start({QStringLiteral("api"), QStringLiteral("sm")}));
        rig.core().http().sharedEngine()->options().baseUrl = backend.origin(QStringLiteral("api"));
        // The response is a temporary, so its first item is copied into a value of its own; a
        // reference into the list would dangle after this line.
        const Json page = await(TrackingService::getTrackedItems(rig.core().http(), PaginationParams{}, QStringLiteral("facebook"))).items.first();
        const QList<Json> accounts = await(TrackingService::getTrackedItems(rig.core().http(), PaginationParams{}, QStringLiteral("instagram"))).items;
        QVERIFY(page.contains("followerCount"));
        QNetworkAccessManager net;
        // Waits for a reply and gives its HTTP status. A reply that has already finished won't
        // signal again, so it is checked before waiting. After 10 seconds without an answer there
        // is no status and the result is 0, which fails the comparison with 200. The caller owns
        // the reply, hence deleteLater().
        const auto status = [&net](QNetworkReply* reply) {
            QSignalSpy done(reply, &QNetworkReply::finished);
            if (!reply->isFinished()) done.wait(10000);
            const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            reply->deleteLater();
            return code;
        };
        QUrl posts(backend.origin(QStringLiteral("sm")) + QStringLiteral("/facebook/get-user-posts"));
        // A missing pageUrl would give an empty string here and not an exception, so it would be
        // left to the status to show it.
        posts.setQuery(QStringLiteral("url=") + QString::fromStdString(page.value("pageUrl", std::string())));
        QCOMPARE(status(net.get(QNetworkRequest(posts))), 200);
        for (const Json& account : accounts) {
            QNetworkRequest request(QUrl(backend.origin(QStringLiteral("sm")) + QStringLiteral("/instagram/public-posts")));
            // Without this header Qt would send the body as form data, not as JSON.
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            // The inner braces form one pair of key and value, so this builds an object with the
            // single key "handle".
            const Json body{{"handle", account.value("username", std::string())}};
            QCOMPARE(status(net.post(request, QByteArray::fromStdString(body.dump()))), 200);
        }
    }
};

MORVANE_TEST(SubjectsLocalBackendTest)
#include "subjects_local_backend_tests.moc"
