// The module picker's card and page against the loopback server: what the catalogue shows under
// which section, what taps change, what Continue files and commits, and how the page posts it.

#include "cards_rig.h"

#include "support/test_main.h"

#include "features/onboarding/walker/module_picker_page_controller.h"

#include <QTest>

using loopback::Reply;

namespace {

// Every outcome group, a hidden default, a coming-soon default, a coming-soon entry set up by
// hand, two hand-set entries of one category and one without a category.
constexpr const char* kCatalog = R"({"professionType":"bakery","entries":[
 {"id":"hidden","displayName":"Hidden","isUserPickable":false,"defaultChecked":true,"outcomeGroup":"presence"},
 {"id":"soon","displayName":"Soon","status":"coming-soon","defaultChecked":true,"outcomeGroup":"presence"},
 {"id":"post","displayName":"Post","defaultChecked":true,"outcomeGroup":"presence"},
 {"id":"reviews","displayName":"Reviews","outcomeGroup":"listening"},
 {"id":"mentions","displayName":"Mentions","defaultChecked":true,"outcomeGroup":"listening"},
 {"id":"cam","displayName":"Cameras","status":"coming-soon","requiresAssistedSetup":true,
  "assistedCategory":"camera_iot","outcomeGroup":"operational"},
 {"id":"erp1","displayName":"Books","requiresAssistedSetup":true,"assistedCategory":"erp","outcomeGroup":"business"},
 {"id":"erp2","displayName":"Ledger","requiresAssistedSetup":true,"assistedCategory":"erp","outcomeGroup":"business"},
 {"id":"nocat","displayName":"Other tool","requiresAssistedSetup":true,"outcomeGroup":"business"},
 {"id":"loud","displayName":"Loud","outcomeGroup":"Listening"},
 {"id":"misc","displayName":"Misc","status":"partial","outcomeGroup":"weird"},
 {"id":"none","displayName":"None","status":"Coming-Soon"}]})";

constexpr const char* kPickerGenerate = "/onboarding/substep/module-picker/picker/generate";
constexpr const char* kPickerCommit = "/onboarding/substep/module-picker/picker/commit";
constexpr const char* kPickerAssisted = "/onboarding/assisted-connect";

// "TITLE: id[+ ticked][~ disabled][S setup needed][C coming soon][N note] ..." per section.
QStringList sectionLines(const ModulePickerCardState& card)
{
    QStringList out;
    for (const QVariant& s : card.sections()) {
        const QVariantMap section = s.toMap();
        QStringList rows;
        for (const QVariant& r : section.value("rows").toList()) {
            const QVariantMap row = r.toMap();
            QString line = row.value("id").toString();
            if (row.value("ticked").toBool()) line += QLatin1Char('+');
            if (row.value("disabled").toBool()) line += QLatin1Char('~');
            if (row.value("tag").toInt() == ModuleRowTag::SetupNeeded) line += QLatin1Char('S');
            if (row.value("tag").toInt() == ModuleRowTag::ComingSoon) line += QLatin1Char('C');
            if (row.value("noteShown").toBool()) line += QLatin1Char('N');
            rows << line;
        }
        out << section.value("title").toString() + QStringLiteral(": ") + rows.join(QLatin1Char(' '));
    }
    return out;
}

struct PickerRig : CardsRig {
    std::unique_ptr<ModulePickerPageController> page;

    ModulePickerCardState& open(const char* catalog = kCatalog)
    {
        serve("POST", kPickerGenerate, 200, catalog);
        page = std::make_unique<ModulePickerPageController>(env.services());
        page->start();
        ModulePickerCardState& card = *page->card();
        if (!QTest::qWaitFor([&] { return card.view() != ModulePickerCardState::View::Loading; }, 10000))
            qWarning("the catalogue never came");
        return card;
    }
};

} // namespace

