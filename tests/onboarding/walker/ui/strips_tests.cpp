// The flavour strip's rotation and the pampering hook strip's choice of hooks.

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/onboarding/walker/onboarding_strips.h"

#include <QTest>

#include <deque>

// Checks two pieces of strip logic without any QML. The hook tests parse JSON into PamperingHook
// values, pass them to PamperingHookStrip::pills() and flatten the result to one string. The
// rotation tests give the strip state a FakeClock and a scripted draw function, so ticks happen
// only when a test advances the clock and the chosen lines are predictable.
class StripsTest : public QObject {
    Q_OBJECT
private slots:
    void hooks_data()
    {
        QTest::addColumn<QByteArray>("hooks");
        QTest::addColumn<QString>("shown");
        // The limit includes 0.6, so c stays and b at 0.5 goes. The choice follows list order and
        // not the highest confidence: e at 0.95 is left out because a, c and d already fill the
        // three places.
        QTest::newRow("first three at 0.6 or more") << QByteArray(
            R"([{"text":"a","confidence":0.9},{"text":"b","confidence":0.5},{"text":"c","confidence":0.6},)"
            R"({"text":"d","confidence":0.8},{"text":"e","confidence":0.95}])")
                                                    << "a|c|d";
        // Values above 1 are accepted and pass the limit, even 150.
        QTest::newRow("percentages") << QByteArray(R"([{"text":"a","confidence":72},{"text":"b","confidence":150}])")
                                     << "a|b";
        // A missing confidence is no error; the hook is just not shown.
        QTest::newRow("no confidence") << QByteArray(R"([{"text":"a"}])") << "";
        // A source of spaces counts as none, so a gets no "via" text.
        QTest::newRow("sources") << QByteArray(
            R"([{"text":"a","confidence":1,"source":"  "},{"text":"b","confidence":1,"source":"LinkedIn"}])")
                                 << "a|b via LinkedIn";
        QTest::newRow("none") << QByteArray("[]") << "";
    }
    void hooks()
    {
        QFETCH(QByteArray, hooks);
        QFETCH(QString, shown);
        QList<PamperingHook> read;
        for (const Json& item : J(hooks.constData())) read << PamperingHook::fromJson(item);
        QStringList got;
        for (const QVariant& pill : PamperingHookStrip::pills(read)) {
            const QVariantMap map = pill.toMap();
            // trimmed() drops the space left over when there is no "via" text: "a " becomes "a".
            got << (map.value("text").toString() + QLatin1Char(' ') + map.value("via").toString()).trimmed();
        }
        QCOMPARE(got.join(QLatin1Char('|')), shown);
    }

    // A field of the wrong kind throws, while a missing confidence is tolerated as in the rows
    // above.
    void hookOfWrongKind()
    {
        QVERIFY_THROWS_EXCEPTION(json::TypeError, PamperingHook::fromJson(J(R"({"text":"a","confidence":"high"})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, PamperingHook::fromJson(J(R"({"text":1})")));
    }

    // One line: shown, and no timer runs.
    void oneLineNeverRotates()
    {
        FakeClock clock;
        OnboardingFlavorStripState strip(clock, [](int) { return 0; });
        strip.setLines({QStringLiteral("Reading your site")});
        strip.start();
        QCOMPARE(strip.currentLine(), QStringLiteral("Reading your site"));
        QVERIFY(!strip.rotating());
        // Asks the clock as well as the strip, so a timer left running behind a false rotating()
        // would be caught.
        QCOMPARE(clock.pendingDelays(), 0);
    }

    // Two lines alternate at every tick, even when the draw repeats the current one; a hidden
    // strip keeps its line; a new role seeds afresh.
    void twoLinesAlternate()
    {
        FakeClock clock;
        // Captured by reference and used up from the front, with 0 once it is empty. It is
        // declared before the strip so that it outlives the lambda's holder.
        std::deque<int> draws{0, 0, 0, 1, 1};
        OnboardingFlavorStripState strip(clock, [&draws](int bound) {
            const int n = draws.empty() ? 0 : draws.front();
            if (!draws.empty()) draws.pop_front();
            return n % bound;
        });
        strip.setLines({QStringLiteral("one"), QStringLiteral("two")});
        strip.setInterval(4000);
        strip.start();
        QCOMPARE(strip.currentLine(), QStringLiteral("one"));
        QStringList seen;
        for (int i = 0; i < 3; ++i) {
            // Advances by exactly the interval set above, which gives one tick a turn.
            clock.advance(std::chrono::milliseconds(4000));
            seen << strip.currentLine();
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("two"), QStringLiteral("one"), QStringLiteral("two")}));
        strip.setShown(false);
        clock.advance(std::chrono::milliseconds(4000));
        QCOMPARE(strip.currentLine(), QStringLiteral("two"));
        // Replaces the draws left over, so the new seed is known to pick index 0, "one". The line
        // changes at setRoleId() itself, with no tick and while the strip is hidden.
        draws = {0};
        strip.setRoleId(QStringLiteral("founder"));
        QCOMPARE(strip.currentLine(), QStringLiteral("one"));
    }
};

MORVANE_TEST(StripsTest)

#include "strips_tests.moc"
