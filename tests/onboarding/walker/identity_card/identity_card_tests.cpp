// The identity card's controller: the hint's rows, where the hint comes from, and the two ways
// out (confirm, or a context sent to the research context).

#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "utils/json.h"
#include "features/onboarding/walker/identity_verify_card.h"

#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

namespace {
// Wraps the fields in the data envelope, the same shape the scripted server replies use, so a
// host's hint and a fetched one go through the same reader. The text must be valid JSON, because
// the parse result is dereferenced unchecked.
IdentityHint hintOf(const char* data)
{
    return IdentityHint::fromJson(*json::parse(QByteArray(R"({"data":)") + data + "}"));
}

// The card is declared after the environment and is therefore destroyed before it, which matters
// because it is built on the environment's services.
struct CardRig {
    TestEnv env;
    std::unique_ptr<IdentityVerifyCardController> card;
    CardRig()
    {
        // The HTTP client is set up before the card exists, so the card can send its first request
        // as soon as it is opened.
        env.services().http().init();
        card = std::make_unique<IdentityVerifyCardController>(env.services());
    }
    int sent(const char* method, const char* path)
    {
        return env.server().count(QString::fromLatin1(method), QString::fromLatin1(path));
    }
};
} // namespace

// Each test, and each row of a test, builds its own CardRig, so request counts start at zero. The
// rows are tested on the free function first, then the card is driven by a fetched hint, a host's
// hint and the context field.
class IdentityCardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QByteArray>("hint");
        QTest::addColumn<QString>("rows");
        QTest::newRow("only a role") << QByteArray(R"({"roleLabel":"Founder"})") << "Role=Founder";
        // A handle gets an @ only when it has none: "@asha" stays and "asha" becomes "@asha", so
        // none ends up with two.
        QTest::newRow("handles") << QByteArray(R"({"handles":[{"platform":"x","handle":"@asha"},{"platform":"instagram","handle":"asha"}]})")
                                 << "X=@asha|Instagram=@asha";
        // The platform is matched whatever its case, so YOUTUBE reads YouTube. For mastodon_social
        // the underscore becomes a blank and each word gets a capital.
        QTest::newRow("platform names, not keys")
            << QByteArray(R"({"handles":[{"platform":"linkedin","handle":"@demo-user"},{"platform":"YOUTUBE","handle":"d"},{"platform":"mastodon_social","handle":"m"}]})")
            << "LinkedIn=@demo-user|YouTube=@d|Mastodon Social=@m";
        QTest::newRow("scheme and slash") << QByteArray(R"({"website":"https:\/\/asha.in\/"})") << "Website=asha.in";
        // Only one closing slash is cut: a.in// is shown as a.in/.
        QTest::newRow("one slash only") << QByteArray(R"({"website":"https:\/\/a.in\/\/"})") << "Website=a.in/";
        // The http scheme goes as well, and the path stays because it does not end in a slash.
        QTest::newRow("http, no slash") << QByteArray(R"({"website":"http:\/\/a.in\/shop"})") << "Website=a.in/shop";
        // The keys are deliberately out of order here; the rows come as name, handles, website,
        // role whatever the order in the JSON.
        QTest::newRow("all, in order")
            << QByteArray(R"({"roleLabel":"Chef","website":"a.in","handles":[{"platform":"x","handle":"a"}],"name":"Asha"})")
            << "Name=Asha|X=@a|Website=a.in|Role=Chef";
    }
    void rows()
    {
        QFETCH(QByteArray, hint);
        QFETCH(QString, rows);
        QStringList shown;
        // Works on the hint alone, so these rows need no server and no card.
        for (const identity_card::HintRow& row : identity_card::rowsOf(hintOf(hint.constData())))
            shown << row.label + QLatin1Char('=') + row.value;
        QCOMPARE(shown.join(QLatin1Char('|')), rows);
    }

    // Without a host's hint the card reads one and shows only what it found.
    void fetched_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a hint") << 200 << QByteArray(R"({"data":{"name":"Asha"}})") << true;
        // A successful reply without a single usable row hides the card just as a failed one does.
        QTest::newRow("an empty hint") << 200 << QByteArray(R"({"data":{"handles":[]}})") << false;
        QTest::newRow("not found") << 404 << QByteArray(R"({"message":"none"})") << false;
        QTest::newRow("server failing") << 500 << QByteArray("{}") << false;
    }
    void fetched()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(bool, shown);
        CardRig rig;
        // Scripted before open(), which starts the read.
        rig.env.server().route("GET", "/onboarding/identity-hint", Reply::json(status, reply));
        rig.card->open();
        // Must hold right after open(), before the event loop turns: the card is already loading
        // and stays hidden until it knows it has something to show.
        QVERIFY(rig.card->loading());
        QVERIFY(!rig.card->shown());
        QTRY_VERIFY(!rig.card->loading());
        QCOMPARE(rig.card->shown(), shown);
        // One read is made whatever the answer was, so neither the 404 nor the 500 has led to a
        // second one by the time loading ends.
        QCOMPARE(rig.sent("GET", "/onboarding/identity-hint"), 1);
    }

    // A host's hint is shown as given; swapping it for none hides the card, and nothing is read.
    void hostHint()
    {
        CardRig rig;
        // Given before open(), which then has its hint and does not start loading.
        rig.card->setHint(hintOf(R"({"name":"Asha"})"));
        rig.card->open();
        QVERIFY(rig.card->shown());
        QCOMPARE(rig.card->rows().size(), 1);
        rig.card->setHint(hintOf(R"({"roleLabel":"Chef"})"));
        // value(0) gives an empty variant when there are no rows, so a missing row shows as a
        // failed comparison and not as a read past the end.
        QCOMPARE(rig.card->rows().value(0).toMap().value("label").toString(), QStringLiteral("Role"));
        // Taking the hint away hides the card; it does not fall back to reading one, which the
        // count of 0 below confirms.
        rig.card->setHint(std::nullopt);
        QVERIFY(!rig.card->shown());
        // Leaves time for an unwanted read to reach the server before the count is taken.
        QVERIFY(settle());
        QCOMPARE(rig.sent("GET", "/onboarding/identity-hint"), 0);
    }

    // "Yes, that's me": the card hides and tells its host once, whoever listens.
    void confirm()
    {
        CardRig rig;
        rig.card->setHint(hintOf(R"({"name":"Asha"})"));
        QSignalSpy confirmed(rig.card.get(), &IdentityVerifyCardController::confirmed);
        rig.card->confirm();
        // The second call finds the card already confirmed and must not send the signal again.
        rig.card->confirm();
        QVERIFY(!rig.card->shown());
        QCOMPARE(confirmed.count(), 1);
    }

    // The context field: blank text sends nothing, "Cancel" keeps the text, a saved context
    // confirms, a refused one keeps the field open with the message and "Yes, that's me".
    void context_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("done");
        QTest::newRow("saved") << 200 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void context()
    {
        QFETCH(int, status);
        QFETCH(bool, done);
        CardRig rig;
        rig.env.server().route("PATCH", "/onboarding/research-context/identity", Reply::json(status, "{}"));
        rig.card->setHint(hintOf(R"({"name":"Asha"})"));
        QSignalSpy confirmed(rig.card.get(), &IdentityVerifyCardController::confirmed);
        rig.card->addContext();
        QVERIFY(rig.card->editing());
        // While the field is open and nothing has gone wrong, the plain confirm is withdrawn, so
        // one way out is offered at a time.
        QVERIFY(!rig.card->confirmOffered());
        rig.card->setContextText(QStringLiteral("   "));
        // Blank text is refused without any sign of sending: the card is not submitting and the
        // field stays open.
        rig.card->submitContext();
        QVERIFY(!rig.card->submitting());
        QVERIFY(rig.card->editing());

        rig.card->setContextText(QStringLiteral("  I run a bakery in Pune. "));
        rig.card->cancelContext();
        QVERIFY(!rig.card->editing());
        rig.card->addContext();
        // The text comes back exactly as typed, outer blanks included; trimming happens only in
        // what is sent.
        QCOMPARE(rig.card->contextText(), QStringLiteral("  I run a bakery in Pune. "));

        rig.card->submitContext();
        // Set as soon as the call returns, before any reply can arrive.
        QVERIFY(rig.card->submitting());
        QTRY_VERIFY(!rig.card->submitting());
        const auto sent = rig.env.server().requestsTo(QStringLiteral("PATCH"), QStringLiteral("/onboarding/research-context/identity"));
        // One request in all, which also proves that the blank attempt earlier sent nothing.
        QCOMPARE(sent.size(), 1);
        // Compared byte for byte: the outer blanks are gone and the body holds the context alone.
        QCOMPARE(sent.first().body, QByteArray(R"({"context":"I run a bakery in Pune."})"));
        QCOMPARE(confirmed.count(), done ? 1 : 0);
        // open() is not called in this test; the host's hint alone shows the card, and only a
        // saved context hides it.
        QCOMPARE(rig.card->shown(), !done);
        if (!done) {
            QVERIFY(rig.card->editing());
            QCOMPARE(rig.card->contextError(), QStringLiteral("I couldn't save that. Please try again."));
            // After a failure the plain confirm is offered again although the field is still open,
            // so a failing server cannot keep the user on the card.
            QVERIFY(rig.card->confirmOffered());
            rig.card->confirm();
            // The refused save had sent no signal, so this confirm is the first and the count goes
            // from 0 to 1.
            QCOMPARE(confirmed.count(), 1);
        }
    }
};

MORVANE_TEST(IdentityCardTest)

#include "identity_card_tests.moc"
