// The brand kit client's removal and the cleared keys of a change, against the loopback server.

#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "repositories/brand_kit_repository.h"
#include "utils/json.h"

#include <QTest>

using loopback::Reply;

class BrandKitRepositoryTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void remove_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("removed");
        QTest::newRow("success") << 200 << QByteArray(R"({"success":true})") << true;
        QTest::newRow("status success") << 200 << QByteArray(R"({"status":"success"})") << true;
        QTest::newRow("status ok") << 200 << QByteArray(R"({"status":"ok"})") << true;
        QTest::newRow("no content") << 204 << QByteArray() << true;
        QTest::newRow("data only") << 200 << QByteArray(R"({"data":{"id":"k1"}})") << false;
        QTest::newRow("status error") << 200 << QByteArray(R"({"status":"error"})") << false;
        QTest::newRow("success false") << 200 << QByteArray(R"({"success":false})") << false;
        QTest::newRow("a text") << 200 << QByteArray("gone") << false;
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})") << false;
    }
    // A removal is true only when the server says the kit is gone; nothing throws, and every
    // other answer leaves one log line.
    void remove()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, removed);
        TestEnv env;
        env.services().http().init();
        env.server().route(QStringLiteral("DELETE"), QStringLiteral("/brand-kits/a/b"),
                           status == 204 ? Reply::empty(204) : body == "gone" ? Reply::text(200, body) : Reply::json(status, body));
        BrandKitRepository kits(env.services().http());
        if (!removed) QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^\\[BrandKitRepository\\] delete error: ")));
        QCOMPARE(await(kits.remove(QStringLiteral("a/b"))), removed);
        // The id is one path segment: the server saw "a%2Fb", which it decodes to the route's path.
        QCOMPARE(env.server().requests().last().target, QStringLiteral("/brand-kits/a%2Fb"));
    }

    // A cleared key goes out as null where the kit held a value; a create or a change without
    // clears sends only what has a value.
    void clearedKeys()
    {
        BrandKitFields fields;
        fields.name = QStringLiteral("Main");
        fields.fontFileIds = QStringList();
        fields.cleared = {QStringLiteral("logoFileId"), QStringLiteral("brandColors"), QStringLiteral("legalFooter")};
        QCOMPARE(QString::fromStdString(BrandKitRepository::fieldsBody(fields).dump()),
                 QStringLiteral(R"({"name":"Main","logoFileId":null,"fontFileIds":[],"brandColors":null,"legalFooter":null})"));
        BrandKitFields plain;
        plain.isDefault = true;
        QCOMPARE(QString::fromStdString(BrandKitRepository::fieldsBody(plain).dump()), QStringLiteral(R"({"isDefault":true})"));
    }
};
MORVANE_TEST(BrandKitRepositoryTests)

#include "brand_kit_repository_tests.moc"
