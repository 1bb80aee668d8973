// The strategy card gallery: the two sample drafts as the resource holds them, picking a draft,
// the card's two buttons (a message for one second, nothing sent), and the developer routes
// refused in a production build.

#include "developer_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "config/env_config.h"
#include "features/developer/strategy_card_gallery.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

// Opens the strategy card gallery both through its developer route and by direct construction, and
// compares what it shows with the sample drafts that strategyGalleryFixtures() hands out. The
// drafts are checked field by field first; the page tests then lean on them, comparing the card
// and notes with the same list instead of repeating the texts. Time moves only through the rig's
// clock, so the life of a button's message is measured to the millisecond. The last tests look at
// the page files named by the registry and at both developer routes under two environments.
class StrategyGalleryTest : public QObject {
    Q_OBJECT

    static QStringList identifiers(const ProposedSubjectManifest& subject, const char* key)
    {
        QStringList out;
        // A draft without identifiers, or without this key, gives an empty list, so the size
        // checks in fixtures() fail as ordinary mismatches. The presence test has to come first,
        // because the lines after it dereference the value.
        if (!subject.identifiers || !subject.identifiers->contains(key)) return out;
        for (const Json& v : (*subject.identifiers)[key]) out << QString::fromStdString(v.get<std::string>());
        return out;
    }

private Q_SLOTS:
    // The counts, order and texts here are the contract with the resource: editing a draft means
    // editing this test too. The order of the two drafts also matters to picking(), which expects
    // their labels at indexes 0 and 1.
    void fixtures()
    {
        const QList<StrategyGalleryFixture>& all = strategyGalleryFixtures();
        QCOMPARE(all.size(), 2);
        // Addresses are compared, not contents, so a second parse into another list would fail
        // here even if it held equal drafts.
        QCOMPARE(&strategyGalleryFixtures(), &all); // read once

        const StrategyGalleryFixture& linkedin = all.at(0);
        QCOMPARE(linkedin.label, QStringLiteral("LinkedIn — operator-class cohort"));
        QVERIFY(linkedin.notes.startsWith(QStringLiteral("Mirrors the 10K LinkedIn goal screenshot — one multi-handle COHORT Subject")));
        // The length may drift by 40 either way, so 470 to 550 passes. This lets small wording
        // edits through but catches a truncated narrative, and the real length is printed on
        // failure.
        QVERIFY2(qAbs(linkedin.payload.narrative.size() - 510) <= 40, qPrintable(QString::number(linkedin.payload.narrative.size())));
        QCOMPARE(linkedin.payload.goalSummary.value_or(QString()), QStringLiteral("10K followers on LinkedIn by end of 2026"));
        QCOMPARE(linkedin.payload.subjects.size(), 1);
        QCOMPARE(linkedin.payload.subjects.first().proposalId, QStringLiteral("subj-1"));
        QCOMPARE(linkedin.payload.subjects.first().category, QStringLiteral("COHORT"));
        QCOMPARE(identifiers(linkedin.payload.subjects.first(), "linkedin").size(), 5);
        QCOMPARE(linkedin.payload.decisions.size(), 1);
        const ProposedDecisionManifest& daily = linkedin.payload.decisions.first();
        // The extra parentheses are needed: QCOMPARE is a macro, and the comma inside the braces
        // would otherwise split the value into two arguments. The number goes with the word: 1440
        // is 24 times the 60 that the hourly decision below carries.
        QCOMPARE(daily.cadence, (ManifestCadence{QStringLiteral("daily"), 1440}));
        QCOMPARE(daily.boundTo.value_or(QStringList()),
                 QStringList({"keyword:agentic AI", "keyword:AI Chief of Staff", "keyword:bootstrapped founders", "keyword:Political tech India",
                              "keyword:operator intelligence", "keyword:contrarian AI takes"}));
        QCOMPARE(daily.actions.size(), 2);
        // Comparing with an engaged optional demands that the score is present as well as equal; a
        // missing score does not compare equal to 9.
        QCOMPARE(daily.actions.at(0).relevanceScore, std::optional<int>(9));
        QCOMPARE(daily.actions.at(1).relevanceScore, std::optional<int>(5));
        QVERIFY(linkedin.payload.routines.isEmpty());

        const StrategyGalleryFixture& cross = all.at(1);
        QCOMPARE(cross.label, QStringLiteral("Cross-channel — accounts + keywords + routines"));
        QVERIFY(cross.notes.startsWith(QStringLiteral("Stress test: COHORT Subject with handles + keyword chips")));
        // Same tolerance as for the first draft, here 260 to 340.
        QVERIFY2(qAbs(cross.payload.narrative.size() - 300) <= 40, qPrintable(QString::number(cross.payload.narrative.size())));
        QCOMPARE(cross.payload.goalSummary.value_or(QString()), QStringLiteral("Compound B2B operator audience across LinkedIn + Twitter"));
        const ProposedSubjectManifest& cohort = cross.payload.subjects.first();
        QCOMPARE(cohort.proposalId, QStringLiteral("subj-2a"));
        QCOMPARE(cohort.proposedName, QStringLiteral("Operator-class B2B founders"));
        QCOMPARE(identifiers(cohort, "linkedin").size(), 3);
        QCOMPARE(identifiers(cohort, "twitter").size(), 3);
        QCOMPARE(identifiers(cohort, "keywords"), QStringList({"agentic systems", "B2B distribution", "founder economics"}));
        QCOMPARE(cross.payload.decisions.size(), 2);
        QCOMPARE(cross.payload.decisions.at(0).cadence, (ManifestCadence{QStringLiteral("hourly"), 60}));
        // The part after "subject:" is the proposalId checked above for the cohort, so renaming
        // the subject in the resource without this entry would break the link between decision and
        // subject.
        QCOMPARE(cross.payload.decisions.at(0).boundTo.value_or(QStringList()), QStringList({"subject:subj-2a"}));
        QCOMPARE(cross.payload.decisions.at(0).actions.size(), 1);
        QCOMPARE(cross.payload.decisions.at(0).actions.first().relevanceScore, std::optional<int>(8));
        QCOMPARE(cross.payload.decisions.at(1).cadence, (ManifestCadence{QStringLiteral("daily"), 1440}));
        QCOMPARE(cross.payload.decisions.at(1).boundTo.value_or(QStringList()),
                 QStringList({"keyword:AI EA", "keyword:operator copilot", "keyword:agentic ops"}));
        // A decision may come without actions: the draft is still read, and the list is empty
        // rather than the whole entry being dropped.
        QVERIFY(cross.payload.decisions.at(1).actions.isEmpty());
        QCOMPARE(cross.payload.routines.size(), 2);
        QCOMPARE(cross.payload.routines.at(0).routineType, QStringLiteral("Tuesday LinkedIn long-form draft"));
        QCOMPARE(cross.payload.routines.at(0).cadence, QStringLiteral("Every Tuesday 09:00 IST"));
        QCOMPARE(cross.payload.routines.at(1).routineType, QStringLiteral("Friday plan-landed verification"));
        QCOMPARE(cross.payload.routines.at(1).cadence, QStringLiteral("Every Friday 18:00 IST"));
        QCOMPARE(cross.payload.routines.at(1).description,
                 QStringLiteral("Checks Tuesday post + week's commitments landed; surfaces a PendingAction with a re-plan prompt if either is missing."));
    }

