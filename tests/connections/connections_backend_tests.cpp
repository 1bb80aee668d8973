// The local backend's outside accounts, as a user connecting LinkedIn by hand meets them: the
// connect page asks for pages to be picked, the pages are listed and attached, and the lists
// follow every connect and disconnect.

#include "support/feature_rig.h"
#include "support/test_main.h"

#include "local_backend.h"
#include "features/connections/connections_feature.h"
#include "services/connections/oauth_connection_service.h"
#include "utils/json.h"

#include <QTest>
#include <QUrlQuery>

namespace {

loopback::Request connectionsCall(const QString& method, const QString& target)
{
    loopback::Request r;
    r.method = method;
    r.target = target;
    const QUrl url(QStringLiteral("http://local") + target);
    r.path = url.path(QUrl::FullyEncoded);
    r.query = QUrlQuery(url);
    return r;
}

} // namespace

class ConnectionsBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectPage_data()
    {
        QTest::addColumn<QString>("provider");
        QTest::addColumn<bool>("pending");
        QTest::newRow("linkedin") << "linkedin" << true;
        QTest::newRow("linkedin community") << "linkedinCommunity" << true;
        QTest::newRow("facebook") << "facebook" << true;
        QTest::newRow("twitter") << "twitter" << false;
    }
    void connectPage()
    {
        QFETCH(QString, provider);
        QFETCH(bool, pending);
        LocalBackend backend;
        const auto reply = backend.answerHere("auth", connectionsCall("GET", "/oauth/local-connect?provider=" + provider + "&brand=ostrel"));
        QVERIFY(reply);
        QCOMPARE(reply->status, 302);
        QString location;
        for (const auto& [name, value] : reply->headers)
            if (name == "Location") location = QString::fromUtf8(value);
        QVERIFY2(location.startsWith(QLatin1String("ostrel-auth://oauth/callback?")), qPrintable(location));
        const auto result = OAuthConnectionService::resultOf(QUrl(location), provider);
        QCOMPARE(result.value("status"), QStringLiteral("success"));
        QCOMPARE(result.value("provider"), provider);
        QCOMPARE(result.value("pendingSelection") == QLatin1String("true"), pending);
    }

    // Through the client: the three pages, a 404 for an account that is not connected, attaching,
    // and the lists after a disconnect.
    void pagesAndLists()
    {
        FeatureRig<ConnectionsFeature> rig;
        LocalBackend backend;
        rig.server().setFallback([&backend](const loopback::Request& r) { return backend.answerHere(QStringLiteral("auth"), r); });
        const auto pages = await(OAuthConnectionService::fetchAvailableAssets(QStringLiteral("linkedin")));
        QStringList listed;
        for (const OAuthAvailableAsset& a : pages.assets) listed << a.id + ':' + a.name + (a.attached ? "+" : "-");
        QCOMPARE(listed, (QStringList{"linkedin-page-1:Acme Studio+", "linkedin-page-2:Untitled page-", "31415:Acme Careers-"}));

        std::optional<int> status;
        try {
            await(OAuthConnectionService::fetchAvailableAssets(QStringLiteral("facebook")));
        } catch (const HttpFailure& failure) {
            status = failure.statusCode();
        }
        QCOMPARE(status, std::optional<int>(404));

        const auto one = await(OAuthConnectionService::attachAssets(QStringLiteral("linkedin"), {"31415"}));
        QCOMPARE(one.attached, 1);
        QCOMPARE(one.attachedWithoutToken, 0);
        const auto again = await(OAuthConnectionService::fetchAvailableAssets(QStringLiteral("linkedin")));
        QVERIFY(again.assets.at(2).attached);

        QVERIFY(await(OAuthConnectionService::disconnectProvider(QStringLiteral("linkedin"))));
        // The list reads need a signed-in request; the backend answers 401 without one.
        loopback::Request list = connectionsCall("GET", "/oauth/connections");
        list.headers << qMakePair(QByteArray("Authorization"), QByteArray("Bearer t"));
        const auto reply = backend.answerHere("auth", list);
        QVERIFY(reply);
        const QList<OAuthConnection> connections = OAuthConnectionService::connectionsOf(json::parse(reply->body).value()["data"]);
        QStringList connected;
        for (const OAuthConnection& c : connections)
            if (c.connected) connected << c.provider;
        QCOMPARE(connected, QStringList{"twitter"});
    }
};
MORVANE_TEST(ConnectionsBackendTest)

#include "connections_backend_tests.moc"
