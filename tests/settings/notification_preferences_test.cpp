// The notification, voice and consent preferences against the loopback server: the reading
// rules of the records, the strict envelope, and the messages each failure gives.

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/settings/notifications/preference_repositories.h"
#include "net/dio_client.h"
#include "features/onboarding/entry/ai_consent_repository.h"
#include "services/auth_service.h"
#include "utils/json.h"
#include "view_models/team_context_view_model.h"

#include <QTest>

using loopback::Reply;

namespace {
// Shared by the reads and the changes, which differ only in the method.
const QString kPrefsPath = QStringLiteral("/user/notification-preferences");

// Runs the task to its end and gives the message of the failure E, which the caller names while T
// is deduced. Only E is caught: an exception of another type leaves the helper and fails the case.
// The closing text for a task that succeeds matches none of the expected messages.
template <class E, class T>
QString failureOf(QCoro::Task<T> task)
{
    try {
        // A QCoro task can be moved but not copied, hence the move into await.
        await(std::move(task));
    } catch (const E& e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}
} // namespace

class NotificationPreferencesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readRules_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("prefs"); // the document as written
        QTest::addColumn<int>("catalog");
        // An empty record reads as the full set of defaults, so a user without stored preferences
        // is not an error.
        QTest::newRow("nothing") << QByteArray("{}")
            << R"({"version":1,"categories":{},"quietHours":{"enabled":false,"startMinutes":1380,"endMinutes":420,"suppressedChannels":["push"]},"digest":{"emailEnabled":true,"morningHour":8,"middayHour":13,"eveningHour":19}})" << 0;
        // A container of the wrong kind is treated as if it were absent, giving the same defaults
        // as the row above.
        QTest::newRow("prefs a list, catalog a map") << QByteArray(R"({"prefs":[],"catalog":{}})")
            << R"({"version":1,"categories":{},"quietHours":{"enabled":false,"startMinutes":1380,"endMinutes":420,"suppressedChannels":["push"]},"digest":{"emailEnabled":true,"morningHour":8,"middayHour":13,"eveningHour":19}})" << 0;
        // Fractions are cut off, not rounded: 2.7 gives 2, 7.9 gives 7 and 90.5 gives 90. Category
        // "a" is text and is dropped, as are the channel 3 and the catalog entry "x", which leaves
        // two entries. Category "b" names only its email, so push and inApp come out as true.
        QTest::newRow("lenient parts") << QByteArray(R"({"prefs":{"version":2.7,"categories":{"a":"text","b":{"email":true,"minRelevanceScore":7.9}},"quietHours":{"startMinutes":90.5,"suppressedChannels":["push",3,"email"]}},"catalog":[{"key":"b"},"x",{"key":"c","userConfigurable":false}]})")
            << R"({"version":2,"categories":{"b":{"push":true,"email":true,"inApp":true,"minRelevanceScore":7}},"quietHours":{"enabled":false,"startMinutes":90,"endMinutes":420,"suppressedChannels":["push","email"]},"digest":{"emailEnabled":true,"morningHour":8,"middayHour":13,"eveningHour":19}})" << 2;
        // An empty channel list is kept as a choice. Only a missing one is replaced by the default
        // ["push"].
        QTest::newRow("categories a list, no channels silent") << QByteArray(R"({"prefs":{"categories":[1],"quietHours":{"suppressedChannels":[]}}})")
            << R"({"version":1,"categories":{},"quietHours":{"enabled":false,"startMinutes":1380,"endMinutes":420,"suppressedChannels":[]},"digest":{"emailEnabled":true,"morningHour":8,"middayHour":13,"eveningHour":19}})" << 0;
    }
    void readRules()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, prefs);
        QFETCH(int, catalog);
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("GET"), kPrefsPath, Reply::json(200, R"({"status":"success","data":)" + data + "}"));
        // The temporary repository lives until the end of this whole statement, and so until await
        // has finished with it.
        const NotificationPreferencesResponse got = await(NotificationPreferencesRepository(env.services().http()).fetch());
        // Compared as text, so the order of the keys and the form of the numbers count too, not
        // only the values.
        QCOMPARE(json::dumpQ(got.prefs.toJson()), prefs);
        QCOMPARE(got.catalog.size(), catalog);
        // Only the row with two entries gets here. Entry "b" names neither property, so it shows
        // the defaults: configurable, with the default channels. Entry "c" says false and keeps
        // it.
        if (catalog) {
            QVERIFY(got.catalog[0].userConfigurable);
            QCOMPARE(got.catalog[0].defaultChannels, CategoryPrefs{});
            QVERIFY(!got.catalog[1].userConfigurable);
        }
    }

    void failures_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        const QString shape = QString::fromLatin1(preference_messages::kShape);
        // The leniency has a limit: text in place of the quiet hours fails the whole load, with
        // the loading message and not the shape one.
        QTest::newRow("quiet hours as text") << "GET" << 200 << QByteArray(R"({"status":"ok","data":{"prefs":{"quietHours":"late"}}})")
                                             << QString::fromLatin1(preference_messages::kLoadNotifications);
        // The status is compared exactly, so "OK" is not "ok", even though the empty data would be
        // acceptable in a read.
        QTest::newRow("OK in capitals") << "GET" << 200 << QByteArray(R"({"status":"OK","data":{}})") << shape;
        QTest::newRow("a server error") << "GET" << 500 << QByteArray(R"({"message":"down"})") << QString::fromLatin1(preference_messages::kLoadNotifications);
        // Stricter than a read, where the same empty data gives the defaults: a change must be
        // answered with the stored preferences.
        QTest::newRow("a change without prefs") << "PUT" << 200 << QByteArray(R"({"status":"success","data":{}})") << shape;
        QTest::newRow("a refused change") << "PUT" << 503 << QByteArray(R"({"message":"busy"})") << QString::fromLatin1(preference_messages::kSaveChange);
    }
    void failures()
    {
        QFETCH(QString, method);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        TestEnv env;
        env.services().http().init();
        env.server().route(method, kPrefsPath, Reply::json(status, reply));
        NotificationPreferencesRepository repository(env.services().http());
        // The empty change is enough here, since the server's reply is fixed by the row and
        // decides the message.
        const QString got = method == QLatin1String("GET")
            ? failureOf<NotificationPreferencesException>(repository.fetch())
            : failureOf<NotificationPreferencesException>(repository.update(Json::object()));
        QCOMPARE(got, message);
    }

    void writtenForms()
    {
        CategoryPrefs noScore;
        // A score that was never set is left out of the written form, not written as null or zero.
        QCOMPARE(json::dumpQ(noScore.toJson()), QStringLiteral(R"({"push":true,"email":false,"inApp":true})"));
        // The arguments are push, email, inApp and score, and nullopt keeps the old value. The
        // first copy sets email and the score 6; the second changes only push, so both earlier
        // changes must still be there.
        QCOMPARE(noScore.copyWith(std::nullopt, true, std::nullopt, 6).copyWith(false, std::nullopt, std::nullopt).toJson(),
                 Json::parse(R"({"push":false,"email":true,"inApp":true,"minRelevanceScore":6})"));
    }

    void voice_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("outcome"); // "true", "false" or the failure's message
        // A missing value reads as off, while the same reply to a change is a shape failure
        // further down.
        QTest::newRow("read without the key") << "GET" << QByteArray(R"({"status":"ok","data":{"prefs":{}}})") << "false";
        QTest::newRow("read of text") << "GET" << QByteArray(R"({"status":"ok","data":{"prefs":{"transcriptDisclosure":"yes"}}})")
                                      << QString::fromLatin1(preference_messages::kLoadCalls);
        // The test sends false and the server answers true. The result is true, so it is the
        // server's value that counts, not the one sent.
        QTest::newRow("change answered true") << "PUT" << QByteArray(R"({"status":"success","data":{"prefs":{"transcriptDisclosure":true}}})") << "true";
        QTest::newRow("change without the value") << "PUT" << QByteArray(R"({"status":"success","data":{"prefs":{}}})")
                                                  << QString::fromLatin1(preference_messages::kShape);
        QTest::newRow("change of text") << "PUT" << QByteArray(R"({"status":"success","data":{"prefs":{"transcriptDisclosure":"no"}}})")
                                        << QString::fromLatin1(preference_messages::kShape);
    }
    void voice()
    {
        QFETCH(QString, method);
        QFETCH(QByteArray, reply);
        QFETCH(QString, outcome);
        TestEnv env;
        env.services().http().init();
        env.server().route(method, QStringLiteral("/user/voice-preferences"), Reply::json(200, reply));
        VoicePreferencesRepository repository(env.services().http());
        QString got;
        try {
            const bool value = method == QLatin1String("GET") ? await(repository.fetch()) : await(repository.update(false));
            got = value ? QStringLiteral("true") : QStringLiteral("false");
        } catch (const VoicePreferencesException& e) {
            got = e.message();
        }
        QCOMPARE(got, outcome);
        // The change goes out as a bare object, without the "prefs" wrapper that the reply has.
        if (method == QLatin1String("PUT"))
            QCOMPARE(env.server().requestsTo(method, QStringLiteral("/user/voice-preferences"))[0].body, QByteArray(R"({"transcriptDisclosure":false})"));
    }

    // The grant reads the consent state strictly and is always the signed-in user's own.
    void consent()
    {
        TestEnv env;
        env.services().http().init();
        env.services().auth().attachToClient(env.services().toasts(), env.services().rootValues());
        // The text "true" is not the boolean, so consent counts as not given and is still
        // required. No failure is raised for it.
        env.server().route(QStringLiteral("PUT"), QStringLiteral("/user/ai-consent"), Reply::json(200, R"({"status":"ok","data":{"granted":"true"}})"));
        const AiConsentStatus status = await(AiConsentRepository::grant(env.services().http()));
        QVERIFY(!status.granted);
        QVERIFY(status.requiresConsent);
        // A list in place of the data is a shape failure even though the status says success.
        env.server().route(QStringLiteral("PUT"), QStringLiteral("/user/ai-consent"), Reply::json(200, R"({"status":"success","data":[]})"));
        QCOMPARE(failureOf<AiConsentException>(AiConsentRepository::grant(env.services().http())), QString::fromLatin1(AiConsentRepository::kShapeMessage));
        env.server().route(QStringLiteral("PUT"), QStringLiteral("/user/ai-consent"), Reply::json(500, R"({})"));
        QCOMPARE(failureOf<AiConsentException>(AiConsentRepository::grant(env.services().http())), QString::fromLatin1(AiConsentRepository::kGrantMessage));
        // Covers the requests of all three attempts, the failed ones included: none may name
        // another user in the header, and the body is the same each time.
        for (const loopback::Request& r : env.server().requestsTo(QStringLiteral("PUT"), QStringLiteral("/user/ai-consent"))) {
            QVERIFY(!r.hasHeader(QStringLiteral("X-Morvane-Effected-Id")));
            QCOMPARE(r.body, QByteArray(R"({"granted":true})"));
        }
    }
};

MORVANE_TEST(NotificationPreferencesTest)
#include "notification_preferences_test.moc"
