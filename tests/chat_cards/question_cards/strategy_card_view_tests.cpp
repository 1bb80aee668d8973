// Strategy drafts in the transcript: which form a draft gets, locking it in, tweaking it with
// a note, the bullets that open, and the check cadence of each committed source.

#include "card_view_fixture.h"

#include "support/test_main.h"

#include "app/toast_queue.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "features/chat_cards/cards/source_cadence_row.h"

namespace {
// Only cardState is required, so it has to be passed in while the window loads; the other
// properties have defaults and are set afterwards by each test. The 40 added to the content height
// leaves 20 pixels above the card, matching its y, and 20 below.
const char* const kStrategyWindow = R"(
    required property StrategyDraftCardState cardState
    property QtObject chat: null
    property string metadataJson: ""
    property string interruptId: "int-s"
    color: AppTheme.bg
    Flickable {
        anchors.fill: parent
        contentHeight: card.height + 40
        StrategyDraftCardMessage {
            id: card
            objectName: "card"
            cardState: window.cardState
            x: 20; y: 20
            width: 600
            chat: window.chat
            messageId: "msg-1"
            interruptId: window.interruptId
            metadataJson: window.metadataJson
        }
    }
)";

// The tests depend on several details here. conversationId must match commitPath, the action's two
// sentences feed the first bullet, the routine's name and description feed the second, and
// clampedMinutes 60 becomes "every hour" in the cadence sentence.
const char* const kDraftV1 = R"({"narrative":"Small, steady steps beat big launches.","conversationId":"conv-1",
    "goalSummary":"Grow the egg shop",
    "subjects":[{"proposalId":"s1","proposedName":"Acme","category":"ORGANIZATION","reasoning":"They set prices.",
                 "identifiers":{"twitter":"acme","linkedin":["acme-co"],"keywords":["eggs"]}}],
    "decisions":[{"proposalId":"d1","name":"Mentions","templateKey":"t","cadence":{"clampedMinutes":60},
                  "reasoning":"Buyers ask about these.","boundTo":["keyword:free range"],
                  "actions":[{"prose":"Reply to every mention within a day. Log the rest in the weekly sheet."}]}],
    "routines":[{"routineType":"Weekly digest","description":"A short summary every Friday","cadence":"Fridays"}]})";

// The first stream has no cadenceMinutes and the second has 60, so the sheet shows one default and
// one given cadence. attachToStrategy is what brings up the attach notice.
const char* const kDraftV2 = R"({"proposedName":"Spring plan","proposedNarrative":"Grow the list.",
    "attachToStrategy":{"id":"st1","name":"Growth","paused":true},
    "routines":[{"id":"r1","name":"Weekly digest","cadenceLabel":" Fridays "}],
    "streams":[{"id":"s1","label":"@acme on X","provider":"twitter"},
               {"id":"s2","label":"Launch dates","provider":"google_calendar","cadenceMinutes":60}]})";

// The conv-1 part must stay equal to conversationId in the first draft, or the commit would miss
// the route the test serves.
QString commitPath() { return QStringLiteral("/setup/sessions/conv-1/commit"); }

// Titles come in the order of the queue's ids, and an empty list means that no toast was raised.
// Comparing the whole list therefore also catches an extra toast.
QStringList toastTitles(const ToastQueue& toasts)
{
    QStringList titles;
    for (quint64 id : toasts.ids()) titles << toasts.titleOf(id);
    return titles;
}
} // namespace

