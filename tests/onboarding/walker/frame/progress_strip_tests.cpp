// The setup progress strip's reading and wording against the loopback server: the progress it
// is given or reads once, what hides it, the greeting and the aside.

#include "support/settle.h"
#include "support/signed_in_client.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "services/auth_service.h"
#include "features/onboarding/walker/chrome/onboarding_progress_strip_controller.h"

#include <QTest>

using loopback::Reply;

namespace {
// One spelling of the method and path serves both the scripted routes and the request counts, so a
// count of 0 cannot come from a mistyped path that no route uses.
const QString kGet = QStringLiteral("GET");
const QString kState = QStringLiteral("/onboarding/state");

// The progress is pasted in as raw JSON, so it must be a complete value: {"completed":2,"total":9}
// ends up after "progress": as it stands. The current substep around it is fixed filler that keeps
// the reply whole.
QByteArray stateWith(const QByteArray& progress)
{
    return R"({"currentSubstep":{"moduleId":"m","substepId":"s","kind":"module"},"progress":)" + progress + "}";
}

// Signs in by e-mail against a scripted "/auth/login" whose user has the name (none: no name).
void signInNamed(TestEnv& env, const std::optional<QString>& name)
{
    // The object is left open here, gets its name if there is one, and is closed with a single
    // brace. The name goes in without escaping, so it must hold no quote or backslash.
    QString user = QStringLiteral(R"({"id":"u1","email":"u1@example.test")");
    // Without a name the key is left out altogether, which is a different reply from a name made
    // of blanks.
    if (name) user += QStringLiteral(R"(,"name":")") + *name + QStringLiteral("\"");
    user += QLatin1Char('}');
    env.server().enqueue(QStringLiteral("POST"), QStringLiteral("/auth/login"),
                         Reply::json(200, R"({"user":)" + user.toUtf8()
                                              + R"(,"access_token":"acc-1","refresh_token":"ref-1","expires_in":3600})"));
    // Waiting here means the user is in place before the caller builds a strip that greets by
    // name.
    await(env.services().auth().signInWithEmail(QStringLiteral("u1@example.test"), QStringLiteral("pw")));
    // The login's own requests are dropped, so a later count sees only what the test itself
    // causes.
    env.server().clearRequests();
}
} // namespace

// Each row runs on its own TestEnv. A test either hands the strip a progress or scripts the state
// route and lets start() read it, then checks the wording and how often the server was asked.
class ProgressStripTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;

    // Builds a strip that was given no progress, starts it and waits for its read to end. The
    // state route must be scripted before the call. A failed read also ends in loaded(), so this
    // serves the failure rows as well. The caller owns the strip and must let it go before the
    // environment.
    std::unique_ptr<OnboardingProgressStripController> readStrip()
    {
        auto strip = std::make_unique<OnboardingProgressStripController>(m_env->services());
        strip->start();
        // QTRY_VERIFY leaves by a plain return when it fails, which would not compile in a
        // function that returns a pointer. The lambda gives it a void scope to leave; after a
        // timeout the failure is recorded and the strip is still handed back.
        [&] { QTRY_VERIFY(strip->loaded()); }();
        return strip;
    }

