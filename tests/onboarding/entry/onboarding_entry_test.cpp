/*
 * Checks which onboarding page a user is sent to, first as a pure decision on parsed state, then
 * with that state fetched from the loopback server. destinationFor takes the JSON as it comes, so
 * the rows include values of the wrong kind. resolve adds the request, and a failed one must end
 * at the welcome page.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/onboarding/entry/onboarding_entry.h"

#include <QTest>

class OnboardingEntryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void destinations_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("destination");
        QTest::newRow("walk finished") << R"({"progress":{"completed":3,"total":3}})" << "/onboarding/walker";
        // No personaSet here: a missing flag is not read as false.
        QTest::newRow("resume") << R"({"currentSubstep":{"moduleId":"connect","substepId":"pick"},"progress":{"completed":1}})"
                                << "/onboarding/walker";
        // The same substep with personaSet false goes to the persona pick instead; the completed
        // count comes as text in this row.
        QTest::newRow("persona missing")
            << R"({"currentSubstep":{"moduleId":"connect","substepId":"pick"},"progress":{"completed":"2"},"personaSet":false})"
            << "/onboarding/persona-pick";
        // A current substep alone does not resume the walk while completed is 0.
        QTest::newRow("nothing done") << R"({"currentSubstep":{"moduleId":"m","substepId":"s"},"progress":{"completed":0}})"
                                      << "/onboarding/welcome";
        QTest::newRow("not a map") << R"([1,2])" << "/onboarding/welcome";
        QTest::newRow("substep of wrong kind") << R"({"currentSubstep":"x"})" << "/onboarding/welcome";
    }
    void destinations()
    {
        QFETCH(QString, state);
        QFETCH(QString, destination);
        QCOMPARE(OnboardingEntry::destinationFor(*json::parse(state.toUtf8())), destination);
    }

    void fetchesState()
    {
        TestEnv env;
        env.services().http().init();
        env.server().route("GET", "/onboarding/state",
                           loopback::Reply::json(200, R"({"progress":{"completed":4,"total":4},"personaSet":true})"));
        QCOMPARE(await(OnboardingEntry::resolve(env.services().http().sharedEngine())), QStringLiteral("/onboarding/walker"));
        QCOMPARE(env.server().count("GET", "/onboarding/state"), 1);
        // Takes the place of the first route, so the second resolve meets a 500.
        env.server().route("GET", "/onboarding/state", loopback::Reply::json(500, R"({"message":"down"})"));
        QCOMPARE(await(OnboardingEntry::resolve(env.services().http().sharedEngine())), QStringLiteral("/onboarding/welcome"));
    }
};
MORVANE_TEST(OnboardingEntryTest)

#include "onboarding_entry_test.moc"
