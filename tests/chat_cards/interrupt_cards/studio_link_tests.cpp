// The "Open studio" link of a resolved story project: what it fetches and where it goes.

#include "card_fixture.h"

#include "support/feature_rig.h"
#include "support/test_main.h"

#include "features/chat_cards/chat_cards_feature.h"
#include "features/chat_cards/interrupts/resolved_interrupt.h"

#include <QTest>

// Each row opens a project through the link of a resolved bar, against a loopback server that
// holds its replies. Holding them makes the state between the click and the navigation visible,
// and the request count shows whether a fetch was made at all.
class StudioLinkTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensTheManuscriptOrTheProjects_data()
    {
        QTest::addColumn<QString>("projectId");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("fetched"); // the project's path as sent; empty: nothing is fetched
        QTest::addColumn<QString>("location");
        // Both ids contain a slash, and the first a space too. They must be percent-encoded to
        // stay one path segment: "p 1/x" is sent as p%201%2Fx, and "up/7" appears in the location
        // as up%2F7.
        QTest::newRow("with a manuscript")
            << "p 1/x" << 200 << QByteArray(R"({"data":{"id":"p 1/x","name":"Saga","hasManuscript":true,"manuscriptFileUploadId":"up/7"}})")
            << "/projects/p%201%2Fx" << "/documents/manuscript/up%2F7/editor";
        QTest::newRow("no manuscript") << "p1" << 200 << QByteArray(R"({"data":{"id":"p1","name":"Saga","hasManuscript":false}})")
                                       << "/projects/p1" << "/projects";
        // The flag alone is not enough to reach the editor; without an upload id the link goes to
        // the project list, as it does after a failed fetch.
        QTest::newRow("manuscript without its file")
            << "p1" << 200 << QByteArray(R"({"data":{"id":"p1","name":"Saga","hasManuscript":true}})") << "/projects/p1" << "/projects";
        QTest::newRow("fetch fails") << "p1" << 500 << QByteArray(R"({"error":"boom"})") << "/projects/p1" << "/projects";
        // An id of spaces counts as none: no request is made, and the project list opens directly.
        QTest::newRow("no project id") << "  " << 200 << QByteArray() << "" << "/projects";
    }
    void opensTheManuscriptOrTheProjects()
    {
        QFETCH(QString, projectId);
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, fetched);
        QFETCH(QString, location);
        FeatureRig<ChatCardsFeature> rig;
        QCoro::waitFor(rig.env().credentials().write(QStringLiteral("access_token"), QStringLiteral("tok-1")));
        // The expiry is one hour (3600000 ms) ahead on the rig's own clock, so the token is
        // current when the project is fetched.
        QCoro::waitFor(rig.env().credentials().write(QStringLiteral("token_expires_at"),
                                                     QString::number(rig.clock().nowMs() + 3600000)));
        // The route is registered under the decoded path, while the last check compares the target
        // exactly as it was sent, still encoded.
        if (!fetched.isEmpty()) rig.server().route("GET", QUrl::fromPercentEncoding(fetched.toUtf8()), loopback::Reply::json(status, reply));
        // Must come before the open. An immediate reply could finish the fetch before opening()
        // and openingId() are looked at.
        rig.server().setHeld(true);
        QObject cards;
        auto* bar = madeCardState<ResolvedInterruptModel>(rig.core(), ChatRowKind::ResolvedBar, &cards);
        QVERIFY(bar);
        StudioOpenLink* link = bar->studio();
        QVERIFY(link);

        link->open(projectId);
        if (!fetched.isEmpty()) {
            QVERIFY(link->opening());
            QCOMPARE(link->openingId(), projectId);
            link->open(projectId); // one open at a time
            QTRY_COMPARE(rig.server().heldCount(), 1);
            rig.server().setHeld(false);
            rig.server().releaseHeld();
            QTRY_VERIFY(!link->opening());
        }
        QVERIFY(!link->opening());
        QCOMPARE(link->openingId(), QString());
        // Waits until a page exists before the next line dereferences it.
        QTRY_VERIFY(rig.router().currentPage());
        QTRY_COMPARE(rig.router().currentPage()->location, location);
        // One request, although open was called twice: the second call, made while the first was
        // pending, sent nothing.
        QCOMPARE(rig.server().requests().size(), fetched.isEmpty() ? 0 : 1);
        if (!fetched.isEmpty()) QCOMPARE(rig.server().requests().first().target, fetched);
    }
};
MORVANE_TEST(StudioLinkTest)

#include "studio_link_tests.moc"
