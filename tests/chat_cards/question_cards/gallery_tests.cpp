// The look of the question, strategy draft, drafted-reply and strategist cards, in both modes.

#include "card_view_fixture.h"

#include "support/fake_clock.h"
#include "support/test_main.h"

#include "services/pending_actions_for_thread_service.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "features/chat/conversation/dm_reply_card.h"
#include "features/chat_cards/strategist/strategist_display.h"

namespace {
// Lays out sample cards in three columns and saves one picture of them per colour mode. The
// question and strategy cards get a state object made by loadCardWindow() and read their content
// from JSON written into the QML; the drafted replies and strategist displays are bound to window
// properties that gallery() fills after loading. The test therefore loads the window, sets the
// mode, fills the properties, waits for two items to show, and only then takes the picture.
const char* const kGalleryWindow = R"QML(
    required property QuestionCardMessageState questionCard
    required property StrategyDraftCardState firstDraft
    required property StrategyDraftCardState secondDraft
    property var pendingDraft
    property var sentDraft
    property var question
    property var plan
    color: AppTheme.bg
    Row {
        x: 20; y: 20
        spacing: 20
        Column {
            width: 560
            spacing: 20
            QuestionCardMessage {
                objectName: "galleryQuestion"
                width: parent.width
                cardState: window.questionCard
                messageId: "msg-q"
                metadataJson: '{"payloadKind":"question-card-v1","payload":{"question":"Which channels should I watch?","kind":"multi_select","options":[{"value":"x","label":"X (Twitter)"},{"value":"li","label":"LinkedIn"},{"value":"news","label":"News sites"}],"maxSelections":2,"allowFreeText":true}}'
            }
            StrategyDraftCardMessage {
                width: parent.width
                cardState: window.firstDraft
                messageId: "msg-s1"
                metadataJson: '{"payloadKind":"strategy-draft-v1","payload":{"narrative":"Buyers decide on price and freshness; answering fast wins them.","conversationId":"c","goalSummary":"Grow the egg shop","subjects":[{"proposalId":"s","proposedName":"Acme","category":"ORGANIZATION","reasoning":"They set the prices your buyers compare.","identifiers":{"twitter":"acmefarms","linkedin":["acme-farms"],"youtube":"acmetv","keywords":["free range eggs"]}}],"decisions":[{"proposalId":"d","name":"R","templateKey":"t","cadence":{"clampedMinutes":60},"reasoning":"Buyers ask before they order.","boundTo":["keyword:farm shop"],"actions":[{"prose":"Reply to every mention within a day. Log the rest."}]}],"routines":[{"routineType":"Weekly digest","description":"A short summary every Friday","cadence":"Fridays"}]}}'
            }
        }
        Column {
            width: 560
            spacing: 20
            StrategyDraftCardMessage {
                width: parent.width
                cardState: window.secondDraft
                messageId: "msg-s2"
                metadataJson: '{"payloadKind":"strategy-draft-v2","payload":{"proposedName":"Spring growth plan","proposedNarrative":"Publish twice a week.","attachToStrategy":{"id":"st","name":"Growth","paused":true},"routines":[{"id":"r","name":"Friday review","cadenceLabel":"Fridays"}],"streams":[{"id":"x","label":"@acme on X","provider":"twitter","cadenceMinutes":60},{"id":"d","label":"Market days","provider":"google_calendar"}]}}'
            }
            DmReplyHitlCard { width: parent.width; snapshot: window.pendingDraft }
            DmReplyHitlCard { width: parent.width; snapshot: window.sentDraft }
            StrategistRenderer { width: parent.width; display: window.question }
        }
        Column {
            width: 560
            spacing: 20
            StrategistRenderer { width: parent.width; display: window.plan }
        }
    }
)QML";
} // namespace