private slots:
    // Qt Test calls this before every row, not only before every test function, so request counts
    // and held replies do not carry over from one row to the next.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        startSignedInClient(*m_env);
    }
    // Runs after the test body, whose strips are locals and already gone, so no strip outlives the
    // services it was built on.
    void cleanup() { m_env.reset(); }

    // Given or read, the numbers as they are and the bar held within 0..1; a total of 0 hides
    // the whole strip, greeting included.
    void shows_data()
    {
        QTest::addColumn<bool>("given");
        QTest::addColumn<int>("completed");
        QTest::addColumn<int>("total");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("count");
        QTest::addColumn<double>("fraction");
        // This row and the next differ only in where the progress comes from and must give the
        // same count and fraction: 3 / 9 is a third.
        QTest::newRow("given 3 of 9") << true << 3 << 9 << true << "3 of 9" << 1.0 / 3;
        QTest::newRow("read 3 of 9") << false << 3 << 9 << true << "3 of 9" << 1.0 / 3;
        // With a total of 0 there is nothing to divide by, so the fraction is expected to be a
        // plain 0.0 while the count text is still composed.
        QTest::newRow("given total 0") << true << 0 << 0 << false << "0 of 0" << 0.0;
        // The count keeps the 4 it read even though the strip is hidden: a total of 0 affects
        // shown() and the fraction, not the numbers.
        QTest::newRow("read total 0") << false << 4 << 0 << false << "4 of 0" << 0.0;
        // 8 / 7 is about 1.14, so the bar is held at 1.0, while the text still says 8 of 7 and the
        // strip stays visible.
        QTest::newRow("read above the total") << false << 8 << 7 << true << "8 of 7" << 1.0;
        // -1 / 7 is about -0.14 and is held at 0.0. The strip is still shown, because the total is
        // 7 and a low completed count does not hide it.
        QTest::newRow("given negative") << true << -1 << 7 << true << "-1 of 7" << 0.0;
    }
    void shows()
    {
        QFETCH(bool, given);
        QFETCH(int, completed);
        QFETCH(int, total);
        QFETCH(bool, shown);
        QFETCH(QString, count);
        QFETCH(double, fraction);
        std::unique_ptr<OnboardingProgressStripController> strip;
        if (given) {
            strip = std::make_unique<OnboardingProgressStripController>(m_env->services());
            // Set before start(), which then finds a progress and has no reason to ask the server.
            strip->setProgress(WalkerProgress{completed, total});
            strip->start();
        } else {
            // The route has to exist before the strip starts. The two numbers are filled into the
            // JSON in order, so completed 4 and total 0 give {"completed":4,"total":0}.
            m_env->server().route(kGet, kState,
                                  Reply::json(200, stateWith(QStringLiteral(R"({"completed":%1,"total":%2})")
                                                                 .arg(completed)
                                                                 .arg(total)
                                                                 .toUtf8())));
            strip = readStrip();
        }
        // Leaves time for a stray request to reach the server; without it the count of 0 expected
        // for a given progress could pass too early.
        QVERIFY(settle());
        QCOMPARE(strip->shown(), shown);
        QCOMPARE(strip->countText(), count);
        // QCOMPARE allows doubles a small relative error. That covers the third, while an expected
        // 0.0 still has to be matched by zero itself.
        QCOMPARE(strip->fraction(), fraction);
        QCOMPARE(m_env->server().count(kGet, kState), given ? 0 : 1);
    }

    // A failed read hides the strip for good: one request, no retry.
    void failedReadStaysHidden_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"boom"})");
        // The status is a success but the body is an array, so this failure shows only when the
        // body is read, and it must hide the strip just like the 500.
        QTest::newRow("not an object") << 200 << QByteArray("[1,2]");
    }
    void failedReadStaysHidden()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        m_env->server().route(kGet, kState, Reply::json(status, body));
        auto strip = readStrip();
        QVERIFY(!strip->shown());
        // The second start() is the point of the test: the strip remembers that its read failed,
        // so the count below stays at 1.
        strip->start();
        QVERIFY(settle());
        QVERIFY(!strip->shown());
        QCOMPARE(m_env->server().count(kGet, kState), 1);
    }

    // Given a progress (and a client too) the strip never asks; a progress given later
    // replaces whatever the strip read, and the read's late answer does not undo it.
    void givenProgressWins()
    {
        // One route answers both strips below that really read. It always says 2 of 9, so any
        // other count on a strip must have come from setProgress().
        m_env->server().route(kGet, kState, Reply::json(200, stateWith(R"({"completed":2,"total":9})")));
        OnboardingProgressStripController withClient(m_env->services());
        // Having a client of its own must not make the strip read; the progress set next is enough
        // for start().
        withClient.setApi(OnboardingWalkerApi(m_env->services()));
        withClient.setProgress(WalkerProgress{1, 4});
        withClient.start();
        QVERIFY(settle());
        QCOMPARE(withClient.countText(), QStringLiteral("1 of 4"));

        auto read = readStrip();
        QCOMPARE(read->countText(), QStringLiteral("2 of 9"));
        // Takes effect at once, without a turn of the event loop, as the comparison right after it
        // requires.
        read->setProgress(WalkerProgress{5, 9});
        QCOMPARE(read->countText(), QStringLiteral("5 of 9"));

        // Holding the replies keeps the next read in flight, so a progress can be given between
        // the request and its answer.
        m_env->server().setHeld(true);
        OnboardingProgressStripController racing(m_env->services());
        racing.start();
        // Waits until the server really has the request; otherwise the progress could be set
        // before there was any read to race with.
        QTRY_COMPARE(m_env->server().heldCount(), 1);
        racing.setProgress(WalkerProgress{6, 9});
        // Holding ends before the waiting reply is let go, so later requests are answered
        // normally.
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        QTRY_VERIFY(racing.loaded());
        // The released answer says 2 of 9, so 6 of 9 shows that it did not overwrite the progress
        // given meanwhile.
        QCOMPARE(racing.countText(), QStringLiteral("6 of 9"));
        // Two reads in all: one by the strip from readStrip() and one by the racing strip. The
        // strip that was given both client and progress adds none.
        QCOMPARE(m_env->server().count(kGet, kState), 2);
    }

    // The strip goes while its read is out: the answer finds nothing to change.
    void lateAnswerDropped()
    {
        m_env->server().route(kGet, kState, Reply::json(200, stateWith(R"({"completed":2,"total":9})")));
        m_env->server().setHeld(true);
        auto strip = std::make_unique<OnboardingProgressStripController>(m_env->services());
        strip->start();
        QTRY_COMPARE(m_env->server().heldCount(), 1);
        // Destroyed while its request is held at the server, so the reply released below has no
        // strip left to fill.
        strip.reset();
        m_env->server().setHeld(false);
        m_env->server().releaseHeld();
        // Waiting for a second strip runs the event loop, which gives the late reply its chance to
        // arrive, and shows that the services still work afterwards.
        auto next = readStrip();
        QCOMPARE(next->countText(), QStringLiteral("2 of 9"));
    }

    void wording_data()
    {
        QTest::addColumn<QString>("name"); // "-": the user has no name
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("greeting");
        QTest::addColumn<QString>("aside");
        const QString sentence = QStringLiteral("Let's get you set up quickly.");
        QTest::newRow("no name") << "-" << "" << sentence << "";
        QTest::newRow("blank name") << "   " << "" << sentence << "";
        // The name is trimmed before it goes into the greeting: " Asha " gives "Hi, Asha." with no
        // stray blanks.
        QTest::newRow("name with blanks") << " Asha " << ""
                                          << "Hi, Asha. Let's get you set up quickly." << "";
        QTest::newRow("blank hint") << "-" << "   " << sentence << "";
        // The hint is trimmed and put behind "And btw, " with its own full stop kept, so "  we
        // found your site. " becomes "And btw, we found your site."
        QTest::newRow("hint") << "Asha" << "  we found your site. "
                              << "Hi, Asha. Let's get you set up quickly." << "And btw, we found your site.";
    }
    void wording()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        QFETCH(QString, greeting);
        QFETCH(QString, aside);
        // The dash becomes an absent name, so the reply has no name key, while the row of blanks
        // really sends blanks. Both must lead to the greeting without a name.
        signInNamed(*m_env, name == QLatin1String("-") ? std::nullopt : std::optional<QString>(name));
        OnboardingProgressStripController strip(m_env->services());
        // The progress is given and start() is not called, so the wording is checked without any
        // read of the state.
        strip.setProgress(WalkerProgress{3, 9});
        strip.setHint(hint);
        QCOMPARE(strip.greeting(), greeting);
        QCOMPARE(strip.aside(), aside);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is declared in a .cpp file.
MORVANE_TEST(ProgressStripTest)
#include "progress_strip_tests.moc"
