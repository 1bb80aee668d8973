// The question card's controller against the loopback server: the loop of question, answer and
// next question, what each way of answering sends, the done view's rows, the connection card and
// every failure the user is told about.

#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "features/onboarding/step_list/onboarding_qa_card_controller.h"

#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using loopback::Reply;
using Card = OnboardingQACardController;

// Runs the card controller against a fresh environment for each test. A test queues the questions
// the server will give, acts on the card as the user would, waits for the view or question to
// change, and then compares the bodies that the server received.
class QACardTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    // Declared after m_env so that it is destroyed first: the card is built from the environment's
    // services.
    std::unique_ptr<Card> m_card;
    // Records each address passed to the opener, also when the opener then reports failure.
    QList<QUrl> m_opened;
    // What the fake opener returns. It is read at the moment of opening, so a test may change it
    // after init.
    bool m_browserWorks = true;

    loopback::Server& server() { return m_env->server(); }
    // Queues a reply for one fetch. Replies are used up in the order queued, so a test can lay out
    // a whole conversation before it starts the card.
    void next(const QByteArray& body) { server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/qa/next"), Reply::json(200, body)); }
    // The raw request bodies in the order they arrived. Comparing them as text fixes the key order
    // and the value types as well as the content.
    QStringList answers() const
    {
        QStringList out;
        for (const auto& r : m_env->server().requestsTo(QStringLiteral("POST"), QStringLiteral("/onboarding/qa/answer")))
            out << QString::fromUtf8(r.body);
        return out;
    }
    // Starts a card on the first queued question and waits for it.
    Card& start(Card::View expected = Card::View::Question)
    {
        m_card = std::make_unique<Card>(m_env->services().http(), m_env->services().urls());
        // Both ids are set before the first fetch, because they go into every answer body and into
        // the text form's id.
        m_card->setStepId(QStringLiteral("research"));
        m_card->setSubstepId(QStringLiteral("personal_background"));
        m_card->fetchNext();
        // The macro leaves its function with a bare return, which would not compile in a function
        // that returns a reference. Inside the lambda, a failure is recorded and the card is
        // returned even so.
        [&] { QTRY_COMPARE(m_card->view(), expected); }();
        return *m_card;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        // One test object serves all the tests, so what an earlier one left in these members must
        // be cleared here.
        m_opened.clear();
        m_browserWorks = true;
        m_env->openUrlsWith([this](const QUrl& url) {
            m_opened << url;
            return m_browserWorks;
        });
        // A standing reply, unlike the queued questions: every answer succeeds unless a test
        // replaces the route, as failures does.
        server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/qa/answer"), Reply::json(200, R"({"qaHistoryLength":1})"));
    }
    void cleanup()
    {
        // The card goes before the environment whose services it was given.
        m_card.reset();
        m_env.reset();
    }

    void humanise_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("label");
        QTest::newRow("camel") << "businessName" << "Business name";
        QTest::newRow("empty") << "" << "";
        // Each capital starts a new word and is lowered, so an acronym falls apart into letters.
        // Underscores are not treated as word breaks.
        QTest::newRow("leading capital") << "URL" << "U r l";
        QTest::newRow("snake stays") << "team_size" << "Team_size";
    }
    void humanise()
    {
        QFETCH(QString, key);
        QFETCH(QString, label);
        QCOMPARE(qa_card::humaniseKey(key), label);
    }

    void doneRows()
    {
        const Json data = json::parse(QByteArray(R"({"businessName":"Demo Bakery","team":{"size":4},"mixed":["a",{"b":1}],
            "channels":["Instagram",3],"founded":2019,"local":true,"city":"Pune"})")).value();
        const auto rows = qa_card::doneRows(data);
        QStringList shown;
        for (const auto& [label, value] : rows) shown << label + QLatin1Char('=') + value;
        // Objects are left out, and so is a list that contains one, which removes "team" and
        // "mixed". Five of the seven entries remain, and the limit of four rows drops "city". The
        // others keep the order of the reply.
        QCOMPARE(shown, QStringList({"Business name=Demo Bakery", "Channels=Instagram, 3", "Founded=2019", "Local=true"}));
    }

    void doneWithNothing()
    {
        // This reply is wrapped in "data" while other tests send it bare; the card reads both. A
        // missing summary or missing extracted data gives empty values, not an error.
        next(R"({"data":{"done":true}})");
        Card& card = start(Card::View::Done);
        QCOMPARE(card.summary(), QString());
        QVERIFY(card.doneRows().isEmpty());
        QVERIFY(card.response()->done);
    }

    void doneSignalled()
    {
        next(R"({"done":true,"summary":"You bake.","extractedData":{"a":"1","b":"2","c":"3","d":"4","e":"5"}})");
        m_card = std::make_unique<Card>(m_env->services().http(), m_env->services().urls());
        // The spy has to be attached before the fetch, so this test builds its card itself instead
        // of calling start.
        QSignalSpy done(m_card.get(), &Card::done);
        m_card->fetchNext();
        QTRY_COMPARE(done.size(), 1);
        QCOMPARE(m_card->doneRows().size(), 4);
        QCOMPARE(m_card->doneRows().last().toMap().value(QStringLiteral("label")).toString(), QStringLiteral("D"));
    }

    // How each question is answered.
    void answerForms_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("freeText");
        QTest::addColumn<bool>("footer");
        // The enum values travel through the table as plain ints, so its type needs no
        // registration as a column type.
        const int text = int(Card::Answer::Text), chips = int(Card::Answer::Chips), connect = int(Card::Answer::Connect);
        QTest::newRow("file-upload") << QByteArray(R"({"question":"Q","answerType":"file-upload"})") << text << false << false;
        QTest::newRow("unknown word") << QByteArray(R"({"question":"Q","answerType":"slider"})") << text << false << false;
        QTest::newRow("oauth without connection") << QByteArray(R"({"question":"Q","answerType":"oauth"})") << text << false << false;
        // With nothing to choose from, the card falls back to text but keeps the free text and the
        // footer, unlike a question that never was a selection.
        QTest::newRow("single without options")
            << QByteArray(R"({"question":"Q","answerType":"single-select","options":[]})") << text << true << true;
        QTest::newRow("no free text")
            << QByteArray(R"({"question":"Q","answerType":"multi-select","options":["a"],"allowFreeText":false})") << chips << false << true;
        // A missing allowFreeText means yes; only an explicit false hides the free text.
        QTest::newRow("free text when missing")
            << QByteArray(R"({"question":"Q","answerType":"single-select","options":["a"]})") << chips << true << true;
        QTest::newRow("oauth") << QByteArray(R"({"question":"Q","answerType":"oauth","requiredConnection":"x"})") << connect << false << false;
    }
    void answerForms()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, answer);
        QFETCH(bool, freeText);
        QFETCH(bool, footer);
        next(reply);
        Card& card = start();
        QCOMPARE(int(card.answer()), answer);
        QCOMPARE(card.freeTextShown(), freeText);
        QCOMPARE(card.footerShown(), footer);
        // Whatever the form, a new question cannot be continued before something has been picked.
        QVERIFY(!card.canContinue());
        QCOMPARE(card.textFormId(), QStringLiteral("qa-text-research-personal_background"));
    }

    // Every way of answering sends its exact body, and the next question follows each.
    void answersSent()
    {
        next(R"({"question":"Team?","answerType":"single-select","options":["Just me","2-10"]})");
        next(R"({"question":"Channels?","answerType":"multi-select","options":["Instagram","Google","Events"]})");
        next(R"({"question":"Anything else?","answerType":"single-select","options":["No"]})");
        next(R"({"question":"In words?","answerType":"text"})");
        next(R"({"question":"Connect","answerType":"oauth","requiredConnection":"LinkedIn"})");
        next(R"({"done":true})");
        Card& card = start();
        // The last new tap decides: chip 1, then chip 0. Tapping chip 0 again does not clear it,
        // so "Just me" is sent.
        card.tapChip(1);
        card.tapChip(0); // a single pick moves
        card.tapChip(0); // and stays when tapped again
        QVERIFY(card.canContinue());
        card.continueWithPicks();
        QTRY_COMPARE(card.question(), QStringLiteral("Channels?"));
        QVERIFY(!card.canContinue());
        // Multiple picks are sent in the order tapped, not the order shown: Google before
        // Instagram. The second tap on Events takes it out again.
        card.tapChip(1);
        card.tapChip(0);
        card.tapChip(2);
        card.tapChip(2); // out again
        QCOMPARE(card.chips().at(2).toMap().value(QStringLiteral("selected")).toBool(), false);
        card.continueWithPicks();
        QTRY_COMPARE(card.question(), QStringLiteral("Anything else?"));
        QVERIFY(card.chips().at(0).toMap().value(QStringLiteral("selected")) == false); // fresh picks
        card.openTellMe();
        QVERIFY(card.tellMeOpen());
        card.setTellMeText(QStringLiteral("   "));
        QVERIFY(!card.canSend());
        card.setTellMeText(QStringLiteral("  We also cater.  "));
        // The text is trimmed before sending. This way of answering uses the mode "tell-me" and
        // repeats the text as rawContent, which a plain text answer does not.
        card.sendTellMe();
        QTRY_COMPARE(card.question(), QStringLiteral("In words?"));
        QVERIFY(!card.tellMeOpen());
        QCOMPARE(card.tellMeText(), QString());
        card.submitText(QStringLiteral("  A bakery. "));
        QTRY_COMPARE(card.answer(), Card::Answer::Connect);
        QVERIFY(card.providerKnown());
        QCOMPARE(card.providerName(), QStringLiteral("LinkedIn"));
        card.confirmConnected(); // nothing before the browser was opened
        QCOMPARE(answers().size(), 4);
        card.openConnect();
        QVERIFY(card.browserOpened());
        QCOMPARE(m_opened.size(), 1);
        // The path uses the provider in lower case, although the answer body keeps "LinkedIn" as
        // the question spelled it.
        QCOMPARE(m_opened.first().path(), QStringLiteral("/auth/linkedin/connect"));
        card.confirmConnected();
        QTRY_COMPARE(card.view(), Card::View::Done);
        QCOMPARE(answers(),
                 QStringList({R"({"stepId":"research","substepId":"personal_background","answer":"Just me","mode":"answer"})",
                              R"({"stepId":"research","substepId":"personal_background","answer":["Google","Instagram"],"mode":"answer"})",
                              R"({"stepId":"research","substepId":"personal_background","answer":"We also cater.","mode":"tell-me","rawContent":"We also cater."})",
                              R"({"stepId":"research","substepId":"personal_background","answer":"A bakery.","mode":"answer"})",
                              R"({"stepId":"research","substepId":"personal_background","answer":{"provider":"LinkedIn","connected":true},"mode":"answer","rawContent":"Connected LinkedIn"})"}));
    }

    // While an answer goes out, no control sends or changes anything.
    void busyWhileSending()
    {
        next(R"({"question":"Q","answerType":"multi-select","options":["a","b"]})");
        Card& card = start();
        card.tapChip(0);
        card.openTellMe();
        card.setTellMeText(QStringLiteral("more"));
        // Held only after the first question has arrived, so that the answer is the request left
        // waiting.
        server().setHeld(true);
        card.continueWithPicks();
        QVERIFY(card.submitting());
        // Two requests in total: the fetch of the question and the answer now on hold.
        QVERIFY(server().waitForRequests(2));
        card.continueWithPicks();
        card.sendTellMe();
        card.tapChip(1);
        card.setTellMeText(QStringLiteral("changed"));
        card.submitText(QStringLiteral("text"));
        QVERIFY(settle());
        // The calls above were given time to take effect, and still just the first answer is
        // waiting.
        QCOMPARE(server().heldCount(), 1);
        QCOMPARE(card.chips().at(1).toMap().value(QStringLiteral("selected")).toBool(), false);
        QCOMPARE(card.tellMeText(), QStringLiteral("more"));
        QVERIFY(!card.canContinue());
        QVERIFY(!card.canSend());
        // Queued before the release, because the card fetches the next question as soon as the
        // answer's reply arrives. Holding is switched off first for the same reason: that fetch
        // must go through.
        next(R"({"done":true})");
        server().setHeld(false);
        server().releaseHeld();
        QTRY_COMPARE(card.view(), Card::View::Done);
        QCOMPARE(answers().size(), 1);
    }

    void connectionCard_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("browser");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("opened");
        QTest::newRow("unknown provider") << "myspace" << true << false << "" << false;
        // A refused browser shows an error and leaves the card unopened, whereas an unknown
        // provider gives no error text at all.
        QTest::newRow("browser refused") << "meta" << false << true << Card::kBrowserFailed << false;
        QTest::newRow("x opens twitter") << "X" << true << true << "" << true;
    }
    void connectionCard()
    {
        QFETCH(QString, word);
        QFETCH(bool, browser);
        QFETCH(bool, known);
        QFETCH(QString, error);
        QFETCH(bool, opened);
        m_browserWorks = browser;
        next(QByteArray(R"({"question":"Q","answerType":"oauth","requiredConnection":")") + word.toUtf8() + "\"}");
        Card& card = start();
        QCOMPARE(card.answer(), Card::Answer::Connect);
        QCOMPARE(card.providerKnown(), known);
        // The word is kept as the server sent it, "X" included, even where the address uses
        // another name.
        QCOMPARE(card.providerWord(), word);
        card.openConnect();
        QCOMPARE(card.connectError(), error);
        QCOMPARE(card.browserOpened(), opened);
        if (opened) {
            // The fixed path is right for this branch because "X" is the one row that expects the
            // browser to open.
            QCOMPARE(m_opened.last().path(), QStringLiteral("/auth/twitter/connect"));
            QVERIFY(card.connectLine().startsWith(QStringLiteral("Authorize in your browser")));
        }
    }

    void connectAddress()
    {
        // A base address that is no URL, or is not a web address such as a file URL, yields no
        // value instead of a broken link.
        QVERIFY(!qa_card::connectAddress(QStringLiteral("not a url"), QStringLiteral("/auth/x")));
        QVERIFY(!qa_card::connectAddress(QStringLiteral("file:///etc"), QStringLiteral("/auth/x")));
        QCOMPARE(qa_card::connectAddress(QStringLiteral("https://auth.test"), QStringLiteral("/auth/x"))->toString(),
                 QStringLiteral("https://auth.test/auth/x"));
    }

    void failures()
    {
        server().enqueue(QStringLiteral("GET"), QStringLiteral("/onboarding/qa/next"), Reply::json(500, R"({"message":"down"})"));
        Card& card = start(Card::View::Error);
        QCOMPARE(card.errorText(), QString::fromLatin1(Card::kFetchFailed));
        next(R"({"question":"Q","answerType":"text"})");
        // Fetching again is the way out of the error view; the card needs no reset.
        card.fetchNext();
        QTRY_COMPARE(card.view(), Card::View::Question);
        // Replaces the standing success reply from init for the rest of this test.
        server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/qa/answer"), Reply::json(500, "{}"));
        card.submitText(QStringLiteral("x"));
        QTRY_COMPARE(card.view(), Card::View::Error);
        QCOMPARE(card.errorText(), QString::fromLatin1(Card::kSubmitFailed));
        // The flag must be cleared on failure too, or the card would refuse further answers.
        QVERIFY(!card.submitting());
        // A reply that cannot be read is a failed fetch too.
        next(R"({"question":["not text"]})");
        card.fetchNext();
        QTRY_COMPARE(card.view(), Card::View::Error);
        QCOMPARE(card.errorText(), QString::fromLatin1(Card::kFetchFailed));
    }

    // A reply that comes after the card has gone is dropped.
    void lateReplyAfterTheCardWent()
    {
        next(R"({"question":"Q"})");
        server().setHeld(true);
        m_card = std::make_unique<Card>(m_env->services().http(), m_env->services().urls());
        m_card->fetchNext();
        QVERIFY(server().waitForRequests(1));
        // The card is destroyed while its request is still held. The release and settle that
        // follow let the reply arrive with no card to receive it; the test passes if this does no
        // harm.
        m_card.reset();
        server().setHeld(false);
        server().releaseHeld();
        QVERIFY(settle());
    }

    void inputFieldNotifiesOnlyOnTurns()
    {
        OnboardingInputFieldModel field;
        QSignalSpy turns(&field, &OnboardingInputFieldModel::hasTextChanged);
        // Only a change between blank and not blank is signalled. A single space counts as blank,
        // so the turns come at "a", at the first "" and at "x": three in all.
        for (const char* text : {" ", "a", "ab", " ab ", "", "", "x"}) field.setText(QString::fromLatin1(text));
        QCOMPARE(turns.size(), 3);
        QVERIFY(field.hasText());
        QCOMPARE(field.trimmed(), QStringLiteral("x"));
    }
};

MORVANE_TEST(QACardTest)

#include "qa_card_tests.moc"