// Most tests here load the card into a real window, set metadataJson and then work the buttons,
// checking what reaches the loopback server. Locking in takes two requests in a fixed order: the
// commit first, then the response that resumes the conversation. The cadence tests drive
// SourceCadenceRowState without a window, except the last, which goes through the sheet's menu.
class StrategyCardViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        NO_QML_WARNINGS();
    }

    // shown is the object name of the form that must appear. line is the exact fallback text and
    // stays empty for rows that get a proper form.
    void formFollowsTheDraftsGeneration_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("line");
        QTest::newRow("first generation") << cardMetadata("strategy-draft-v1", kDraftV1) << "strategyRatificationCard" << "";
        // With no kind to go by, the shape of the payload decides, and this one reads as a
        // first-generation draft.
        QTest::newRow("no kind, first generation")
            << QStringLiteral(R"({"payload":%1})").arg(QString::fromUtf8(kDraftV1)) << "strategyRatificationCard" << "";
        QTest::newRow("second generation") << cardMetadata("strategy-draft-v2", kDraftV2) << "strategyDraftSheet" << "";
        // Parses as a first-generation draft, but its kind says second: never read as the first.
        QTest::newRow("second generation without proposedName")
            << cardMetadata("strategy-draft-v2", R"({"proposedNarrative":"N","narrative":"N","conversationId":"c"})")
            << "strategyDraftFallback" << "(strategy draft could not be rendered — invalid payload)";
        // A list counts as no payload, since a draft has to be an object. The row above differs:
        // there an object arrived but lacked what its kind needs, so the text says "invalid
        // payload".
        QTest::newRow("payload is a list") << cardMetadata("strategy-draft-v1", "[]") << "strategyDraftFallback"
                                           << "(strategy draft could not be rendered — no payload)";
        QTest::newRow("no metadata") << "" << "strategyDraftFallback" << "(strategy draft could not be rendered — no payload)";
    }
    void formFollowsTheDraftsGeneration()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, shown);
        QFETCH(QString, line);
        // C++ destroys locals in reverse order, so cards has to be declared before the harness
        // that owns the window.
        QObject cards; // outlives the window
        OwnRootKit h;
        QQuickWindow* window = loadCardWindow(h, kStrategyWindow, 660, 1400, cards, {{"cardState", ChatRowKind::StrategyDraftCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        // The metadata arrives after loading, so the card first sees an empty string and must then
        // switch form. This is why the next check retries.
        window->setProperty("metadataJson", metadata);
        QTRY_VERIFY2(shownItem(h, shown), qPrintable(shown));
        // Exactly one of the three forms may be on screen; a form left over from before the
        // metadata arrived would fail here.
        for (const char* other : {"strategyRatificationCard", "strategyDraftSheet", "strategyDraftFallback"}) {
            if (shown != QLatin1String(other)) QVERIFY2(!shownItem(h, other), other);
        }
        if (!line.isEmpty()) QCOMPARE(h.item("strategyDraftFallback")->property("text").toString(), line);
    }

    // Two fast taps commit once, without a name or narrative, then confirm the draft.
    void lockingInAFirstGenerationDraft()
    {
        // Declared first so that it is destroyed last: the chat and the harness below both work
        // with its services.
        TestEnv env;
        serveResumedRun(env);
        env.server().route("POST", commitPath(), loopback::Reply::json(201, R"({"status":"success"})"));
        auto chat = signedInChat(env, QStringLiteral("int-s-v1"), "strategy-draft-v1");
        QObject cards; // outlives the window
        KitHarness h(env.services());
        QQuickWindow* window = loadCardWindow(h, kStrategyWindow, 660, 1400, cards, {{"cardState", ChatRowKind::StrategyDraftCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("interruptId", QStringLiteral("int-s-v1"));
        window->setProperty("chat", QVariant::fromValue<QObject*>(chat.get()));
        window->setProperty("metadataJson", cardMetadata("strategy-draft-v1", kDraftV1));
        QTRY_VERIFY(shownItem(h, "lockInButton"));
        // Holding the replies keeps the first commit in flight while the second tap lands. With a
        // quick reply the first commit could be over by then, and the test would no longer cover a
        // double tap.
        env.server().setHeld(true);
        QVERIFY(tapItem(window, shownItem(h, "lockInButton")));
        QVERIFY(tapItem(window, shownItem(h, "lockInButton")));
        QTRY_COMPARE(env.server().count("POST", commitPath()), 1);
        // Both buttons are off while the commit is pending, so a tweak cannot be sent for a draft
        // that is being locked in.
        QCOMPARE(shownItem(h, "lockInButton")->property("enabled").toBool(), false);
        QCOMPARE(shownItem(h, "tweakButton")->property("enabled").toBool(), false);
        // Holding is switched off before the held reply is released, so the response request that
        // follows the commit is not caught as well.
        env.server().setHeld(false);
        env.server().releaseHeld();
        QTRY_COMPARE(env.server().count("POST", "/conversation/respond"), 1);
        // This form has no fields to edit, so the commit body is an empty object and not one with
        // blank name and narrative.
        QCOMPARE(requestJson(env.server().requestsTo("POST", commitPath()).at(0)).dump(), std::string("{}"));
        // proposalId is the interrupt's id. The draft's own proposalId values, s1 and d1, belong
        // to its parts and must not turn up here.
        QCOMPARE(resumeEventOf(env), QStringLiteral(R"({"kind":"confirm-proposal-v1","proposalId":"int-s-v1"})"));
        // The buttons come back once the resumed run has ended, so the end of streaming is awaited
        // first.
        QTRY_VERIFY(!chat->isStreaming());
        QTRY_COMPARE(shownItem(h, "lockInButton")->property("enabled").toBool(), true);
    }

    // A cleared name locks in with the draft's own; the note's text goes as typed, trimmed.
    void lockingInTheSheet()
    {
        TestEnv env;
        serveResumedRun(env);
        // The commit is answered with 200 here and with 201 in the test before; the card has to go
        // on to the response after either.
        env.server().route("POST", commitPath(), loopback::Reply::json(200, R"({"status":"success"})"));
        auto chat = signedInChat(env, QStringLiteral("int-s-v2"), "strategy-draft-v2");
        QObject cards; // outlives the window
        KitHarness h(env.services());
        QQuickWindow* window = loadCardWindow(h, kStrategyWindow, 660, 1400, cards, {{"cardState", ChatRowKind::StrategyDraftCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("interruptId", QStringLiteral("int-s-v2"));
        window->setProperty("chat", QVariant::fromValue<QObject*>(chat.get()));
        window->setProperty("metadataJson", cardMetadata("strategy-draft-v2", kDraftV2));
        QQuickItem* name = nullptr;
        // The assignment sits inside the retried check, so the lookup runs again until the field
        // is shown, and name then holds that item for the steps below.
        QTRY_VERIFY((name = shownItem(h, "planNameField")));
        QCOMPARE(name->property("text").toString(), QStringLiteral("Spring plan"));
        QVERIFY(shownItem(h, "watchBlock") && shownItem(h, "routinesBlock") && shownItem(h, "calendarBlock"));
        // The labels are sorted so that the check does not depend on the order in which the items
        // are found. "Hourly" comes from the stream with 60 minutes.
        QStringList labels;
        for (QQuickItem* label : h.items("cadenceLabel")) labels << label->property("text").toString();
        labels.sort();
        // The stream without a cadence is checked once a day.
        QCOMPARE(labels, (QStringList{"Hourly", "Once a day"}));
        QVERIFY(shownOnScreen(h.item("attachNotice")));
        // Three spaces trim down to nothing, so the commit falls back on the draft's "Spring
        // plan". The note is trimmed to "For the spring." and takes the place of the draft's
        // narrative "Grow the list."
        name->setProperty("text", QStringLiteral("   "));
        h.item("planNoteField")->setProperty("text", QStringLiteral("  For the spring.  "));
        QVERIFY(tapItem(window, shownItem(h, "lockInButton")));
        QTRY_COMPARE(env.server().count("POST", "/conversation/respond"), 1);
        // Reading the first commit without waiting works because the response, already seen above,
        // is sent only after the commit.
        QCOMPARE(json::dumpQ(requestJson(env.server().requestsTo("POST", commitPath()).at(0))),
                 QStringLiteral(R"({"name":"Spring plan","narrative":"For the spring."})"));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // The two rows that back out carry a real note, so it is the way of leaving that stops the
    // request and not a missing text. The event's %1 is filled with the row's interrupt id in the
    // test.
    void tweakNeedsANote_data()
    {
        QTest::addColumn<QString>("answer"); // "send", "cancel" or "outside"
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("event"); // empty: nothing goes out
        QTest::newRow("cancel") << "cancel" << "drop LinkedIn" << "";
        QTest::newRow("tap outside") << "outside" << "drop LinkedIn" << "";
        QTest::newRow("empty") << "send" << "" << "";
        QTest::newRow("spaces") << "send" << "   " << "";
        QTest::newRow("note, trimmed") << "send" << "  drop LinkedIn  "
                                       << R"({"kind":"refine-proposal-v1","proposalId":"%1","instructions":"drop LinkedIn"})";
    }
    void tweakNeedsANote()
    {
        QFETCH(QString, answer);
        QFETCH(QString, note);
        QFETCH(QString, event);
        // Builds a separate interrupt id for each row from its tag: "tap outside" becomes
        // "int-tweak-tap-outside". Nothing kept under one id can then affect the next row.
        const QString id = QStringLiteral("int-tweak-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
        TestEnv env;
        serveResumedRun(env);
        auto chat = signedInChat(env, id, "strategy-draft-v1");
        QObject cards; // outlives the window
        KitHarness h(env.services());
        QQuickWindow* window = loadCardWindow(h, kStrategyWindow, 660, 1400, cards, {{"cardState", ChatRowKind::StrategyDraftCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("interruptId", id);
        window->setProperty("chat", QVariant::fromValue<QObject*>(chat.get()));
        window->setProperty("metadataJson", cardMetadata("strategy-draft-v1", kDraftV1));
        QTRY_VERIFY(shownItem(h, "tweakButton"));
        QVERIFY(tapItem(window, shownItem(h, "tweakButton")));
        QQuickItem* field = nullptr;
        QTRY_VERIFY((field = shownItem(h, "refineNoteField")));
        // The dialog's field must have its final place before it is tapped, as the tap goes to a
        // position on the window.
        QTRY_VERIFY(QQuickTest::qWaitForPolish(window));
        // The tap gives the field the focus that typing needs. For an empty note both are skipped,
        // so the field is confirmed just as it opened.
        if (!note.isEmpty()) {
            QVERIFY(tapItem(window, field));
            typeInto(window, note);
        }
        if (answer == QLatin1String("outside")) {
            // A point in the window's top left corner, away from the dialog.
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
        } else {
            QVERIFY(tapItem(window, shownItem(h, answer == QLatin1String("send") ? "confirmButton" : "cancelButton")));
        }
        // The dialog closes for every row, including a confirm with an empty or blank note: that
        // counts as backing out and does not keep the dialog open.
        QTRY_VERIFY(!shownItem(h, "refineNoteDialog"));
        if (event.isEmpty()) {
            // A count of zero is true from the start, so retrying would prove nothing. The window
            // is given time to settle first, so that a wrongly sent request could show up.
            QVERIFY(settleWindow(window));
            QCOMPARE(env.server().count("POST", "/conversation/respond"), 0);
            // The draft was left unanswered, so it must still be possible to tweak it.
            QCOMPARE(shownItem(h, "tweakButton")->property("enabled").toBool(), true);
            return;
        }
        QTRY_COMPARE(env.server().count("POST", "/conversation/respond"), 1);
        QCOMPARE(resumeEventOf(env), event.arg(id));
        const Json body = requestJson(env.server().requestsTo("POST", "/conversation/respond").at(0));
        // Asking for changes answers the interrupt as a rejection; the wish itself travels in the
        // resume event's instructions. The dumped value is JSON text, hence the quotes inside the
        // expected string.
        QCOMPARE(json::dumpQ(body.at("command")), QStringLiteral(R"("HITL_ACTION::REJECT")"));
        QTRY_VERIFY(!chat->isStreaming());
    }

    // A closed bullet shows a short form and a tap swaps in the long one. For an action the short
    // form is its first sentence without the full stop; for a routine it is the name, and the
    // description is the long form. Bullets open independently of each other.
    void bulletsOpenAndClose()
    {
        QObject cards; // outlives the window
        OwnRootKit h;
        QQuickWindow* window = loadCardWindow(h, kStrategyWindow, 660, 1400, cards, {{"cardState", ChatRowKind::StrategyDraftCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("metadataJson", cardMetadata("strategy-draft-v1", kDraftV1));
        QQuickItem* first = nullptr;
        QTRY_VERIFY((first = shownItem(h, "bullet_0")));
        // Looks the bullet up again on each call, so the text is read from the item that is there
        // now and not from one kept since before a tap.
        const auto textOf = [&h](const char* bullet) {
            return findVisualItem(h.item(bullet), QStringLiteral("bulletText"))->property("text").toString();
        };
        QCOMPARE(textOf("bullet_0"), QStringLiteral("Reply to every mention within a day"));
        QVERIFY(tapItem(window, first));
        QTRY_COMPARE(textOf("bullet_0"), QStringLiteral("Reply to every mention within a day. Log the rest in the weekly sheet."));
        // Numbering runs on from the actions to the routines: one action takes bullet_0, so the
        // only routine is bullet_1.
        QCOMPARE(textOf("bullet_1"), QStringLiteral("Weekly digest"));
        QVERIFY(tapItem(window, h.item("bullet_1")));
        QTRY_COMPARE(textOf("bullet_1"), QStringLiteral("A short summary every Friday"));
        QVERIFY(tapItem(window, h.item("bullet_0")));
        QTRY_COMPARE(textOf("bullet_0"), QStringLiteral("Reply to every mention within a day"));
        // Closing the first bullet must leave the second open, unlike sections that open one at a
        // time.
        QCOMPARE(textOf("bullet_1"), QStringLiteral("A short summary every Friday"));
        // The 60 clamped minutes become "every hour". The markup is compared whole, colour
        // included, so a change of styling needs a change here too.
        QCOMPARE(h.item("cadenceSentence")->property("text").toString(),
                 QStringLiteral(R"(I can check these accounts and topics <b><font color="#B85C2E">every hour</font></b>.)"));
    }

    // Every row starts at "Once a day" and asks for 15 minutes, so the label tells who won:
    // "Hourly" is the server's 60, "Every 15 minutes" the request, and "Once a day" the return to
    // the old value after a refusal.
    void cadenceReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("adjustment");
        QTest::addColumn<QString>("toast");
        // The cadence may sit under data or at the top level of the reply; this row and the next
        // check that both are read alike.
        QTest::newRow("wrapped, adjusted")
            << 200 << QByteArray(R"({"status":"success","data":{"cadenceMinutes":60,"cadenceAdjustment":{"message":"Hourly is the fastest for X."}}})")
            << "Hourly" << "Hourly is the fastest for X." << "";
        QTest::newRow("flat, adjusted") << 200 << QByteArray(R"({"cadenceMinutes":60,"cadenceAdjustment":{"message":"Slowed down."}})")
                                        << "Hourly" << "Slowed down." << "";
        QTest::newRow("flat, applied as asked") << 200 << QByteArray(R"({"cadenceMinutes":15})") << "Every 15 minutes" << "" << "";
        // A success without a cadence keeps what was asked for. The same goes for a reply that is
        // valid JSON but no object, further down.
        QTest::newRow("no cadence in the reply") << 200 << QByteArray(R"({"status":"success","data":{"id":"s1"}})")
                                                 << "Every 15 minutes" << "" << "";
        // The cadence still follows the server's 60 when the adjustment has no message; just the
        // note under the row stays empty.
        QTest::newRow("adjustment without message") << 200 << QByteArray(R"({"cadenceMinutes":60,"cadenceAdjustment":{}})")
                                                    << "Hourly" << "" << "";
        QTest::newRow("not an object") << 200 << QByteArray(R"("ok")") << "Every 15 minutes" << "" << "";
        QTest::newRow("refused with a message") << 422 << QByteArray(R"({"message":"Too often for this source."})")
                                                << "Once a day" << "" << "Too often for this source.";
        // Only the message field is fit to show. An error field is left out of the toast, and a
        // fixed sentence is used in its place.
        QTest::newRow("refused without a message") << 500 << QByteArray(R"({"error":"boom"})") << "Once a day" << ""
                                                   << "Could not update — please try again.";
    }
    void cadenceReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, label);
        QFETCH(QString, adjustment);
        QFETCH(QString, toast);
        TestEnv env;
        auto chat = signedInChat(env, QStringLiteral("int-cadence"), "strategy-draft-v2");
        env.services().toasts().attachLayer();
        env.server().route("PATCH", "/bios/input-streams/s1", loopback::Reply::json(status, reply));
        SourceCadenceRowState row(InputStreamRepository(env.services().http()), env.services().toasts());
        row.setStreamId(QStringLiteral("s1"));
        // With no initial minutes set, the row assumes a daily check.
        QCOMPARE(row.label(), QStringLiteral("Once a day"));
        // The reply is held so that the state in between can be seen: saving is on and the label
        // shows the new choice before the server has agreed to it.
        env.server().setHeld(true);
        row.pick(15);
        QVERIFY(row.saving());
        QCOMPARE(row.label(), QStringLiteral("Every 15 minutes"));
        // This pick must be dropped and not queued. The single PATCH and its body of 15 minutes,
        // checked below, confirm that.
        row.pick(60); // one change at a time
        QTRY_COMPARE(env.server().count("PATCH", "/bios/input-streams/s1"), 1);
        env.server().setHeld(false);
        env.server().releaseHeld();
        QTRY_VERIFY(!row.saving());
        QCOMPARE(row.label(), label);
        QCOMPARE(row.adjustmentMessage(), adjustment);
        QCOMPARE(json::dumpQ(requestJson(env.server().requestsTo("PATCH", "/bios/input-streams/s1").at(0))),
                 QStringLiteral(R"({"cadenceMinutes":15})"));
        QCOMPARE(toastTitles(env.services().toasts()), toast.isEmpty() ? QStringList() : QStringList{toast});
    }

    // Picking what is shown sends nothing and only drops the server's note.
    void pickingTheShownPresetClearsTheNote()
    {
        TestEnv env;
        auto chat = signedInChat(env, QStringLiteral("int-cadence-same"), "strategy-draft-v2");
        env.server().route("PATCH", "/bios/input-streams/s1",
                           loopback::Reply::json(200, R"({"cadenceMinutes":60,"cadenceAdjustment":{"message":"Slowed down."}})"));
        SourceCadenceRowState row(InputStreamRepository(env.services().http()), env.services().toasts());
        row.setStreamId(QStringLiteral("s1"));
        // Zero is a value of its own and means that checking is off. It differs from never setting
        // the minutes, which reads as "Once a day".
        row.setInitialMinutes(0);
        QCOMPARE(row.label(), QStringLiteral("Not checking right now"));
        // The server answers this request for 15 minutes with 60, so the row ends up on "Hourly"
        // with a note explaining the change.
        row.pick(15);
        QTRY_COMPARE(row.adjustmentMessage(), QStringLiteral("Slowed down."));
        QVariantList selected;
        for (const QVariant& preset : row.presets()) selected << preset.toMap().value("selected");
        // One preset of the four is selected, and it is the one for the server's 60 minutes, not
        // the one that was picked.
        QCOMPARE(selected, (QVariantList{false, true, false, false}));
        // 60 is what the row shows by now, so this pick changes nothing. The note goes at once,
        // without a wait, and the request count stays at the one from the first pick.
        row.pick(60);
        QCOMPARE(row.adjustmentMessage(), QString());
        QVERIFY(!row.saving());
        QCOMPARE(env.server().count("PATCH", "/bios/input-streams/s1"), 1);
    }

    // A cadence picked on the sheet is saved for that source alone, and only its row shows it.
    void cadencePickedOnTheSheetIsSaved()
    {
        TestEnv env;
        auto chat = signedInChat(env, QStringLiteral("int-sheet-cadence"), "strategy-draft-v2");
        env.services().toasts().attachLayer();
        env.server().route("PATCH", "/bios/input-streams/s2", loopback::Reply::json(200, R"({"cadenceMinutes":15})"));
        QObject cards; // outlives the window
        KitHarness h(env.services());
        QQuickWindow* window = loadCardWindow(h, kStrategyWindow, 660, 1400, cards, {{"cardState", ChatRowKind::StrategyDraftCard}});
        QVERIFY2(window, qPrintable(h.errors()));
        window->setProperty("chat", QVariant::fromValue<QObject*>(chat.get()));
        window->setProperty("metadataJson", cardMetadata("strategy-draft-v2", kDraftV2));
        QTRY_VERIFY(shownItem(h, "strategyDraftSheet"));
        // Finds a row by its source label, since all rows share one object name. It gives null
        // when no row matches.
        const auto rowOf = [&h](const QString& label) -> QQuickItem* {
            for (QQuickItem* row : h.items(QStringLiteral("sourceCadenceRow"))) {
                if (row->property("label").toString() == label) return row;
            }
            return nullptr;
        };
        const auto cadenceOf = [&rowOf](const QString& label) {
            QQuickItem* row = rowOf(label);
            // A missing row yields a readable marker, so a comparison fails with a clear text and
            // does not crash on a null item.
            return row ? findVisualItem(row, QStringLiteral("cadenceLabel"))->property("text").toString() : QStringLiteral("<no row>");
        };
        QCOMPARE(cadenceOf(QStringLiteral("@acme on X")), QStringLiteral("Once a day"));
        QCOMPARE(cadenceOf(QStringLiteral("Launch dates")), QStringLiteral("Hourly"));
        QVERIFY(tapItem(window, findVisualItem(rowOf(QStringLiteral("Launch dates")), QStringLiteral("cadenceAnchor"))));
        QQuickItem* preset = nullptr;
        // The search is written as a lambda called on the spot, so each retry looks through the
        // menu afresh while it opens. Hidden labels are passed over, as a preset can exist without
        // being on screen.
        QTRY_VERIFY((preset = [&h]() -> QQuickItem* {
            for (QQuickItem* label : h.items(QStringLiteral("rowLabel"))) {
                if (label->isVisible() && label->property("text").toString() == QLatin1String("Every 15 minutes")) return label;
            }
            return nullptr;
        }()));
        QVERIFY(tapItem(window, preset));
        QTRY_COMPARE(env.server().count("PATCH", "/bios/input-streams/s2"), 1);
        QCOMPARE(json::dumpQ(requestJson(env.server().requestsTo("PATCH", "/bios/input-streams/s2").at(0))),
                 QStringLiteral(R"({"cadenceMinutes":15})"));
        // Only the second stream was changed, so the first keeps its default label, and no request
        // may go out for it.
        QTRY_COMPARE(cadenceOf(QStringLiteral("Launch dates")), QStringLiteral("Every 15 minutes"));
        QCOMPARE(cadenceOf(QStringLiteral("@acme on X")), QStringLiteral("Once a day"));
        QCOMPARE(env.server().count("PATCH", "/bios/input-streams/s1"), 0);
    }
};

MORVANE_TEST(StrategyCardViewTest)

#include "strategy_card_view_tests.moc"