// No pixels are compared with a reference. A row fails when the window does not load, an awaited
// item never shows, the picture is null or the check in cleanup() trips, so a changed look has to
// be judged by eye from the saved files.
class QuestionGalleryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Qt Test calls cleanup() after each data row, so the light and dark runs are checked
        // separately.
        NO_QML_WARNINGS();
    }

    void gallery_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void gallery()
    {
        QFETCH(bool, dark);
        // Owns the three card states. Locals are destroyed in reverse order, so being declared
        // before the harness keeps the states alive until the window is gone.
        QObject cards; // outlives the window
        OwnRootKit h;
        // Each name must match a `required property` of the window, since QML does not create an
        // object whose required properties are left unset. The two strategy drafts get a state
        // each, because one shows a v1 payload and the other a v2 payload. The width holds the
        // columns: 20 + 3 × 560 + 2 × 20 = 1740, which leaves 40 on the right.
        QQuickWindow* window = loadCardWindow(h, kGalleryWindow, 1780, 1500, cards,
                                              {{"questionCard", ChatRowKind::QuestionCard},
                                               {"firstDraft", ChatRowKind::StrategyDraftCard},
                                               {"secondDraft", ChatRowKind::StrategyDraftCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        // Set in both rows, so the light picture does not depend on the mode the theme starts in.
        // The window already exists here, so its colours have to follow through their bindings.
        AppTheme::of(h.services()).setDark(dark);
        // Until this assignment the property is undefined, so the card is first built without a
        // snapshot and filled afterwards. The same holds for the other three properties set below.
        window->setProperty("pendingDraft", dm_reply::snapshotVariant(PendingActionSnapshot::fromJson(J(
            R"({"id":"pa-1","status":"PENDING","payload":{"contactDisplay":"Nora Quinn","channel":"whatsapp",
                "draftText":"Hi! Yes, we still have a slot on Thursday at 10."}})"), FakeClock().now())));
        // An approved draft next to the pending one, so the picture has both the bubble and the
        // outcome row.
        window->setProperty("sentDraft", dm_reply::snapshotVariant(PendingActionSnapshot::fromJson(J(
            R"({"id":"pa-2","status":"APPROVED","payload":{"contactDisplay":"Ben Adler","channel":"instagram","draftText":"See you!"}})"), FakeClock().now())));
        QuestionCardDisplay question;
        question.question = QStringLiteral("Got the category right for \"Grow the newsletter\"?");
        question.options = {"Audience", "Revenue", "Reputation", "Operations", "Personal"};
        // Counted from zero this is "Revenue", the category the caption names.
        question.recommendedIndex = 1;
        question.reasoning = QStringLiteral("Confidence on my pick was 62%. Pick the category that matches what this Goal is really about.");
        question.reasoningSource = QStringLiteral("Step 6 category inference");
        question.progressLabel = QStringLiteral("Review 2 of 5");
        question.caption = QStringLiteral("I tagged this as revenue.");
        window->setProperty("question", question.toVariant());
        OnboardingProposalParts parts;
        parts.name = QStringLiteral("Spring growth plan");
        parts.narrative = QStringLiteral("Publish twice a week and answer every reply within a day.");
        parts.cadenceMinutes = 90;
        parts.subjectNames = QStringList{"Acme Farms", "Free range eggs", "Farm shops"};
        parts.routineDescriptions = QStringList{"A Friday review of the week's numbers", "A reply to every mention"};
        parts.advisory = QStringLiteral("This overlaps with your Growth plan.");
        // The plan goes through the onboarding conversion instead of being written as a finished
        // display, so the picture also shows what that conversion makes of the parts. The renderer
        // type is the same as for the question; the variant alone decides what it draws.
        window->setProperty("plan", strategist::onboardingProposalToRatification(parts).toVariant());
        // The picture is a single grab, so both items must be on screen first; without the waits
        // it could catch a window that is still being filled.
        QTRY_VERIFY(shownItem(h, "galleryQuestion"));
        QTRY_VERIFY(shownItem(h, "strategyRatificationPrimitive"));
        // One file name per mode, so the dark row does not overwrite the light picture.
        const QImage shot = saveGalleryShot(window, QStringLiteral(MORVANE_GALLERY_OUT),
                                            dark ? QStringLiteral("questions_dark.png") : QStringLiteral("questions_light.png"));
        QVERIFY(!shot.isNull());
    }
};

MORVANE_TEST(QuestionGalleryTest)

#include "gallery_tests.moc"
