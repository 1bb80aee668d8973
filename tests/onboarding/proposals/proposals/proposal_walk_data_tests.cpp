// What the local walk gives the proposal pages reads as the pages read it, and carries the cases a
// user trying them by hand should meet.

#include "support/test_main.h"

#include "onboarding/onboarding_walk.h"
#include "features/onboarding/proposals/proposal_page_rules.h"

#include <QTest>

// Takes each config the local walk holds for a proposal page, runs it through that page's own
// reading code and checks the parsed values. No server, router or page object takes part, so a
// failure points at the config or at the reading of it. The blocks don't depend on one another.
class ProposalWalkDataTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAsThePagesRead()
    {
        const auto competitors = competitors_page::Config::fromConfig(*local_proposals::substepConfig("competitors"));
        QCOMPARE(competitors.proposals.size(), 4);
        QVERIFY(competitors.proposals.last().platforms.isEmpty() && !competitors.proposals.last().website);

        const auto outcomes = achievement_page::proposalsOf(*local_proposals::substepConfig("achievement-proposal"));
        QCOMPARE(outcomes.size(), 4);
        // Indexes 0 to 3 name all four outcomes, yet three picks come back: the result is smaller
        // than the selection.
        QCOMPARE(achievement_page::picksOf({0, 1, 2, 3}, outcomes).size(), 3);

        const auto places = footprint_page::Config::fromConfig(*local_proposals::substepConfig("footprint"));
        QCOMPARE(places.locations.size(), 2);
        QVERIFY(places.singleMode() && places.description.isEmpty());

        const auto dates = dates_page::Config::fromConfig(*local_proposals::substepConfig("important-dates"));
        QStringList priorities;
        int undated = 0;
        for (const auto& p : dates.proposals) {
            priorities << p.priority;
            if (!p.date) ++undated;
        }
        // Compared in the config's order; the last proposal has no priority, which reads as empty
        // text.
        QCOMPARE(priorities, (QStringList{"urgent", "urgent", "high", "medium", ""}));
        QCOMPARE(undated, 1);
        QVERIFY(!local_proposals::substepConfig("subjects"));
    }
};

MORVANE_TEST(ProposalWalkDataTest)

#include "proposal_walk_data_tests.moc"
