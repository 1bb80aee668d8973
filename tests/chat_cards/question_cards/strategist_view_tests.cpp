// The strategist primitives: the question with its recommended answer and the plan whose
// sections open one at a time, each answering only through the renderer's signals.

#include "card_view_fixture.h"

#include "support/test_main.h"

#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "features/chat_cards/strategist/strategist_display.h"

namespace {
// The window body that OwnRootKit loads. Each handler assigns a new list made with concat, so
// events keeps the answers in the order they arrived. The free text of a continue is put in
// quotes, so an empty one still shows as ''.
const char* const kRendererWindow = R"(
    property var display: ({})
    property var events: []
    color: AppTheme.bg
    StrategistRenderer {
        objectName: "renderer"
        x: 20; y: 20
        width: 600
        display: window.display
        onContinueRequested: (index, text) => window.events = window.events.concat(["continue " + index + " '" + text + "'"])
        onUseDefaultRequested: index => window.events = window.events.concat(["default " + index])
        onPrimaryRequested: window.events = window.events.concat(["primary"])
        onSecondaryRequested: window.events = window.events.concat(["secondary"])
    }
)";

// Both calls in a test build the same question and differ only in busy, so any change in the view
// comes from that flag. recommendedIndex counts from zero: 2 is "Reputation".
QVariantMap questionDisplay(bool busy)
{
    QuestionCardDisplay d;
    d.question = QStringLiteral("Got the category right?");
    d.options = {"Audience", "Revenue", "Reputation"};
    d.recommendedIndex = 2;
    d.reasoning = QStringLiteral("I was not sure.");
    d.reasoningSource = QStringLiteral("Step 6 category inference");
    d.caption = QStringLiteral("I tagged this as reputation.");
    d.busy = busy;
    return d.toVariant();
}

QStringList eventsOf(QQuickWindow* window) { return window->property("events").toStringList(); }
} // namespace

// Both tests drive StrategistRenderer through one display map and read its answers back from the
// window's events list. A new display is set as a whole, so whatever survives the swap is state
// the view holds itself.
class StrategistViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this after each test function, which ties the warning check to the test that
    // has just finished.
    void cleanup()
    {
        NO_QML_WARNINGS();
    }

    // The user's pick must outlive two display swaps: the recommendation starts selected, option 0
    // is tapped while busy, and that choice has to be there still once busy ends.
    void questionKeepsItsPickAcrossBusy()
    {
        OwnRootKit h;
        QQuickWindow* window = h.load(kRendererWindow, 660, 700);
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("display", questionDisplay(false));
        QTRY_VERIFY(shownItem(h, "optionChip_2"));
        QVERIFY(shownItem(h, "optionChip_2")->property("selected").toBool());
        QVERIFY(shownOnScreen(findVisualItem(h.item("optionChip_2"), "recommendedTag")));
        QVERIFY(!shownOnScreen(findVisualItem(h.item("optionChip_0"), "recommendedTag")));
        QVERIFY(!shownItem(h, "questionProgress"));

        // Busy: the chips and the disclosure still react, the answers do not.
        window->setProperty("display", questionDisplay(true));
        QVERIFY(tapItem(window, h.item("optionChip_0")));
        QTRY_VERIFY(h.item("optionChip_0")->property("selected").toBool());
        QVERIFY(tapItem(window, h.item("whyAskingToggle")));
        QTRY_VERIFY(shownItem(h, "reasoningBox"));
        // The source line is built from reasoningSource: a "SOURCE: " prefix, then the text in
        // capitals.
        QCOMPARE(h.item("reasoningSource")->property("text").toString(), QStringLiteral("SOURCE: STEP 6 CATEGORY INFERENCE"));
        QVERIFY(tapItem(window, h.item("continueButton")));
        QVERIFY(tapItem(window, h.item("useDefaultLink")));
        // events is never cleared, so an answer that slipped out late during busy would also spoil
        // the full comparison at the end.
        QCOMPARE(eventsOf(window), QStringList());

        window->setProperty("display", questionDisplay(false));
        QVERIFY(h.item("optionChip_0")->property("selected").toBool());
        QVERIFY(tapItem(window, h.item("continueButton")));
        QVERIFY(tapItem(window, h.item("useDefaultLink")));
        // The two answers carry different indexes on purpose: continue reports the tapped option
        // 0, while the default reports the recommended option 2, whatever is selected.
        QTRY_COMPARE(eventsOf(window), (QStringList{"continue 0 ''", "default 2"}));
    }

    void planSectionsOpenOneAtATime()
    {
        OwnRootKit h;
        QQuickWindow* window = h.load(kRendererWindow, 660, 900);
        QVERIFY2(window, qPrintable(h.errors()));
        OnboardingProposalParts parts;
        parts.name = QStringLiteral("Spring");
        parts.narrative = QStringLiteral("Why it works.");
        parts.cadenceMinutes = 1440;
        window->setProperty("display", strategist::onboardingProposalToRatification(parts).toVariant());
        QTRY_VERIFY(shownItem(h, "section_cadence"));
        // The proposal was given no track and no actions, so those sections do not exist at all.
        // That is stronger than being hidden, which is why item is used here and not shownItem.
        QVERIFY(!h.item("section_track") && !h.item("section_actions"));
        const auto isOpen = [&h](const char* name) { return h.item(name)->property("open").toBool(); };
        QVERIFY(isOpen("section_cadence"));
        QVERIFY(!isOpen("section_narrative"));
        QQuickItem* cadenceHeader = h.item("section_cadence");
        // Mouse events take window coordinates, hence mapToScene. The click goes 20 pixels below
        // the top edge and not to the middle, since the middle of an open section can lie in its
        // body.
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          cadenceHeader->mapToScene(QPointF(cadenceHeader->width() / 2, 20)).toPoint());
        QTRY_VERIFY(!isOpen("section_cadence"));
        // Closing the open section opens no other one, so a plan may have all its sections closed.
        QVERIFY(!isOpen("section_narrative"));
        QQuickItem* narrativeHeader = h.item("section_narrative");
        // Closing the first section moves what lies below it. The position of the narrative
        // section is worked out only after the pending layout pass, or the click would go to its
        // old place.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                          narrativeHeader->mapToScene(QPointF(narrativeHeader->width() / 2, 20)).toPoint());
        QTRY_VERIFY(isOpen("section_narrative"));
        QVERIFY(!isOpen("section_cadence"));
        QVERIFY(tapItem(window, h.item("primaryAction")));
        QVERIFY(tapItem(window, h.item("secondaryAction")));
        QTRY_COMPARE(eventsOf(window), (QStringList{"primary", "secondary"}));
    }
};

MORVANE_TEST(StrategistViewTest)

#include "strategist_view_tests.moc"
