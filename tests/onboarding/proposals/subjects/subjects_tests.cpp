// The subjects page's controller against the loopback server: its rule tables, the load of the
// walker's proposals, the choices, the connects (web sign-in and set-up pages pushed on top) and
// what "Continue" and the skip commit.

#include "onboarding/proposals/subjects/subjects_rig.h"
#include "app/app_lifecycle.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "features/onboarding/proposals/onboarding_subjects_controller.h"

#include <QSignalSpy>
#include <QTest>

using Subjects = OnboardingSubjectsController;
namespace sp = subjects_page;

namespace {

// A load reads the walker's state first and the two connection lists after it, and leaves the
// skeleton when these are in. The proposals start out ticked; from then on choices, own subjects,
// team requests and finished connects gather in the controller until "Continue" commits them in
// one POST. The first few tests call the rule functions of subjects_page directly, the later ones
// drive a page through SubjectsRig. An answer has to be set before the call that reads it, so
// tests that want an account to turn up as connected change the product list after the page has
// opened.
const char* const kSubjectsCommit = "/onboarding/substep/subjects/pick/commit";

// Two proposals with connectors (one listing instagram under both), a watch note only, and
// two catalogue options.
const char* const kSubjectsConfig = R"({"title":"Watch these","subjectProposals":[
  {"id":"p1","label":"Reviews","category":"reputation","description":"  What people say. ",
   "connectors":[{"slug":"instagram","integrated":true,"rationale":"Comments"},{"slug":"tally","label":"Tally","integrated":false},
                 {"slug":"razorpay","integrated":true},{"slug":"app_store_connect","integrated":true}]},
  {"id":"p2","label":"Sales","category":"finance","connectors":[{"slug":"instagram","integrated":true},{"slug":"zoho_books","integrated":true}]},
  {"id":"p3","label":"News","watchNote":" We read the local papers. "},
  "junk"],
 "catalogOptions":[{"id":"c1","label":"Sales"},{"id":"c2","label":"Weather"}]})";

// The page is a member of this struct and the router, server and services belong to the base, so
// the page is destroyed first and can still reach them while it goes.
struct SubjectsRig : SubjectsPagesRig {
    std::unique_ptr<Subjects> page;
    // config becomes the config of the current substep, and module names whose substep it is;
    // another module than "subjects" makes the page leave. connections and products are bare JSON
    // arrays that get their data envelope here, and by default nothing is connected.
    explicit SubjectsRig(const QByteArray& config = kSubjectsConfig, const char* module = "subjects",
                         const char* connections = "[]", const char* products = "[]")
        : SubjectsPagesRig("/onboarding/subjects")
    {
        server().route("GET", "/onboarding/state", loopback::Reply::json(200, subjectsStateWith(config, module)));
        server().route("GET", "/oauth/connections", loopback::Reply::json(200, QByteArray(R"({"data":)") + connections + "}"));
        serveProducts(products);
        serve("POST", "/oauth/initiate-connection", 200, R"({"connectionToken":"t","redirectUrl":"/oauth/local-connect"})");
        serve("POST", kSubjectsCommit, 200, "{}");
    }
    // Replaces the answer for later reads. A page that is already open keeps the list it has until
    // something makes it read again, such as a finished sign-in or a return to the foreground.
    void serveProducts(const char* products)
    {
        server().route("GET", "/oauth/product-connections", loopback::Reply::json(200, QByteArray(R"({"data":)") + products + "}"));
    }
    // Waits for the list or the error view, whichever comes. On a timeout it only warns and hands
    // back a page still on its skeleton, so tests where the page never gets further start it
    // themselves.
    Subjects& open()
    {
        page = std::make_unique<Subjects>(env.services());
        page->start();
        if (!QTest::qWaitFor([this] { return page->view() != Subjects::View::Skeleton; }, 10000)) qWarning("the page stayed loading");
        return *page;
    }
    // The action of each row of a card, as its enumerator's name.
    QStringList actions(const QString& cardId) const
    {
        // Reads the same row maps the view gets, in the config's connector order, so a position in
        // the result is a position in the config. A card id that isn't among the proposals gives
        // an empty list; catalogue options aren't searched.
        QStringList out;
        const QMetaEnum names = QMetaEnum::fromType<Subjects::Action>();
        for (const QVariant& card : page->proposals()) {
            if (card.toMap().value("id") != cardId) continue;
            for (const QVariant& row : card.toMap().value("rows").toList())
                out << QString::fromLatin1(names.valueToKey(int(row.toMap().value("action").value<Subjects::Action>())));
        }
        return out;
    }
    QString committed() { return lastBody("POST", kSubjectsCommit); }
};