    // Entries that are no draft are left out; the rest keep their order.
    void unreadableFixtures()
    {
        // Five entries go in. The second has no payload, the third has a number as its narrative
        // and the fourth is a bare string, so only "a" and "b" remain. Notes decide nothing here:
        // "a" has none and "b" has only blanks, yet both are kept.
        const QList<StrategyGalleryFixture> read = readStrategyGalleryFixtures(
            R"([{"label":"a","payload":{"narrative":"n","conversationId":"c"}},{"label":"no payload"},
                {"label":"bad","payload":{"narrative":1}},"x",{"label":"b","notes":"  ","payload":{"narrative":"m","conversationId":"d"}}])");
        QCOMPARE(read.size(), 2);
        QCOMPARE(read.at(0).label, QStringLiteral("a"));
        QCOMPARE(read.at(1).label, QStringLiteral("b"));
        // Text that is no JSON at all gives an empty list, not an exception.
        QVERIFY(readStrategyGalleryFixtures("not json").isEmpty());
    }

    // The route's page opens on the first draft; a chip picks another, the selected chip and an
    // unknown index change nothing, and a new pick closes the opened bullets.
    void picking()
    {
        DeveloperRig rig;
        auto* page = rig.feature.open<StrategyCardGalleryController>(QStringLiteral("/_dev/strategy-card"));
        QVERIFY(page);
        QCOMPARE(page->labels(), QStringList({"LinkedIn — operator-class cohort", "Cross-channel — accounts + keywords + routines"}));
        QCOMPARE(page->selectedIndex(), 0);
        QCOMPARE(page->card().value(QStringLiteral("narrative")).toString(), strategyGalleryFixtures().at(0).payload.narrative);
        QCOMPARE(page->notes(), strategyGalleryFixtures().at(0).notes);
        QVERIFY(page->hasNotes());

        // The spy is attached after the page has opened, so the count starts at zero for the picks
        // below. With two drafts, 2 is the first index past the end and -1 the one before the
        // start.
        QSignalSpy changed(page, &StrategyCardGalleryController::selectionChanged);
        page->select(0);
        page->select(2);
        page->select(-1);
        QCOMPARE(changed.size(), 0);
        // A bullet is opened before the pick so that the empty list at the end shows the pick
        // cleared it, and not that nothing was ever open.
        page->toggleBullet(1);
        QCOMPARE(page->expandedBullets(), QVariantList({1}));
        page->select(1);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(page->selectedIndex(), 1);
        QCOMPARE(page->card().value(QStringLiteral("narrative")).toString(), strategyGalleryFixtures().at(1).payload.narrative);
        QCOMPARE(page->notes(), strategyGalleryFixtures().at(1).notes);
        QVERIFY(page->expandedBullets().isEmpty());
    }

    // Qt Test calls a slot ending in _data before the slot of the same name and then runs that
    // slot once per row, so both buttons go through the same timeline.
    void cardButtons_data()
    {
        QTest::addColumn<bool>("lockIn");
        QTest::addColumn<QString>("message");
        QTest::newRow("lock in") << true << "Lock it in tapped";
        QTest::newRow("tweak") << false << "Tweak something tapped";
    }
    // A message for one second, started again by a second tap; nothing goes out.
    void cardButtons()
    {
        QFETCH(bool, lockIn);
        QFETCH(QString, message);
        DeveloperRig rig;
        auto* page = rig.feature.open<StrategyCardGalleryController>(QStringLiteral("/_dev/strategy-card"));
        // Taken before the first tap and compared at the very end, to show that neither button
        // alters the card.
        const QVariantMap card = page->card();
        lockIn ? page->lockIn() : page->tweak();
        QCOMPARE(page->message(), message);
        QVERIFY(page->messageShown());
        // The timeline in milliseconds: taps at 0 and 600, checks at 1200, 1599 and 1600. Had the
        // second tap not restarted the second, the message would have gone at 1000; instead it
        // lasts until 600 + 1000 = 1600.
        rig.feature.clock().advance(std::chrono::milliseconds(600));
        lockIn ? page->lockIn() : page->tweak();
        rig.feature.clock().advance(std::chrono::milliseconds(600));
        QVERIFY(page->messageShown());
        rig.feature.clock().advance(std::chrono::milliseconds(399));
        QVERIFY(page->messageShown());
        rig.feature.clock().advance(std::chrono::milliseconds(1));
        QVERIFY(!page->messageShown());
        // Settling comes before the look at the request log, so that a request started by a tap
        // but not yet arrived would still be counted.
        QVERIFY(settle());
        QVERIFY(rig.feature.server().requests().isEmpty());
        QCOMPARE(page->card(), card);
    }

    void blankNotes()
    {
        DeveloperRig rig;
        // This is a copy, so blanking its notes leaves the shared list untouched for the other
        // tests.
        StrategyGalleryFixture blank = strategyGalleryFixtures().at(0);
        blank.notes = QStringLiteral(" \n\t ");
        // Built directly with a list of one draft, because the route's page shows the shared
        // drafts and neither of those has blank notes.
        StrategyCardGalleryController page(rig.feature.clock(), {blank});
        QVERIFY(!page.hasNotes());
    }

    // Both route pages are the feature's own files, compiled in where the registry says.
    void registeredPages()
    {
        DeveloperRig rig;
        for (const char* name : {"FCMDebugPage", "StrategyCardGalleryPage"}) {
            // Putting a colon before the URL's path turns it into a Qt resource name: qrc:/a/B.qml
            // becomes :/a/B.qml. The existence check therefore looks among the compiled-in
            // resources, not on disk.
            const QUrl component = rig.feature.core().made<PageRegistry>().component(QString::fromLatin1(name));
            QVERIFY2(QFile::exists(QLatin1Char(':') + component.path()), name);
        }
    }

    void productionRefuses_data()
    {
        QTest::addColumn<QString>("location");
        QTest::newRow("push diagnostics") << "/debug/fcm";
        QTest::newRow("strategy card gallery") << "/_dev/strategy-card";
    }
    void productionRefuses()
    {
        QFETCH(QString, location);
        {
            // The default rig comes first to show that the location is reachable at all; without
            // this, a mistyped route would pass the production half as a refusal. The braces end
            // this rig before the production one is built.
            DeveloperRig rig;
            rig.feature.router().go(location);
            QCOMPARE(rig.feature.router().currentLocation(), location);
            QVERIFY(rig.feature.top<QObject>());
        }
        DeveloperRig rig(EnvConfig::Environment::production);
        // Starts from an ordinary page, so the refused location is asked for while another one is
        // already shown.
        rig.feature.router().go(QStringLiteral("/dashboard"));
        rig.feature.router().go(location);
        const QString shown = rig.feature.router().currentLocation();
        QObject* controller = rig.feature.top<QObject>();
        QVERIFY2(shown != location, qPrintable(shown));
        // The test doesn't fix where the user lands, only that it is neither the asked location
        // nor one of the two developer controllers. A null controller passes as well, since
        // qobject_cast of null gives null.
        QVERIFY(!qobject_cast<FcmDebugController*>(controller) && !qobject_cast<StrategyCardGalleryController*>(controller));
    }
};
// The class with Q_OBJECT lives in a .cpp file, so the generated moc source has to be included
// after it, as the next line does.
MORVANE_TEST(StrategyGalleryTest)

#include "strategy_gallery_tests.moc"