class ModulePickerTest : public QObject {
    Q_OBJECT
private slots:
    // Sections in table order, "MORE WAYS WE HELP" last with every other word; defaults first
    // and coming-soon last within a section; hidden entries out; the defaults ticked.
    void sections()
    {
        PickerRig rig;
        ModulePickerCardState& card = rig.open();
        QCOMPARE(card.view(), ModulePickerCardState::View::Ready);
        QCOMPARE(sectionLines(card),
                 (QStringList{QStringLiteral("STAY ON TOP OF WHAT'S BEING SAID: mentions+ reviews"),
                              QStringLiteral("SHOW UP WHERE YOUR AUDIENCE LIVES: post+ soon~C"),
                              QStringLiteral("WATCH WHAT'S HAPPENING ON THE GROUND: camS"),
                              QStringLiteral("STAY ON TOP OF YOUR NUMBERS: erp1S erp2S nocatS"),
                              QStringLiteral("MORE WAYS WE HELP: loud misc none")}));
        QCOMPARE(card.pickedIds(), (QStringList{"hidden", "soon", "post", "mentions"}));
        QVERIFY(card.canContinue());
    }

    // A disabled row ignores taps; ticking a hand-set entry opens its note; expanding is apart
    // from picking.
    void taps()
    {
        PickerRig rig;
        ModulePickerCardState& card = rig.open();
        card.togglePick(QStringLiteral("soon"));
        card.togglePick(QStringLiteral("cam"));
        card.toggleExpand(QStringLiteral("soon"));
        QCOMPARE(card.pickedIds(), (QStringList{"hidden", "soon", "post", "mentions", "cam"}));
        QCOMPARE(sectionLines(card).at(2), QStringLiteral("WATCH WHAT'S HAPPENING ON THE GROUND: cam+SN"));
        const QVariantMap soon = card.sections().at(1).toMap().value("rows").toList().at(1).toMap();
        QVERIFY(soon.value("expanded").toBool());
        const QVariantMap cam = card.sections().at(2).toMap().value("rows").toList().at(0).toMap();
        QCOMPARE(cam.value("noteHint").toString(),
                 QStringLiteral("Tell us what you'd like to keep an eye on, like footfall, staff activity, or specific "
                                "behaviour to watch for."));
        QCOMPARE(ModulePickerCardState::noteLeadOf(std::nullopt),
                 QStringLiteral("This needs a special setup. Tell us more and our team will reach out to connect it for you."));
    }

    // Continue: defaults in catalogue order then ticks in tick order (an id unticked and ticked
    // again moves to the end); one assisted-connect per ticked hand-set entry with a category,
    // its note trimmed and only when not empty; those ids stay out of "picked". One post, then
    // the walker.
    void commits()
    {
        PickerRig rig;
        rig.serve("POST", kPickerCommit, 200, "{}");
        rig.serve("POST", kPickerAssisted, 200, "{}");
        ModulePickerCardState& card = rig.open();
        for (const char* id : {"erp1", "reviews", "erp2", "nocat", "mentions", "mentions"})
            card.togglePick(QString::fromLatin1(id));
        card.togglePick(QStringLiteral("post"));
        card.togglePick(QStringLiteral("post"));
        card.setNote(QStringLiteral("erp1"), QStringLiteral("  Tally  "));
        card.setNote(QStringLiteral("erp2"), QStringLiteral("   "));
        SentRequests sent(rig.server(), rig.env.services().http());
        card.continuePressed();
        card.continuePressed();
        QVERIFY(rig.page->submitting());
        // While the choice is posted the card takes no input.
        card.togglePick(QStringLiteral("misc"));
        QVERIFY(!card.pickedIds().contains(QStringLiteral("misc")));
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QVERIFY(sent.settle());
        QCOMPARE(rig.bodies("POST", kPickerCommit),
                 QStringList{QStringLiteral(
                     R"({"editedOutputs":{"picked":["hidden","soon","reviews","mentions","post"]}})")});
        QStringList assisted = rig.bodies("POST", kPickerAssisted);
        assisted.sort();
        QCOMPARE(assisted, (QStringList{QStringLiteral(R"({"category":"erp","vendorNames":"Tally"})"),
                                        QStringLiteral(R"({"category":"erp"})")}));
    }