// Writes each record as seed and provider, such as p1:instagram, in the order recorded. Empty text
// means nothing was recorded, and a record made twice would show up twice.
QString connectedPairs(const Subjects& page)
{
    QStringList out;
    for (const sp::ConnectedProvider& c : page.connectedProviders()) out << c.seedId + QLatin1Char(':') + c.provider;
    return out.join(QLatin1Char(','));
}

} // namespace

class SubjectsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Whether a slug has a sign-in and whether the app can launch something for it are two
    // answers. razorpay has no sign-in but launches a page of the app, and tally has neither. The
    // provider may differ from the slug: instagram signs in through facebook with the
    // meta_facebook product, and zoho_books through zoho, while zoho alone leads nowhere.
    void resolvesTheSignIn_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("provider"); // "-": no sign-in
        QTest::addColumn<QString>("product");  // "-": none
        QTest::addColumn<bool>("nativeLaunch");
        QTest::newRow("whatsapp") << "whatsapp" << "facebook" << "meta_whatsapp" << true;
        QTest::newRow("instagram") << "instagram" << "facebook" << "meta_facebook" << true;
        QTest::newRow("youtube") << "youtube" << "google" << "google_youtube" << true;
        QTest::newRow("reddit") << "reddit" << "reddit" << "-" << true;
        QTest::newRow("zoho_books") << "zoho_books" << "zoho" << "zoho_books" << true;
        QTest::newRow("microsoft") << "microsoft" << "microsoft" << "-" << true;
        QTest::newRow("microsoft_teams") << "microsoft_teams" << "microsoft" << "microsoft_teams" << true;
        // The suite without a service in its slug asks for the Gmail product, whereas
        // google_workspace_drive in the next row keeps its own. Both use the google_workspace
        // provider and not plain google.
        QTest::newRow("google_workspace") << "google_workspace" << "google_workspace" << "google_workspace_gmail" << true;
        QTest::newRow("google_workspace_drive") << "google_workspace_drive" << "google_workspace" << "google_workspace_drive" << true;
        QTest::newRow("google_business_profile") << "google_business_profile" << "google_business_profile" << "google_business_profile" << true;
        QTest::newRow("google_ads") << "google_ads" << "google" << "google_ads" << true;
        QTest::newRow("tally") << "tally" << "-" << "-" << false;
        QTest::newRow("razorpay: a page of the app") << "razorpay" << "-" << "-" << true;
        QTest::newRow("google_play_console") << "google_play_console" << "-" << "-" << true;
        QTest::newRow("zoho alone") << "zoho" << "-" << "-" << false;
    }
    void resolvesTheSignIn()
    {
        QFETCH(QString, slug);
        QFETCH(QString, provider);
        QFETCH(QString, product);
        QFETCH(bool, nativeLaunch);
        // Both the call and the product inside it may be missing. Each absence is turned into "-",
        // so a table row can say "no sign-in" and "a sign-in without a product" apart.
        const std::optional<sp::OAuthCall> call = sp::resolveOAuthCall(slug);
        QCOMPARE(call ? call->provider : QStringLiteral("-"), provider);
        QCOMPARE(call && call->product ? *call->product : QStringLiteral("-"), product);
        QCOMPARE(sp::slugHasNativeLaunch(slug), nativeLaunch);
    }

    // The flags are weighed in a fixed order. Connected wins over everything, and busy over what
    // is left. Then an integrated connector with a launch offers Connect even when the team was
    // already asked. For the remaining ones, a request already made turns SetUp into OnIt.
    void choosesTheRowAction_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("integrated");
        QTest::addColumn<bool>("nativeLaunch");
        QTest::addColumn<bool>("setUpRequested");
        QTest::addColumn<int>("action");
        using A = sp::Action;
        QTest::newRow("connected whatever else") << true << true << false << false << true << int(A::Connected);
        QTest::newRow("busy") << false << true << true << true << false << int(A::Spinner);
        QTest::newRow("integrated, native launch, asked already") << false << false << true << true << true << int(A::Connect);
        QTest::newRow("integrated, no launch") << false << false << true << false << false << int(A::SetUp);
        QTest::newRow("integrated, no launch, asked") << false << false << true << false << true << int(A::OnIt);
        // A launch alone is not enough: Connect needs the connector to be integrated as well, so
        // this one goes to the team.
        QTest::newRow("not integrated but launchable") << false << false << false << true << false << int(A::SetUp);
        QTest::newRow("not integrated, asked") << false << false << false << false << true << int(A::OnIt);
    }
    void choosesTheRowAction()
    {
        QFETCH(bool, connected);
        QFETCH(bool, busy);
        QFETCH(bool, integrated);
        QFETCH(bool, nativeLaunch);
        QFETCH(bool, setUpRequested);
        QFETCH(int, action);
        QCOMPARE(int(sp::connectorAction(connected, busy, integrated, nativeLaunch, setUpRequested)), action);
    }

    // Instagram signs in with the meta_facebook product but counts as connected only through
    // meta_instagram; neither that pages product nor a connected instagram provider will do.
    // zoho_books is decided by its product entry and that entry's flag, linkedin by the provider
    // map.
    void testsTheConnectionPerSlug_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QByteArray>("connections");
        QTest::addColumn<QByteArray>("products");
        QTest::addColumn<bool>("connected");
        QTest::newRow("instagram by its own product") << "instagram" << QByteArray("[]")
                                                       << QByteArray(R"([{"product":"meta_instagram","connected":true}])") << true;
        QTest::newRow("instagram: the pages product is not enough")
            << "instagram" << QByteArray(R"([{"provider":"instagram","connected":true}])")
            << QByteArray(R"([{"product":"meta_facebook","connected":true}])") << false;
        QTest::newRow("zoho_books by product") << "zoho_books" << QByteArray("[]")
                                                << QByteArray(R"([{"product":"zoho_books","connected":true}])") << true;
        QTest::newRow("a product not connected") << "zoho_books" << QByteArray("[]")
                                                  << QByteArray(R"([{"product":"zoho_books","connected":false}])") << false;
        QTest::newRow("linkedin by the map, the later entry wins")
            << "linkedin" << QByteArray(R"([{"provider":"linkedin","connected":false},{"provider":"linkedin","connected":true}])")
            << QByteArray("[]") << true;
    }
    void testsTheConnectionPerSlug()
    {
        QFETCH(QString, slug);
        QFETCH(QByteArray, connections);
        QFETCH(QByteArray, products);
        QFETCH(bool, connected);
        QHash<QString, bool> map;
        const auto parsed = json::parse(connections);
        // insert() overwrites, so the list is folded in its own order: linkedin with false and
        // then true ends as true. Turned around, the same two entries would end as false.
        for (const Json& c : *parsed)
            map.insert(json::toQt(c.value("provider", std::string())), c.value("connected", false));
        const QList<ProductConnection> list = OAuthConnectionService::productConnectionsOf(*json::parse(products));
        QCOMPARE(sp::isConnected(slug, map, list), connected);
    }

    // The connector's own label comes first, then the label of the chrome table, then the slug
    // with its first letter raised, which makes custom_erp into Custom_erp. A line icon counts as
    // no logo, because that chrome has no SVG asset.
    void namesTheConnector_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("logo");
        QTest::newRow("own label") << "instagram" << "Insta shop" << "Insta shop" << true;
        QTest::newRow("chrome label, line icon") << "zoho_crm" << "" << "Zoho CRM" << false;
        QTest::newRow("outside the table") << "reddit" << "" << "Reddit" << false;
        QTest::newRow("underscores stay") << "custom_erp" << "" << "Custom_erp" << false;
    }
    void namesTheConnector()
    {
        QFETCH(QString, slug);
        QFETCH(QString, label);
        QFETCH(QString, name);
        QFETCH(bool, logo);
        QCOMPARE(sp::displayName(sp::Connector{slug, label, {}, true}), name);
        const std::optional<sp::Chrome> chrome = sp::chromeOf(slug);
        // False in two cases: the slug has no chrome at all, or it has one without an SVG asset.
        QCOMPARE(chrome && !chrome->svgAsset.isEmpty(), logo);
    }

    void loadsTheProposals()
    {
        SubjectsRig rig;
        auto& page = rig.open();
        QCOMPARE(page.view(), Subjects::View::List);
        QCOMPARE(page.title(), QStringLiteral("Watch these"));
        // Every primary proposal ticked, in order; no catalogue option; no card open.
        QCOMPARE(page.picks(), (QStringList{"p1", "p2", "p3"}));
        // The list in the config has four entries. The last is the plain text "junk", which is
        // passed over without failing the load, so three cards remain.
        QCOMPARE(page.proposals().size(), 3);
        const QVariantMap first = page.proposals().first().toMap();
        // Descriptions and watch notes reach the view trimmed; both are padded with blanks in the
        // config to show it.
        QCOMPARE(first.value("description").toString(), QStringLiteral("What people say."));
        QVERIFY(!first.value("opened").toBool());
        QCOMPARE(page.proposals().at(2).toMap().value("watchNote").toString(), QStringLiteral("We read the local papers."));
        QVERIFY(page.catalogueShown());
        QVERIFY(!page.catalogueOpen());
        for (const QVariant& option : page.catalogue()) QVERIFY(!option.toMap().value("ticked").toBool());
        QVERIFY(page.canContinue());
        // tally is the odd one out, with neither integration nor a launch. razorpay and
        // app_store_connect offer Connect though they have no sign-in, because each has a set-up
        // page in the app.
        QCOMPARE(rig.actions("p1"), (QStringList{"Connect", "SetUp", "Connect", "Connect"}));
        // Both connection lists were read once.
        QCOMPARE(rig.count("GET", "/oauth/connections"), 1);
        QCOMPARE(rig.count("GET", "/oauth/product-connections"), 1);
    }

    // A state without a current substep is not an error. The page falls back to its default title,
    // lets the user add subjects and shows an empty list, and "Continue" stays off until there is
    // something to commit.
    void loadsWithoutASubstep()
    {
        SubjectsRig rig("{}");
        // Replaces the constructor's answer before the page opens. Passing "{}" as the config
        // would still give a substep, only with nothing in it.
        rig.server().route("GET", "/onboarding/state", loopback::Reply::json(200, R"({"progress":{"completed":1,"total":2}})"));
        auto& page = rig.open();
        QCOMPARE(page.view(), Subjects::View::List);
        QCOMPARE(page.title(), QStringLiteral("What do you want to keep an eye on?"));
        QVERIFY(page.allowCustom());
        QVERIFY(!page.catalogueShown());
        QVERIFY(!page.canContinue());
        QVERIFY(page.hintShown());
        page.setCustomText("  Footfall ");
        page.addCustomItem();
        QCOMPARE(page.customItems(), QStringList{"Footfall"});
        QCOMPARE(page.customText(), QString());
        QVERIFY(page.canContinue());
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        // picks and custom are both sent even when empty, whereas team requests and connected
        // providers are left out when there are none.
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"picks":[],"custom":["Footfall"]}})"));
    }

    void leavesForAnotherModule()
    {
        SubjectsRig rig(kSubjectsConfig, "goals");
        // Started by hand, because the page never leaves its skeleton here and open() would wait
        // out its ten seconds.
        rig.page = std::make_unique<Subjects>(rig.env.services());
        rig.page->start();
        // After the frame that follows the read.
        QTRY_VERIFY((rig.frames->pumpFrame(), rig.location() == QLatin1String("/onboarding/walker")));
        QCOMPARE(rig.page->view(), Subjects::View::Skeleton);
        QVERIFY(rig.page->proposals().isEmpty());
        // The module is checked as soon as the state is in, so for another module the connection
        // lists are never asked for.
        QCOMPARE(rig.count("GET", "/oauth/connections"), 0);
    }

    // A retry while the first load's connection lists are on their way: the page shows the
    // newer load's config with the newer lists, once both of its reads are in.
    void aRetryOvertakesTheLoadOnItsWay()
    {
        SubjectsRig rig;
        rig.serveProducts(R"([{"product":"zoho_books","connected":true}])");
        // While the server is held, requests are counted but their answers wait. That lets the
        // test stop the first load at a chosen point without relying on timing.
        rig.server().setHeld(true);
        rig.page = std::make_unique<Subjects>(rig.env.services());
        rig.page->start();
        QTRY_COMPARE(rig.count("GET", "/onboarding/state"), 1);
        // Answers the state read that is waiting. The page then asks for its lists, and those stay
        // held because holding is still on.
        rig.server().releaseHeld();
        QTRY_COMPARE(rig.count("GET", "/oauth/product-connections"), 1);
        // From here the second load differs in both of its parts, with another title and, below,
        // an empty product list. A mix of the two loads would show as the old title or as
        // zoho_books still being connected.
        rig.server().route("GET", "/onboarding/state", loopback::Reply::json(200, subjectsStateWith(R"({"title":"Second look",
            "subjectProposals":[{"id":"p2","label":"Sales","connectors":[{"slug":"zoho_books","integrated":true}]}]})")));
        rig.serveProducts("[]");
        rig.page->retry();
        QTRY_COMPARE(rig.count("GET", "/onboarding/state"), 2);
        // The retry puts the skeleton back, and the first load's answers must not lift it later.
        QCOMPARE(rig.page->view(), Subjects::View::Skeleton);
        // Every title the list showed, at each change.
        QStringList shown;
        QObject::connect(rig.page.get(), &Subjects::changed, rig.page.get(), [&shown, &rig] {
            if (rig.page->view() == Subjects::View::List) shown << rig.page->title();
        });
        // Turning holding off lets the reads still to come be answered at once; releasing then
        // answers those already waiting, from the old load and the new one together.
        rig.server().setHeld(false);
        rig.server().releaseHeld();
        QTRY_COMPARE(rig.page->view(), Subjects::View::List);
        QVERIFY(!shown.isEmpty());
        for (const QString& title : shown) QCOMPARE(title, QStringLiteral("Second look"));
        QCOMPARE(rig.page->picks(), QStringList{"p2"});
        // Connect, not Connected: the empty list of the second load is in use, and the first
        // load's connected zoho_books has had no effect.
        QCOMPARE(rig.actions("p2"), QStringList{"Connect"});
        QCOMPARE(rig.count("GET", "/oauth/product-connections"), 2);
    }

    // A value of the wrong kind inside a proposal fails the whole page, unlike a list entry that
    // is no map, which is passed over. Nothing is converted: "true" as text is not a flag, and an
    // empty map is not an empty list of connectors.
    void failsOnAWrongKind_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("a number for a label") << QByteArray(R"({"subjectProposals":[{"id":"p1","label":3}]})");
        QTest::newRow("connectors as a map") << QByteArray(R"({"subjectProposals":[{"id":"p1","connectors":{}}]})");
        QTest::newRow("integrated as text") << QByteArray(R"({"subjectProposals":[{"id":"p1","connectors":[{"slug":"x","integrated":"yes"}]}]})");
        QTest::newRow("expandCatalog as text") << QByteArray(R"({"expandCatalog":"true"})");
        QTest::newRow("a catalogue that is no list") << QByteArray(R"({"catalogOptions":"none"})");
    }
    void failsOnAWrongKind()
    {
        QFETCH(QByteArray, config);
        SubjectsRig rig(config);
        auto& page = rig.open();
        QCOMPARE(page.view(), Subjects::View::Error);
        QVERIFY(!page.errorText().isEmpty());
        // Retry reads again, and a good config shows.
        rig.server().route("GET", "/onboarding/state", loopback::Reply::json(200, subjectsStateWith(kSubjectsConfig)));
        // The error view is not final. The failed load leaves nothing behind, and all three good
        // proposals come up ticked as on a first load.
        page.retry();
        QTRY_COMPARE(page.view(), Subjects::View::List);
        QCOMPARE(page.picks().size(), 3);
    }

    void keepsTheChoices()
    {
        SubjectsRig rig;
        auto& page = rig.open();
        // Unticked and ticked again: last in the picks, and ticking opened the card.
        page.toggleProposal("p1");
        QVERIFY(!page.proposals().first().toMap().value("ticked").toBool());
        page.toggleProposal("p1");
        QVERIFY(page.proposals().first().toMap().value("opened").toBool());
        page.toggleExpanded("p1");
        QVERIFY(!page.proposals().first().toMap().value("opened").toBool());
        page.toggleCatalogue();
        QVERIFY(page.catalogueOpen());
        // Catalogue options go through the same call as the proposals, and join the same list of
        // picks.
        page.toggleProposal("c2");
        // An FDE need recorded on p2's card stays when p2 is unticked; the need is one per label,
        // and the catalogue's "Sales" shares it.
        page.requestSetUp("zoho_books", "p2");
        QCOMPARE(page.fdeLabel(), QStringLiteral("Sales"));
        // A tool name of blanks is recorded as no name, which is why the commit below has no tool
        // field.
        page.answerFde(true, "  ");
        // c1 carries the label "Sales" just like p2, so a need is already there. The first answer
        // stands and "Tally" is dropped.
        page.requestSetUp("zoho_books", "c1");
        page.answerFde(true, "Tally");
        page.toggleProposal("p2");
        QCOMPARE(page.fdeNeeds().size(), 1);
        QVERIFY(!page.fdeNeeds().first().toolName);
        // The catalogue's "Sales" shows the request as made, although what was recorded came from
        // p2's card.
        QCOMPARE(page.catalogue().first().toMap().value("setUpRequested").toBool(), true);
        // The picks follow the order of ticking. p1, p2, p3 becomes p2, p3, then p2, p3, p1, then
        // c2 joins at the end, and unticking p2 leaves p3, p1, c2. The need keeps p2's category,
        // finance, though p2 is no longer picked.
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"picks":["p3","p1","c2"],"custom":[],)"
                                                 R"("fdeNeeds":[{"subjectLabel":"Sales","category":"finance"}]}})"));
    }

    // The trimmed text is compared, without regard to case, with the primary labels and the
    // subjects already added. Catalogue labels don't count, so "weather" goes in beside the
    // catalogue's "Weather".
    void refusesDuplicateOwnSubjects_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("added");
        QTest::newRow("a primary label in another case") << "REVIEWS" << false;
        QTest::newRow("an own subject again") << "footfall " << false;
        QTest::newRow("a catalogue label") << "weather" << true;
        QTest::newRow("blank") << "   " << false;
    }
    void refusesDuplicateOwnSubjects()
    {
        QFETCH(QString, text);
        QFETCH(bool, added);
        SubjectsRig rig;
        auto& page = rig.open();
        page.setCustomText("Footfall");
        page.addCustomItem();
        page.setCustomText(text);
        page.addCustomItem();
        QCOMPARE(page.customItems().size(), added ? 2 : 1);
        // Blank text is refused as well, but silently; only a real duplicate tells the user why.
        const bool duplicate = !added && !text.trimmed().isEmpty();
        QCOMPARE(toastLines(rig.env.services().toasts()), duplicate ? QStringList{"info|You've already added that one.|"} : QStringList{});
        // A refused text stays in the field.
        QCOMPARE(page.customText(), added ? QString() : text);
        // Index 0 is "Footfall", added at the start in every row, so what remains is the second
        // subject if it was accepted.
        page.removeCustomItem(0);
        QCOMPARE(page.customItems().size(), added ? 1 : 0);
    }

    void theDialogWithoutAnAnswerRecordsNothing()
    {
        SubjectsRig rig;
        auto& page = rig.open();
        QSignalSpy asked(&page, &Subjects::fdeRequested);
        // "tally" has no sign-in: its "Connect" asks the team instead.
        page.connectSlug("tally", "p1");
        // Instead of a sign-in, the page emits one request for the dialog and holds the card's
        // label until it is answered.
        QCOMPARE(asked.size(), 1);
        QCOMPARE(page.fdeLabel(), QStringLiteral("Reviews"));
        // A dialog closed without a yes records nothing and clears the label, so the next request
        // starts afresh.
        page.answerFde(false);
        QVERIFY(page.fdeNeeds().isEmpty());
        QCOMPARE(page.fdeLabel(), QString());
        page.requestSetUp("tally", "p1");
        page.answerFde(true, " QuickBooks ");
        // The tool name is trimmed before it is kept.
        QCOMPARE(page.fdeNeeds().first().toolName.value_or("-"), QStringLiteral("QuickBooks"));
        // The rows of that card: integrated launchable ones keep "Connect", the others "On it",
        // and the team note shows on the row that is not integrated.
        QCOMPARE(rig.actions("p1"), (QStringList{"Connect", "OnIt", "Connect", "Connect"}));
        // Position 1 is tally, the one connector of that card that is not integrated.
        QVERIFY(page.proposals().first().toMap().value("rows").toList().at(1).toMap().value("teamNote").toBool());
    }

    void connectsInPlace()
    {
        SubjectsRig rig;
        auto& page = rig.open();
        // The account shows connected once the lists read it; the sign-in of p1's card records p1 only.
        rig.serveProducts(R"([{"product":"meta_instagram","connected":true}])");
        page.connectSlug("instagram", "p1");
        QTRY_VERIFY(!page.connectingSlug());
        QCOMPARE(rig.signIn->opened, 1);
        // The sign-in asks for meta_facebook, while the list marks the account as connected
        // through meta_instagram. The two names differ on purpose in the rules, and this test
        // passes through both.
        QCOMPARE(rig.lastBody("POST", "/oauth/initiate-connection").contains(R"("product":"meta_facebook")"), true);
        QCOMPARE(rig.actions("p1").first(), QStringLiteral("Connected"));
        QCOMPARE(rig.actions("p2").first(), QStringLiteral("Connected"));
        QCOMPARE(connectedPairs(page), QStringLiteral("p1:instagram"));
        // Connecting again on the same card records nothing new.
        page.connectSlug("instagram", "p1");
        // The window count is awaited first, so the wait after it is about the second sign-in and
        // can't pass on the state the first one left.
        QTRY_COMPARE(rig.signIn->opened, 2);
        QTRY_VERIFY(!page.connectingSlug());
        QCOMPARE(connectedPairs(page), QStringLiteral("p1:instagram"));
        page.continueOnboarding();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        // Only the tail is compared: the one record, closing the body after the picks and own
        // subjects that the other tests cover.
        QVERIFY(rig.committed().endsWith(QLatin1String(R"("connectedProviders":[{"seedId":"p1","provider":"instagram"}]}})")));
    }

    // A message comes in percent-encoded and is shown decoded, so Account%20locked reads "Account
    // locked". A window the user closed is no failure and stays without a toast, while any other
    // failure gives a fixed sentence that doesn't pass on its reason.
    void reportsTheSignIn_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("window"); // "": answers; else "canceled" or a failure
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("an error with a message") << "error&message=Account%20locked" << "" << QStringList{"info|Account locked|"};
        QTest::newRow("an error without one: the default") << "error" << "" << QStringList{"info|Unknown result|"};
        QTest::newRow("the window closed") << "" << "canceled" << QStringList{};
        QTest::newRow("a failure") << "" << "boom" << QStringList{"info|Couldn't connect. Try again.|"};
    }
    void reportsTheSignIn()
    {
        QFETCH(QString, status);
        QFETCH(QString, window);
        QFETCH(QStringList, toasts);
        SubjectsRig rig;
        auto& page = rig.open();
        rig.signIn->status = status;
        // Cancelling and failing differ by kind alone, and it is the kind that decides whether the
        // user is told anything.
        if (window == QLatin1String("canceled")) rig.signIn->error = WebAuthError(WebAuthError::Kind::canceled, "closed");
        else if (!window.isEmpty()) rig.signIn->error = WebAuthError(WebAuthError::Kind::failed, window.toStdString());
        page.connectSlug("zoho_books", "p2");
        QTRY_VERIFY(!page.connectingSlug());
        // Settled before the toasts are read, so one arriving late would still be seen; that
        // matters most in the row that expects none.
        QVERIFY(settle());
        QCOMPARE(toastLines(rig.env.services().toasts()), toasts);
        // None of these endings counts as a connect, so nothing would be committed for p2.
        QVERIFY(page.connectedProviders().isEmpty());
    }

    // The two pages are judged by different things. For the payment page the result it closes with
    // decides, for the store page the product list read afterwards. In all four rows result and
    // list disagree, so going by the wrong one would turn the outcome around.
    void waitsForTheSetUpPages_data()
    {
        QTest::addColumn<QString>("slug");
        QTest::addColumn<QString>("pushed");
        QTest::addColumn<QVariant>("closedWith"); // invalid: popped by the back arrow
        QTest::addColumn<QByteArray>("productsAfter");
        QTest::addColumn<bool>("recorded");
        const QByteArray razorpayOn = R"([{"product":"razorpay","connected":true}])";
        const QByteArray storeOn = R"([{"product":"app_store_connect","connected":true}])";
        QTest::newRow("payment page closed with true") << "razorpay" << "RazorpayByokSetupPage" << QVariant(true) << QByteArray("[]") << true;
        QTest::newRow("payment page closed otherwise, though connected")
            << "razorpay" << "RazorpayByokSetupPage" << QVariant() << razorpayOn << false;
        QTest::newRow("store page, connected after") << "app_store_connect" << "AppStoreConnectSetupPage" << QVariant() << storeOn << true;
        QTest::newRow("store page, still not connected")
            << "app_store_connect" << "AppStoreConnectSetupPage" << QVariant(true) << QByteArray("[]") << false;
    }
    void waitsForTheSetUpPages()
    {
        QFETCH(QString, slug);
        QFETCH(QString, pushed);
        QFETCH(QVariant, closedWith);
        QFETCH(QByteArray, productsAfter);
        QFETCH(bool, recorded);
        SubjectsRig rig;
        auto& page = rig.open();
        page.connectSlug(slug, "p1");
        // The page on top has to be there before anything else is tried, as the router pushes it
        // and the connect is waiting for its result.
        QVERIFY(rig.waitForPushed(pushed));
        QCOMPARE(page.connectingSlug().value_or("-"), slug);
        // One at a time: another connect while the page is on top is ignored, and its buttons are off.
        page.connectSlug("instagram", "p2");
        QCOMPARE(rig.signIn->opened, 0);
        QVERIFY(!page.proposals().at(1).toMap().value("rows").toList().first().toMap().value("actionEnabled").toBool());
        // The rows of p1 stand in the config's order: instagram, tally, razorpay,
        // app_store_connect. That puts the two slugs of this test at 2 and 3.
        QCOMPARE(rig.actions("p1").at(slug == QLatin1String("razorpay") ? 2 : 3), QStringLiteral("Spinner"));
        // Changed while the pushed page is still on top, so the read that follows its closing is
        // the first to see it.
        rig.serveProducts(productsAfter.constData());
        if (closedWith.isValid()) QVERIFY(rig.router->closeTop(closedWith));
        else QVERIFY(rig.router->pop());
        QTRY_VERIFY(!page.connectingSlug());
        // One read from the load and one after the page closed. The lists are read again for the
        // payment page too, although its record doesn't depend on them.
        QCOMPARE(rig.count("GET", "/oauth/product-connections"), 2);
        QCOMPARE(connectedPairs(page), recorded ? QStringLiteral("p1:") + slug : QString());
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/subjects"));
    }

    // The controller is destroyed while its connect still waits for the pushed page. When that
    // page then closes with true, the waiting connect has to end without touching the controller
    // and without reading the lists, so the count stays at the load's single read.
    void thePageGoneWhileASetUpPageShows()
    {
        SubjectsRig rig;
        rig.open().connectSlug("razorpay", "p1");
        QVERIFY(rig.waitForPushed("RazorpayByokSetupPage"));
        rig.page.reset();
        QVERIFY(rig.router->closeTop(true));
        QVERIFY(settle());
        QCOMPARE(rig.count("GET", "/oauth/product-connections"), 1);
    }

    void skipsAndFails()
    {
        SubjectsRig rig;
        rig.serve("POST", kSubjectsCommit, 500, R"({"message":"down"})");
        auto& page = rig.open();
        page.skip();
        // The skip marks the page busy before it returns, which also switches "Continue" off, so
        // two commits can't be on their way together.
        QVERIFY(page.busy());
        QVERIFY(!page.canContinue());
        QTRY_VERIFY(!page.busy());
        // All three proposals are still ticked, yet a skip sends only its flag and none of the
        // picks.
        QCOMPARE(rig.committed(), QStringLiteral(R"({"editedOutputs":{"skipped":true}})"));
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("info|Couldn't skip. Try again.|")));
        page.continueOnboarding();
        QTRY_VERIFY(!page.busy());
        QVERIFY(toastLines(rig.env.services().toasts()).contains(QStringLiteral("info|Couldn't save your picks. Try again.|")));
        // A failed commit changes nothing the user chose and leaves the page where it is, ready
        // for another try.
        QCOMPARE(page.picks().size(), 3);
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/subjects"));
        rig.serve("POST", kSubjectsCommit, 200, "{}");
        // After two failures the same page still commits, and it moves to the walker only now that
        // the server has accepted.
        page.skip();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
    }

    void refreshesOnReturn()
    {
        SubjectsRig rig;
        auto& page = rig.open();
        // Changed while the page is open, as when an account gets connected somewhere else.
        // Nothing shows until the return to the foreground makes the page read its lists again.
        rig.serveProducts(R"([{"product":"zoho_books","connected":true}])");
        Q_EMIT rig.env.services().lifecycle().resumed();
        QTRY_COMPARE(rig.actions("p2").at(1), QStringLiteral("Connected"));
        // Shown as connected, but not recorded: it was not connected here.
        QVERIFY(page.connectedProviders().isEmpty());
    }

    // Leaving releases the add-your-own field (with what was typed in it), then stops hearing
    // the returns to the foreground, each once; a return after that reads nothing.
    void leavingReleasesInOrder()
    {
        // Both objects are watched through their destroyed signals, with the test as the receiver,
        // so the entries are still written while the page goes. Text is typed first, so the field
        // is released with something in it.
        SubjectsRig rig;
        auto& page = rig.open();
        page.setCustomText(QStringLiteral("Parking near the shop"));
        QStringList order;
        connect(page.customField(), &QObject::destroyed, this, [&order] { order << "add-your-own field"; });
        QObject* listener = page.lifecycleListener();
        // A null listener would leave nothing to watch, and the order below would lack its second
        // entry.
        QVERIFY(listener);
        connect(listener, &QObject::destroyed, this, [&order] { order << "lifecycle listener"; });
        rig.page.reset();
        QCOMPARE(order, (QStringList{"add-your-own field", "lifecycle listener"}));
        // Counted after the page is gone, so reads it made in its lifetime don't matter. The
        // return to the foreground must add none.
        const int reads = rig.count("GET", "/oauth/product-connections");
        Q_EMIT rig.env.services().lifecycle().resumed();
        QVERIFY(settle());
        QCOMPARE(rig.count("GET", "/oauth/product-connections"), reads);
    }
};

MORVANE_TEST(SubjectsTest)

#include "subjects_tests.moc"
