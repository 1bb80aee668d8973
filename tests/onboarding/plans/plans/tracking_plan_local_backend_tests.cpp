// The local backend's tracking plan read and committed through the real client, as a user
// trying it by hand would: the seeded sections and catalog, a commit of edited drafts that the
// next read shows, and a section the backend does not hold refused.

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "net/http_engine.h"
#include "net/http_types.h"
#include "features/onboarding/plans/onboarding_tracking_plan_api.h"
#include "utils/json.h"

#include <QTest>

// Runs a user's round trip with the backend's own stored plan in place of scripted replies. Each
// test slot gets a new environment and backend, so a commit made in one cannot show in the next.
class TrackingPlanLocalBackendTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<LocalBackendRig> m_rig;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_rig = std::make_unique<LocalBackendRig>();
        // A QVERIFY that fails in init() keeps the test slot from running, so the slot can count
        // on a signed-in backend.
        QVERIFY(m_rig->startSignedIn(*m_env, {QStringLiteral("api")}));
    }
    void cleanup()
    {
        // The rig was started on the environment, so it goes first, while the environment is still
        // there.
        m_rig.reset();
        m_env.reset();
    }

    void readEditCommit()
    {
        const OnboardingTrackingPlanApi api(m_env->services().http().sharedEngine());
        const TrackingPlanResponse plan = await(api.getTrackingPlan());
        QStringList keys;
        for (const TrackingSectionDto& section : plan.sections) keys << section.key;
        // The order is checked along with the keys, because all the lines below reach the sections
        // by position.
        QCOMPARE(keys, (QStringList{"news", "twitter", "invoices", "payments", "dates"}));
        QCOMPARE(plan.timezoneLabel, QStringLiteral("India"));
        QCOMPARE(plan.sections.at(0).rows.size(), 12);
        QVERIFY(plan.sections.at(1).providers.first().connected);
        QCOMPARE(plan.sections.at(2).connectMode, std::optional<QString>(QStringLiteral("choice")));
        // One account stands in both sections: the last provider of invoices is also the first of
        // payments.
        QCOMPARE(plan.sections.at(3).providers.first().provider, plan.sections.at(2).providers.last().provider);
        QCOMPARE(plan.sections.at(4).rows.size(), 2);
        QCOMPARE(plan.catalog.size(), 2);
        QVERIFY(plan.catalog.last().isSetUp());

        QList<TrackingSectionDraft> drafts;
        for (const TrackingSectionDto& section : plan.sections) drafts.append(TrackingSectionDraft::fromApi(section));
        // Three edits, one of each kind the next read can show: a server row unticked, a watch row
        // added and a date added.
        drafts[0].rows[0].ticked = false;
        drafts[0].rows.append(TrackingRowDraft::customRow(360, {}, QStringLiteral("croissant prices")));
        drafts[4].rows.append(TrackingRowDraft::customDate(QStringLiteral("2026-11-02"), QStringLiteral("Diwali orders")));
        const TrackingPlanCommitResult result = await(api.commitTrackingPlan(tracking_plan::commitSections(drafts)));
        QCOMPARE(result.datesAdded, 1);
        // Neither section had a provider connected. The twitter section is absent from the list
        // because its account was connected from the start.
        QCOMPARE(result.connectSkipped, (QStringList{"invoices", "payments"}));
        QVERIFY(!result.committedAt.isEmpty());

        // Read anew from the backend, so these checks prove that the commit was stored. Added rows
        // come back last in their section.
        const TrackingPlanResponse again = await(api.getTrackingPlan());
        QVERIFY(!again.sections.at(0).rows.first().ticked);
        QCOMPARE(again.sections.at(0).rows.last().source, QStringLiteral("croissant prices"));
        QCOMPARE(again.sections.at(4).rows.last().date, std::optional<QString>(QStringLiteral("2026-11-02")));

        // The section has the shape of a real one and differs in its key. As the status starts at
        // 0, a commit that is accepted fails the check too.
        Json unknown = Json::array({Json{{"key", "weather"}, {"rows", Json::array()}, {"added", Json::array()}}});
        int status = 0;
        try {
            await(api.commitTrackingPlan(std::move(unknown)));
        } catch (const HttpFailure& failure) {
            status = failure.statusCode().value_or(0);
        }
        QCOMPARE(status, 400);
    }
};

MORVANE_TEST(TrackingPlanLocalBackendTest)

#include "tracking_plan_local_backend_tests.moc"
