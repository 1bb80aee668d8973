/*
 * Loads interrupt cards into a real Qt Quick window and drives them with taps and keys, then reads
 * the QML items by object name and the answers that reach the sink. A test builds its services,
 * chat and harness, loads the window, and then sets the metadata, the card state and the chat as
 * properties. The sink is made anew before each test and dropped in cleanup, where QML warnings
 * are checked too. Since bindings and layout settle through the event loop, results of a tap are
 * polled for rather than read at once. The last test paints four cards in the light and dark
 * themes and saves the pictures.
 */
#include "story_fixture.h"
#include "prerequisite_recorder.h"
#include "support/kit_harness.h"

#include "support/qml_warnings.h"
#include "support/quick_items.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "features/chat/service/chat_service.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "features/chat_cards/interrupt_card/interrupt_cards.h"
#include "features/chat_cards/interrupt_card/prerequisite_card_states.h"

#include <QTest>
#include <QtQuickTest/quicktest.h>

namespace {

// The properties start out empty and are filled from C++ after loading, so the card has to cope
// with a null chat and state at first. The names chat, cards and metadataJson must match the
// setProperty() calls in the tests. The Flickable takes its height from the card, so a card taller
// than the window can still be scrolled.
const char* const kStoryCardWindow = R"(
    property QtObject chat: null
    property QtObject cards: null
    property string metadataJson: ""
    color: AppTheme.bg
    Flickable {
        anchors.fill: parent
        contentHeight: card.implicitHeight
        ChatInterruptCard {
            id: card
            width: 560
            chat: window.chat
            cardState: window.cards
            messageId: "msg-1"
            interruptId: "int-1"
            metadataJson: window.metadataJson
        }
    }
)";

// Collects the placeholder of each chapter field from row 0 upwards and stops at the first index
// without a row. A result of three therefore means rows 0 to 2 with no gap. It gives up after ten
// rows, so it can't be used to count longer plans.
QStringList visibleHints(QQuickItem* root)
{
    QStringList out;
    for (int i = 0; i < 10; ++i) {
        QQuickItem* row = findVisualItem(root, QStringLiteral("storyChapterRow_%1").arg(i), true);
        if (!row) break;
        out << findVisualItem(row, QStringLiteral("storyChapterField"), true)->property("placeholderText").toString();
    }
    return out;
}

// The empty title and the absent target date are deliberate: they give the "New comic" heading,
// the "Not set" date and a picker that opens on today. The order of the keys matters as well,
// because a test looks for neighbouring keys in the answer text.
const char* const kViewStory = R"({"proposalId":"sp-1","workKind":"comic","title":"","premise":"A cat who keeps the lighthouse lamp",
    "characters":"Moss, the cat","setting":"A windy coast","visualStyle":"Ink and watercolour",
    "chapterPlan":["Storm","Lamp","Dawn"],"cadence":"One page every week"})";

// The middle slide has an empty heading and only a subheading, so the picture also shows a slide
// without its main line.
const char* const kViewDeck = R"({"proposalIndexId":"pi","spec":{"title":"Spring launch","theme":"dark","placementPreset":"linkedin-carousel",
    "slides":[{"heading":"Why now","bullets":["Demand is up 40%"]},{"heading":"","subheading":"The plan"},{"heading":"Ask"}]}})";

const char* const kViewConnection = R"({"provider":"linkedin","reason":"I post the weekly digest to your company page."})";

} // namespace

class StoryCardViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every test function and every data row, so each
    // starts with no answers recorded.
    void init()
    {
        m_sink.emplace();
    }
    void cleanup()
    {
        // The test's own window, chat and services are local to it and already gone here. The sink
        // goes last, so it outlives the services it answered for.
        m_sink.reset();
        NO_QML_WARNINGS();
    }

    // The picker opens on the card's dates as days (today, the stored date or today, 1 January
    // five years on) and its choice comes back as that day.
    void storyDatePickerRoundTrip()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        // The order of these locals matters: they are destroyed in reverse, so the harness goes
        // before the chat its card points to, and the chat before the services it was built on.
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kStoryCardWindow, 600, 1400);
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("metadataJson", cardMetadata("story-project-proposal-v1", kViewStory));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("editToggle"));
        QVERIFY(tapItem(window, h.item("editToggle")));
        QTRY_VERIFY(shownOnScreen(h.item("storyDateField")));
        QVERIFY(tapItem(window, h.item("storyDateField")));
        // The picker is found through the QObject tree under its field and used only by property
        // and method names, since the test has no C++ type for it.
        QObject* picker = h.item("storyDateField")->findChild<QObject*>(QStringLiteral("storyDatePicker"));
        QVERIFY(picker);
        QTRY_VERIFY(picker->property("opened").toBool());
        // Local time has to be restored before the day is taken. Midnight in a zone two hours
        // ahead of UTC is 22:00 UTC of the day before, so reading the UTC day would be off by one.
        const QDate first = picker->property("firstDate").toDateTime().toLocalTime().date();
        QVERIFY(first.isValid());
        // The story has no stored date, so the picker opens on its first day. Everything is
        // measured from the picker's own first date, not from a clock read here, so a run across
        // midnight still agrees.
        QCOMPARE(picker->property("initialDate").toDateTime().toLocalTime().date(), first);
        QCOMPARE(picker->property("lastDate").toDateTime().toLocalTime().date(), QDate(first.year() + 5, 1, 1));
        // Forty days is longer than any month, so the choice lands in another month, and it stays
        // well inside a range of more than four years.
        const QDate chosen = first.addDays(40);
        // A QML function with untyped parameters takes them as QVariant, so the date time is
        // wrapped; passing it under its own type would not match the method. It stands in for the
        // user's choice in the picker.
        QMetaObject::invokeMethod(picker, "finish", Q_ARG(QVariant, QVariant(chosen.startOfDay())));
        // Only the year is checked here, which leaves the wording of the shown date free. The
        // exact day is checked in the answer below.
        QTRY_VERIFY(h.item("storyDateText")->property("text").toString().contains(QString::number(chosen.year())));
        QVERIFY(tapItem(window, h.item("approveButton")));
        // Waits for the one answer before first() is used, because first() must not be called on
        // an empty list.
        QTRY_COMPARE(m_sink->answers.size(), 1);
        QVERIFY2(m_sink->answers.first().contains(chosen.toString(Qt::ISODate)), qPrintable(m_sink->answers.first()));
    }

    void storyChaptersAreEditedInTheCard()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kStoryCardWindow, 600, 1400);
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("metadataJson", cardMetadata("story-project-proposal-v1", kViewStory));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("storyProjectProposalCard"));
        // With an empty title the heading is made from the kind of work. It is for display only:
        // the answer further down still sends an empty title.
        QCOMPARE(h.item("heroTitle")->property("text").toString(), QStringLiteral("New comic"));
        // Read mode: no title field and no target date row.
        QVERIFY(!shownOnScreen(h.item("proposalField_title")));
        QVERIFY(!shownOnScreen(h.item("proposalField_targetDate")));
        QVERIFY(tapItem(window, h.item("editToggle")));
        QTRY_VERIFY(shownOnScreen(h.item("storyDateField")));
        QCOMPARE(h.item("storyDateText")->property("text").toString(), QStringLiteral("Not set"));
        QCOMPARE(visibleHints(window->contentItem()), (QStringList{"Chapter 1 title", "Chapter 2 title", "Chapter 3 title"}));
        // Row numbers start at 0, so this removes the second chapter, "Lamp".
        QVERIFY(tapItem(window, findVisualItem(h.item("storyChapterRow_1"), "storyChapterRemove", true)));
        // The hints are numbered by position, so after the removal they run 1 and 2 without a gap.
        QTRY_COMPARE(visibleHints(window->contentItem()), (QStringList{"Chapter 1 title", "Chapter 2 title"}));
        // The chapter after the removed one moves up: row 1 now holds "Dawn", which shows that the
        // right entry went and not just the last row.
        QCOMPARE(findVisualItem(h.item("storyChapterRow_1"), "storyChapterField")->property("text").toString(), QStringLiteral("Dawn"));
        // Adds a third chapter and leaves it blank, to see below what becomes of it in the answer.
        QVERIFY(tapItem(window, h.item("storyAddChapter")));
        QTRY_COMPARE(visibleHints(window->contentItem()).size(), 3);
        QVERIFY(tapItem(window, h.item("approveButton")));
        QTRY_COMPARE(m_sink->answers.size(), 1);
        QVERIFY2(m_sink->answers.first().contains(R"("workKind":"comic","title":"")"), qPrintable(m_sink->answers.first()));
        // Three rows were open but only "Storm" and "Dawn" are sent, so the blank chapter is
        // dropped. The brace right after the cadence shows that no unset target date was added
        // behind it.
        QVERIFY2(m_sink->answers.first().contains(R"("chapterPlan":["Storm","Dawn"],"cadence":"One page every week"}])"),
                 qPrintable(m_sink->answers.first()));
    }

    void deckEditPositionHoldsApproveBack()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kStoryCardWindow, 600, 900);
        QVERIFY(window);
        // The slide index counts from 0, while the field and the sentence count from 1: index 2 is
        // shown as 3.
        window->setProperty("metadataJson", cardMetadata("presentation-edit-proposal-v1",
            R"({"artifactId":"d","proposalIndexId":"p","operation":"remove","slideIndex":2,"before":{"heading":"Old"}})"));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("deckPositionField"));
        QQuickItem* field = h.item("deckPositionField");
        QCOMPARE(field->property("text").toString(), QStringLiteral("3"));
        // Key events go to the item with active focus, so without this the keys below would miss
        // the field.
        field->forceActiveFocus();
        // Removes the only digit and leaves the field empty. The sentence then names no number,
        // and approve is held back because there is no position to send.
        QTest::keyClick(window, Qt::Key_Backspace);
        QTRY_COMPARE(h.item("deckChangeDescription")->property("text").toString(), QStringLiteral(R"(Removing the slide ("Old").)"));
        QVERIFY(!h.item("approveButton")->isEnabled());
        QTest::keyClick(window, Qt::Key_A); // letters are not taken
        QTest::keyClick(window, Qt::Key_4);
        // A letter that got through would leave "A4" in the field. Reading slide 4 shows that the
        // A was refused and that approve comes back with a valid number.
        QTRY_COMPARE(h.item("deckChangeDescription")->property("text").toString(), QStringLiteral(R"(Removing slide 4 ("Old").)"));
        QVERIFY(h.item("approveButton")->isEnabled());
    }

    void broadcastAnswerRows_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("approveText"); // empty: no answer row
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("one clean post")
            << R"({"sagaId":"s","title":"Launch","totalPosts":1,"reviewState":"AWAITING_REVIEW","singleItemPreview":{"platform":"x","text":"We are live","media":[{"type":"image","thumbnailUrl":"file:///etc/hosts"}]}})"
            << "Send" << true;
        // A batch of three gets no quick answer, only the button that leads to the review.
        QTest::newRow("three posts") << R"({"sagaId":"s","title":"Launch","totalPosts":3,"reviewState":"IN_PROGRESS"})" << "" << false;
    }
    void broadcastAnswerRows()
    {
        QFETCH(QString, payload);
        QFETCH(QString, approveText);
        QFETCH(bool, placeholder);
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kStoryCardWindow, 600, 900);
        QVERIFY(window);
        window->setProperty("metadataJson", cardMetadata("broadcast-batch-approval-v1", payload.toUtf8().constData()));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("broadcastBatchBody"));
        // The answer buttons and the review button exclude each other: a card shows either approve
        // with decline, or review alone.
        QCOMPARE(shownOnScreen(h.item("approveButton")), !approveText.isEmpty());
        QCOMPARE(shownOnScreen(h.item("declineButton")), !approveText.isEmpty());
        QCOMPARE(shownOnScreen(h.item("broadcastReviewButton")), approveText.isEmpty());
        if (!approveText.isEmpty()) {
            QCOMPARE(h.item("approveButton")->property("text").toString(), approveText);
            QCOMPARE(h.item("declineButton")->property("text").toString(), QStringLiteral("Hold"));
        }
        if (placeholder) {
            QTRY_VERIFY(shownOnScreen(h.item("mediaPlaceholder")));
            QVERIFY(!shownOnScreen(h.item("mediaPicture")));
            // Being hidden is not enough, since a Qt Quick Image loads its source even when it is
            // not visible. The address must never reach the item.
            QCOMPARE(h.item("mediaPicture")->property("source").toString(), QString());
        }
    }

    void connectionRowFollowsOnlyAccountRoutes()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        QStringList routes;
        // Only the route hook is filled in. The test expects a single route and neither an outside
        // page nor a message.
        prerequisite_links::hooksOf(env.services()) = {[&routes](const QString& r) { routes << r; }, {}, {}};
        QQuickWindow* window = h.load(kStoryCardWindow, 600, 900);
        QVERIFY(window);
        window->setProperty("metadataJson", cardMetadata("connection-prerequisite-v1",
                                                          R"({"provider":"rtsp_camera","oauthInitiateUrl":"/tasks"})"));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("connectRow"));
        QCOMPARE(h.item("connectRowText")->property("text").toString(), QStringLiteral("Connect RTSP camera"));
        QVERIFY(tapItem(window, h.item("connectRow")));
        // The sent route /tasks is replaced by the accounts page. Comparing the whole list also
        // shows that the tap led to one place only.
        QTRY_COMPARE(routes, QStringList{"/settings/accounts"});
    }

    void connectRowTakesNoTapsWhileConnecting()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        // The recorder's hooks point back to it, so it is declared before the harness and outlives
        // the window whose card calls them.
        PrerequisiteAppRecorder app(env.services());
        app.outcome = QStringLiteral("hold");
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kStoryCardWindow, 600, 900);
        QVERIFY2(window, qPrintable(h.errors()));
        // Written out as just the kind and the payload. In this form the card shows its own three
        // buttons, and the usual approve and decline stay hidden.
        window->setProperty("metadataJson",
                            R"({"payloadKind":"connection-prerequisite-v1","payload":{"provider":"linkedin"}})");
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(shownOnScreen(h.item("connectNowButton")));
        QVERIFY(shownOnScreen(h.item("saveForLaterButton")));
        QVERIFY(shownOnScreen(h.item("skipThisButton")));
        QVERIFY(!shownOnScreen(h.item("approveButton")));
        QVERIFY(!shownOnScreen(h.item("declineButton")));
        QVERIFY(!shownOnScreen(h.item("connectStatusLine")));

        QVERIFY(tapItem(window, h.item("connectNowButton")));
        // The connector notes the connect and sets release in one go before it suspends, so once
        // this entry is seen release() can be called.
        QTRY_COMPARE(app.connects, QStringList{"linkedin/-"});
        QTRY_VERIFY(h.item("connectNowButton")->property("loading").toBool());
        QTRY_VERIFY(shownOnScreen(h.item("connectStatusLine")));
        QCOMPARE(h.item("connectStatusLine")->property("text").toString(),
                 QStringLiteral("Finishing the connection in your browser. Come back when done."));
        // The taps must reach the window and yet do nothing: while a connection is open the plan
        // can be neither saved nor skipped, and no second connection starts.
        QVERIFY(tapItem(window, h.item("saveForLaterButton")));
        QVERIFY(tapItem(window, h.item("skipThisButton")));
        QVERIFY(tapItem(window, h.item("connectNowButton")));
        // Gives any wrongly accepted tap time to show up, as the two checks below expect that
        // nothing happened and can't wait for it.
        QVERIFY(settleWindow(window));
        QVERIFY(m_sink->answers.isEmpty());
        QCOMPARE(app.connects.size(), 1);

        // The outcome still reads "hold", which the recorder ends as a success. The card then
        // approves the plan by itself, without another tap on save.
        app.release();
        QTRY_COMPARE(m_sink->answers.size(), 1);
        QVERIFY2(m_sink->answers.first().startsWith(R"(int-1 APPROVE {"kind":"confirm-prerequisite-v1")"),
                 qPrintable(m_sink->answers.first()));
        QTRY_VERIFY(!h.item("connectNowButton")->property("loading").toBool());
    }

    void unknownAccountRoutesToSettings()
    {
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        PrerequisiteAppRecorder app(env.services());
        KitHarness h(env.services());
        QQuickWindow* window = h.load(kStoryCardWindow, 600, 900);
        QVERIFY(window);
        // The account has no in-place connection under this label, so the connect button leads to
        // the settings page instead. "Connection" with a capital is still taken as the connection
        // kind.
        window->setProperty("metadataJson",
                            R"({"payloadKind":"source-adapter-prerequisite-v1","payload":{"adapterKind":"Connection","channelLabel":"Mastodon"}})");
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(shownOnScreen(h.item("connectNowButton")));
        QVERIFY(tapItem(window, h.item("connectNowButton")));
        QTRY_COMPARE(app.routes, QStringList{"/settings/accounts"});
        // The status line differs from the one shown while a browser connection is open: the user
        // was sent elsewhere in the app, and the card is not locked.
        QTRY_VERIFY(shownOnScreen(h.item("connectStatusLine")));
        QCOMPARE(h.item("connectStatusLine")->property("text").toString(),
                 QStringLiteral("I'll save this plan once you're back."));
        // The plan can still be skipped from here.
        QVERIFY(tapItem(window, h.item("skipThisButton")));
        QTRY_COMPARE(m_sink->answers.size(), 1);
        // This reject is the only answer, so the trip to the settings page did not save the plan
        // on its own.
        QVERIFY2(m_sink->answers.first().startsWith("int-1 REJECT "), qPrintable(m_sink->answers.first()));
        QVERIFY(app.connects.isEmpty());
    }

    // Each mode has its own file name, so the dark run does not overwrite the light picture.
    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "storycards_light.png";
        QTest::newRow("dark") << true << "storycards_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        TestEnv env;
        m_sink->answerFor(env.services());
        ChatService chat(env.services().interruptDecisions(), env.clock(), env.services().http(), env.services().frameSource());
        KitHarness h(env.services());
        // The theme is set before the window is loaded, so the items are created in the right
        // colours from the start.
        AppTheme::of(h.services()).setDark(dark);
        // The four cards share one chat and one card state and are told apart by their message and
        // interrupt ids, which must therefore differ. The row ends at 16 + 3 × 420 + 2 × 16 =
        // 1308, which fits the window's 1320.
        QQuickWindow* window = h.load(R"(
            property QtObject chat: null
            property QtObject cards: null
            color: AppTheme.bg
            Row {
                x: 16
                y: 16
                spacing: 16
                ChatInterruptCard { objectName: "storyShot"; width: 420; chat: window.chat; cardState: window.cards; messageId: "a"; interruptId: "story" }
                ChatInterruptCard { objectName: "deckShot"; width: 420; chat: window.chat; cardState: window.cards; messageId: "b"; interruptId: "deck" }
                Column {
                    spacing: 16
                    ChatInterruptCard { objectName: "connectShot"; width: 420; chat: window.chat; cardState: window.cards; messageId: "c"; interruptId: "connect" }
                    ChatInterruptCard { objectName: "broadcastShot"; width: 420; chat: window.chat; cardState: window.cards; messageId: "d"; interruptId: "broadcast" }
                }
            }
        )", 1320, 1000);
        QVERIFY2(window, qPrintable(h.errors()));
        h.item("storyShot")->setProperty("metadataJson", cardMetadata("story-project-proposal-v1", kViewStory));
        h.item("deckShot")->setProperty("metadataJson", cardMetadata("presentation-proposal-v1", kViewDeck));
        h.item("connectShot")->setProperty("metadataJson", cardMetadata("connection-prerequisite-v1", kViewConnection));
        // The channel counts add up to the total, 3 + 2 + 1 = 6, so the picture shows a batch that
        // agrees with itself.
        h.item("broadcastShot")->setProperty("metadataJson", cardMetadata("broadcast-batch-approval-v1",
            R"({"sagaId":"s","title":"Spring launch posts","totalPosts":6,"flaggedCount":1,"reviewState":"AWAITING_REVIEW",
                "channelSummary":[{"platform":"twitter","count":3,"mode":"auto"},{"platform":"email","count":2,"mode":"auto"},{"platform":"voice","count":1,"mode":"auto"}]})"));
        window->setProperty("cards", QVariant::fromValue<QObject*>(madeCardState(h.services(), ChatRowKind::InterruptCard, window)));
        window->setProperty("chat", QVariant::fromValue<QObject*>(&chat));
        QTRY_VERIFY(h.item("broadcastBatchBody"));
        QTRY_VERIFY(h.item("connectionPrerequisiteCard"));
        // Qt Quick does layout in the polish step, so a picture taken before it could show cards
        // at unfinished sizes.
        QVERIFY(QQuickTest::qWaitForPolish(window));
        QVERIFY(settleWindow(window));
        // The picture is not compared with a stored one. The test asks only that an image came out
        // and that its surface fits the chosen mode.
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_GALLERY_OUT), file);
        QVERIFY(!image.isNull());
        QVERIFY(paintedInModeSurface(image, dark));
    }

private:
    // An optional, so that init() can build a new sink in place and cleanup() can drop it. It is
    // empty outside a test and must not be used there.
    std::optional<RecordedAnswers> m_sink;
};
MORVANE_TEST(StoryCardViewTest)

#include "story_card_view_tests.moc"
