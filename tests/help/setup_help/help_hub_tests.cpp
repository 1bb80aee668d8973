// The help hub against the loopback server: the route's type and topic, the search over every
// text of an item, the grouping under each item's first topic, the copy and its toast, and the
// invite PDF: one request at a time, the address opened only when there is one, the opener's
// refusal told, and nothing shown once the page has gone.

#include "support/feature_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/help/help_feature.h"
#include "features/help/help_hub_controller.h"
#include "routing/page_registry.h"
#include "routing/router.h"
#include "features/help/supporter_pdf_client.h"
#include "features/work_items/work_items_feature.h"
#include "local_backend.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using loopback::Reply;

// Most tests build a Hub, which owns a rig with its loopback server and a controller whose effects
// on the outside world are replaced by recording lambdas. They set a type, topic or query and
// compare shape(), the rows flattened to text, with lists worked out from the help tables or
// written by hand. The PDF tests hold the server's answer to look at the page while a request is
// under way. Two tests go without a Hub: one makes the controller through the page registry, the
// other fetches a PDF from the local backend.
class HelpHubTest : public QObject {
    Q_OBJECT

    struct Hub {
        // Declared first so that it is destroyed last: the page made below uses its toasts and its
        // HTTP client.
        FeatureRig<WorkItemsFeature> rig;
        QStringList copied;
        QList<QUrl> opened;
        // Read by the opener lambda at the moment of the call, so a test may set it after the Hub
        // is built.
        bool openAnswer = true;
        std::unique_ptr<HelpHubController> page;
        // The page is made in the body, when all members exist. Its lambdas capture this Hub's
        // address, so a Hub must stay where it was built.
        explicit Hub(const QString& type = {}, const QString& topic = {}) { page = make(type, topic); }
        // Leaves the current page alone and only returns a new one on the same rig, which lets a
        // test replace a page that it has destroyed.
        std::unique_ptr<HelpHubController> make(const QString& type = {}, const QString& topic = {})
        {
            DioClient& http = rig.core().http();
            return std::make_unique<HelpHubController>(
                HelpHubController::Needs{rig.core().toasts(), [&http] { return SupporterPdfClient::signedUrl(http); },
                                         [this](const QString& text) { copied << text; },
                                         [this](const QUrl& url) {
                                             // Recorded before the answer is given, so a refused
                                             // address still counts as one opening attempt.
                                             opened << url;
                                             return openAnswer;
                                         }},
                type, topic);
        }
        // "# label", "howTo: title" and "prompt: question", top to bottom.
        QStringList shape() const
        {
            // A kind other than "group" or "howTo" is written as a prompt, so a new kind of row
            // would show up here under that prefix.
            QStringList out;
            for (const QVariant& row : page->rows()) {
                const QVariantMap map = row.toMap();
                const QString kind = map.value(QStringLiteral("kind")).toString();
                if (kind == QLatin1String("group")) out << QStringLiteral("# ") + map.value(QStringLiteral("text")).toString();
                else if (kind == QLatin1String("howTo")) out << QStringLiteral("howTo: ") + map.value(QStringLiteral("title")).toString();
                else out << QStringLiteral("prompt: ") + map.value(QStringLiteral("question")).toString();
            }
            return out;
        }
        int count(const QString& prefix) const
        {
            // Kept in a variable because shape() builds a new list on each call, and both
            // iterators must come from the same one.
            const QStringList rows = shape();
            return int(std::count_if(rows.cbegin(), rows.cend(), [&prefix](const QString& r) { return r.startsWith(prefix); }));
        }
    };

private Q_SLOTS:
    void routeParameters_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QString>("typeLabel");
        QTest::addColumn<QString>("topicLabel");
        // Topic names are matched by exact case: "watching" is found, while "Watching" falls back
        // to all topics just as an unknown name does.
        QTest::newRow("watching") << "" << "watching" << "All types" << "Watching & alerts";
        QTest::newRow("miscapitalised") << "" << "Watching" << "All types" << "All topics";
        QTest::newRow("unknown") << "" << "nope" << "All types" << "All topics";
        QTest::newRow("prompts") << "prompt" << "" << "Prompts" << "All topics";
        QTest::newRow("how-tos") << "howTo" << "" << "How-tos" << "All topics";
    }
    void routeParameters()
    {
        QFETCH(QString, type);
        QFETCH(QString, topic);
        QFETCH(QString, typeLabel);
        QFETCH(QString, topicLabel);
        Hub hub(type, topic);
        QCOMPARE(hub.page->typeLabel(), typeLabel);
        QCOMPARE(hub.page->topicLabel(), topicLabel);
        // The topic menu marks exactly the chosen entry, "All topics" when none is.
        int selected = 0;
        QString selectedLabel;
        for (const QVariant& entry : hub.page->topicOptions()) {
            if (!entry.toMap().value(QStringLiteral("selected")).toBool()) continue;
            ++selected;
            selectedLabel = entry.toMap().value(QStringLiteral("label")).toString();
        }
        // Counting catches a menu with two marks or none, which comparing the label alone would
        // not, as the loop keeps only the last marked label.
        QCOMPARE(selected, 1);
        QCOMPARE(selectedLabel, topicLabel);
        // The "All topics" entry is part of this fixed number, so it has to change whenever the
        // menu gains or loses an entry.
        QCOMPARE(hub.page->topicOptions().size(), 16);
    }

    void theRegisteredPageReadsTheRoutesArguments_data()
    {
        QTest::addColumn<QVariantMap>("arguments");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("topic");
        // The route and the controller spell types differently: "prompt" and "howTo" come in,
        // "prompts" and "howTos" are reported, and a route without a type gives "all".
        QTest::newRow("help button") << QVariantMap{{"topic", "watching"}} << "all" << "watching";
        QTest::newRow("prompts") << QVariantMap{{"itemType", "prompt"}} << "prompts" << "";
        QTest::newRow("how-tos") << QVariantMap{{"itemType", "howTo"}} << "howTos" << "";
    }
    void theRegisteredPageReadsTheRoutesArguments()
    {
        QFETCH(QVariantMap, arguments);
        QFETCH(QString, type);
        QFETCH(QString, topic);
        FeatureRig<WorkItemsFeature> rig;
        HelpFeature help(rig.core(), rig.feature());
        PageRegistry& pages = rig.core().made<PageRegistry>();
        QVERIFY(pages.component(QStringLiteral("HelpHubPage")).isValid());
        PageEntry entry;
        entry.page = QStringLiteral("HelpHubPage");
        entry.arguments = arguments;
        // The shared pointer owns the controller, and the cast pointer below only borrows it. The
        // cast gives null if the registry made some other class, which the check after it catches.
        const std::shared_ptr<QObject> made = pages.makeController(entry);
        auto* page = qobject_cast<HelpHubController*>(made.get());
        QVERIFY(page);
        QCOMPARE(page->type(), type);
        QCOMPARE(page->topic(), topic);
    }

    void typeFilterAndGrouping()
    {
        Hub hub(QStringLiteral("howTo"));
        QCOMPARE(hub.count(QStringLiteral("prompt: ")), 0);
        // Comparing with the size of the table shows that no how-to is lost, and that none is
        // repeated under its further topics.
        QCOMPARE(hub.count(QStringLiteral("howTo: ")), int(helpHowTos().size()));
        hub.page->setType(QStringLiteral("all"));
        QCOMPARE(hub.count(QStringLiteral("prompt: ")), int(helpPrompts().size()));
        // Groups in table order, each item once, how-tos before the prompts of a group.
        QStringList expected;
        // The topics are walked by number, which relies on the HelpTopic values running from 0
        // without gaps. Building the expected list from the tables lets help texts change without
        // touching this test.
        for (int i = 0; i < helpTopicCount; ++i) {
            const auto topic = HelpTopic(i);
            QStringList group;
            for (const HelpHowTo& h : helpHowTos())
                if (h.primaryTopic() == topic) group << QStringLiteral("howTo: ") + h.title;
            for (const HelpPrompt& p : helpPrompts())
                if (p.primaryTopic() == topic) group << QStringLiteral("prompt: ") + p.question;
            // A topic that is first for no item gets no heading.
            if (!group.isEmpty()) expected << QStringLiteral("# ") + HelpHubController::topicLabelOf(topic) << group;
        }
        QCOMPARE(hub.shape(), expected);
        QVERIFY(hub.page->rows().constFirst().toMap().value(QStringLiteral("first")).toBool());
        // Takes the second heading and looks up its place in expected, which equals its row number
        // because shape() has just been found identical. With three items in the first group, for
        // instance, that is row 4. Only the top heading may carry the "first" flag.
        QVERIFY(!hub.page->rows().at(expected.indexOf(expected.filter(QStringLiteral("# ")).at(1))).toMap().value(QStringLiteral("first")).toBool());
    }

    void aChosenTopicKeepsItemsUnderTheirFirstTopic()
    {
        Hub hub;
        hub.page->setTopic(QStringLiteral("documents"));
        QCOMPARE(hub.page->topicLabel(), QStringLiteral("Documents"));
        // Labelled: only the first topics of the items that carry "documents" anywhere.
        QStringList labels;
        for (int i = 0; i < helpTopicCount; ++i) {
            const auto topic = HelpTopic(i);
            bool any = false;
            // An item counts when it carries "documents" in any place, but is filed under its own
            // first topic. One tagged (creating, documents) thus yields the heading for creating,
            // not the one for documents.
            for (const HelpHowTo& h : helpHowTos()) any = any || (h.topics.contains(HelpTopic::documents) && h.primaryTopic() == topic);
            for (const HelpPrompt& p : helpPrompts()) any = any || (p.topics.contains(HelpTopic::documents) && p.primaryTopic() == topic);
            if (any) labels << QStringLiteral("# ") + HelpHubController::topicLabelOf(topic);
        }
        QCOMPARE(hub.shape().filter(QRegularExpression(QStringLiteral("^# "))), labels);
        // Two headings written out by hand, so the test doesn't rest only on the loop above, which
        // repeats the rule being tested.
        QVERIFY(labels.contains(QStringLiteral("# Things Trevik makes for you"))); // an item of (creating, documents)
        QVERIFY(labels.contains(QStringLiteral("# Documents")));
        // An empty name clears the choice.
        hub.page->setTopic(QString());
        QCOMPARE(hub.page->topicLabel(), QStringLiteral("All topics"));
    }

    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("shape");
        // Only an example prompt of this question says "25,000 followers".
        QTest::newRow("example only") << "  25,000 FOLLOWERS "
                                      << QStringList{"# Goals & strategy", "prompt: How do I set a goal I'm driving toward?"};
        // A how-to's step text.
        QTest::newRow("step") << "anyone who scans the qr"
                              << QStringList{"# Team & supporters", "howTo: Onboarding your supporters"};
        // With no match the headings go too, leaving no rows at all.
        QTest::newRow("nothing") << "zzqx-no-such-words" << QStringList{};
    }
    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, shape);
        Hub hub;
        // The first row's query has outer spaces and capitals, so a match needs both trimming and
        // a comparison that ignores case.
        hub.page->setQuery(query);
        QCOMPARE(hub.shape(), shape);
        // A query of nothing but spaces matches everything, so it filters nothing out.
        QVERIFY(HelpHubController::matchesQuery(QStringLiteral("   "), {QStringLiteral("anything")}));
    }

    void copyPutsTheTextOnTheClipboardWithItsToast()
    {
        Hub hub;
        // The text goes to the recording lambda, so the test leaves the system clipboard
        // untouched.
        hub.page->copy(QStringLiteral("Draft a 90-day plan"));
        QCOMPARE(hub.copied, QStringList{QStringLiteral("Draft a 90-day plan")});
        QCOMPARE(toastLines(hub.rig.core().toasts()), QStringList{QStringLiteral("success|Copied. Paste it into chat with me.|")});
    }

    void invitePdf_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("openAnswer");
        QTest::addColumn<int>("opens");
        QTest::addColumn<QString>("last");
        // The three possible endings: the address was opened, no usable address came back, or
        // there was an address but the opener said no.
        const QString ready = QStringLiteral("success|Your invite PDF is ready to save or share.|");
        const QString build = QStringLiteral("error|I couldn't build your PDF just now. Please try again.|");
        const QString open = QStringLiteral("error|I couldn't open your PDF just now. Please try again.|");
        const QByteArray good = "{\"data\":{\"signedUrl\":\"https://files.example.org/invite.pdf?sig=1\"}}";
        QTest::newRow("opened") << 200 << good << true << 1 << ready;
        QTest::newRow("empty address") << 200 << QByteArray("{\"data\":{\"signedUrl\":\"\"}}") << true << 0 << build;
        QTest::newRow("no address") << 200 << QByteArray("{\"data\":{}}") << true << 0 << build;
        // A number must not be turned into the text "5" and opened as an address.
        QTest::newRow("address not text") << 200 << QByteArray("{\"data\":{\"signedUrl\":5}}") << true << 0 << build;
        QTest::newRow("data not a map") << 200 << QByteArray("{\"data\":\"x\"}") << true << 0 << build;
        QTest::newRow("server error") << 500 << QByteArray("{\"message\":\"boom\"}") << true << 0 << build;
        // The only row with one opening and an error: the address was good and was tried, but the
        // opener answered false.
        QTest::newRow("refused or not opened") << 200 << good << false << 1 << open;
    }
    void invitePdf()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, openAnswer);
        QFETCH(int, opens);
        QFETCH(QString, last);
        Hub hub;
        hub.openAnswer = openAnswer;
        hub.rig.server().route(QStringLiteral("POST"), QStringLiteral("/supporters/onboarding-pdf"), Reply::json(status, body));
        // Held before the press, so the request is still unanswered when the second press comes.
        hub.rig.server().setHeld(true);
        hub.page->runAction();
        // Checked without waiting: the flag must be up as soon as runAction returns, since it is
        // what a page can show while preparing.
        QVERIFY(hub.page->generatingPdf());
        // Waits until the first request has really arrived, so the second press meets one under
        // way.
        QVERIFY(hub.rig.server().waitForRequests(1));
        hub.page->runAction(); // a second press while preparing sends nothing
        hub.rig.server().setHeld(false);
        hub.rig.server().releaseHeld();
        QTRY_VERIFY_WITH_TIMEOUT(!hub.page->generatingPdf(), 10000);
        const QList<loopback::Request> sent = hub.rig.server().requestsTo(QStringLiteral("POST"), QStringLiteral("/supporters/onboarding-pdf"));
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent.constFirst().body.isEmpty());
        QCOMPARE(hub.opened.size(), opens);
        // Guarded because constFirst must not be called on an empty list, and the rows that open
        // nothing leave it empty.
        if (opens) QCOMPARE(hub.opened.constFirst(), QUrl(QStringLiteral("https://files.example.org/invite.pdf?sig=1")));
        const QStringList toasts = toastLines(hub.rig.core().toasts());
        // The first toast belongs to the press and the last one tells how it ended.
        QCOMPARE(toasts.constFirst(), QStringLiteral("info|Preparing your invite PDF…|"));
        QCOMPARE(toasts.constLast(), last);
    }

    void theLocalBackendServesAnInvitePdf()
    {
        FeatureRig<WorkItemsFeature> rig;
        LocalBackend backend;
        // No route is set in this test, so both the POST for the address and the later GET for the
        // file end up at the backend.
        rig.server().setFallback([&backend](const loopback::Request& r) { return backend.answerHere(QStringLiteral("api"), r); });
        // Runs an event loop until the coroutine is done, which turns the asynchronous call into a
        // plain value.
        const QString url = QCoro::waitFor(SupporterPdfClient::signedUrl(rig.core().http()));
        // The slash closes the port number: without it, an origin on port 80 would also match an
        // address on port 8080.
        QVERIFY2(url.startsWith(rig.server().origin() + QStringLiteral("/")), qPrintable(url));
        QNetworkAccessManager net;
        // Declared after the manager and so deleted before it, which keeps the reply from being
        // deleted twice.
        std::unique_ptr<QNetworkReply> reply(net.get(QNetworkRequest(QUrl(url))));
        // Attached before the event loop runs again, so the finished signal can't be missed.
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), QStringLiteral("application/pdf"));
        const QByteArray pdf = reply->readAll();
        QVERIFY(pdf.startsWith("%PDF-1.4"));
        // Trimmed first, since a line break may follow the end marker of a PDF.
        QVERIFY(pdf.trimmed().endsWith("%%EOF"));
    }

    void leavingDuringTheRequestShowsNothing()
    {
        Hub hub;
        hub.rig.server().route(QStringLiteral("POST"), QStringLiteral("/supporters/onboarding-pdf"),
                               Reply::json(200, "{\"data\":{\"signedUrl\":\"https://files.example.org/a.pdf\"}}"));
        hub.rig.server().setHeld(true);
        hub.page->runAction();
        // The request must have reached the server before the page goes, or there would be no late
        // answer to ignore.
        QVERIFY(hub.rig.server().waitForRequests(1));
        hub.page.reset();
        hub.rig.server().setHeld(false);
        hub.rig.server().releaseHeld();
        // A later request comes back after the first one's answer.
        hub.page = hub.make();
        hub.page->runAction();
        QTRY_VERIFY_WITH_TIMEOUT(!hub.page->generatingPdf(), 10000);
        // One opening, by the second page. Had the first answer still been acted on, there would
        // be two, and a second success toast in the list below.
        QCOMPARE(hub.opened.size(), 1);
        QCOMPARE(toastLines(hub.rig.core().toasts()), (QStringList{"info|Preparing your invite PDF…|", "info|Preparing your invite PDF…|",
                                            "success|Your invite PDF is ready to save or share.|"}));
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc output included at the end, or its
// meta-object is missing when linking.
MORVANE_TEST(HelpHubTest)

#include "help_hub_tests.moc"