    // A failed post keeps the ticks, lets the user try again and says so once.
    void failedCommit()
    {
        PickerRig rig;
        rig.serve("POST", kPickerCommit, 500, R"({"message":"down"})");
        ModulePickerCardState& card = rig.open();
        card.togglePick(QStringLiteral("reviews"));
        card.continuePressed();
        QVERIFY(rig.page->submitting());
        QTRY_VERIFY(!rig.page->submitting());
        QVERIFY(rig.toasts().contains(QString::fromLatin1(ModulePickerPageController::kSaveFailed)));
        QCOMPARE(rig.location(), QStringLiteral("/onboarding/module-picker"));
        QCOMPARE(card.pickedIds(), (QStringList{"hidden", "soon", "post", "mentions", "reviews"}));
        rig.serve("POST", kPickerCommit, 200, "{}");
        card.continuePressed();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(rig.count("POST", kPickerCommit), 2);
    }

    // An empty catalogue: no section and Continue disabled.
    void emptyCatalogue()
    {
        PickerRig rig;
        ModulePickerCardState& card = rig.open(R"({"entries":[]})");
        QCOMPARE(card.view(), ModulePickerCardState::View::Ready);
        QVERIFY(card.sections().isEmpty());
        QVERIFY(!card.canContinue());
        card.continuePressed();
        QCOMPARE(rig.count("POST", kPickerCommit), 0);
    }

    // Whatever fails the load shows the error view; Retry loads again with the picks reset.
    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("status a number") << 200 << QByteArray(R"({"entries":[{"id":"a","status":3}]})");
        QTest::newRow("not an object") << 200 << QByteArray("[]");
        QTest::newRow("server error") << 500 << QByteArray("{}");
    }
    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        PickerRig rig;
        ModulePickerCardState& card = rig.open();
        card.togglePick(QStringLiteral("post"));
        rig.serve("POST", kPickerGenerate, Reply::json(status, reply));
        card.load();
        QTRY_COMPARE(card.view(), ModulePickerCardState::View::Error);
        rig.serve("POST", kPickerGenerate, 200, kCatalog);
        card.load();
        QTRY_COMPARE(card.view(), ModulePickerCardState::View::Ready);
        QCOMPARE(card.pickedIds(), (QStringList{"hidden", "soon", "post", "mentions"}));
    }

    // With the simulated onboarding backend installed both the catalogue and the pick go to it:
    // the simulated walk moves on and the real service is left alone.
    void simulatedBackend()
    {
        PickerRig rig;
        loopback::Server simulated;
        QVERIFY(simulated.listen());
        simulated.route(QStringLiteral("POST"), QString::fromLatin1(kPickerGenerate), Reply::json(200, kCatalog));
        simulated.route(QStringLiteral("POST"), QString::fromLatin1(kPickerCommit), Reply::json(200, "{}"));
        rig.env.services().made<SimulatedOnboardingDio>().active = engineOver(simulated);
        rig.page = std::make_unique<ModulePickerPageController>(rig.env.services());
        rig.page->start();
        ModulePickerCardState& card = *rig.page->card();
        QTRY_COMPARE(card.view(), ModulePickerCardState::View::Ready);
        card.continuePressed();
        QTRY_COMPARE(rig.location(), QStringLiteral("/onboarding/walker"));
        QCOMPARE(simulated.count(QStringLiteral("POST"), QString::fromLatin1(kPickerCommit)), 1);
        QCOMPARE(rig.count("POST", kPickerCommit), 0);
        QCOMPARE(rig.count("POST", kPickerGenerate), 0);
    }
};

MORVANE_TEST(ModulePickerTest)

#include "module_picker_tests.moc"
