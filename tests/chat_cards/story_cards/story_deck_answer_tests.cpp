/*
 * Drives the story, deck, slide edit and manuscript proposal cards from raw JSON to the exact text
 * that Approve or Decline puts into a recording sink. A typical test builds a card from a payload
 * through StoryCardRun, edits the typed card state as a person would, then compares both what the
 * card shows and the event it sends. Smaller tests call the state classes directly for the date
 * picker, chapter hints, slide summary lines and position parsing. Answers are compared as text,
 * so the order of JSON keys counts as much as their values.
 */
#include "story_fixture.h"

#include "support/test_env.h"
#include "support/test_main.h"

#include "features/chat/chat_payloads/question_broadcast_story_payloads.h"
#include "features/chat_cards/interrupt_card/deck_card_states.h"
#include "features/chat_cards/interrupt_card/story_project_card_state.h"

#include <QTest>

namespace {

// The blanks around the title, premise, style and second chapter are deliberate: the approval rows
// expect them trimmed, so tidying this literal would leave the trimming untested.
const char* const kStoryPayload = R"({"proposalId":"sp-1","workKind":"course","title":"  Baking basics ",
    "premise":" Bread at home ","characters":"","setting":"Kitchen","visualStyle":" Warm ",
    "chapterPlan":["Flour"," Yeast ","Ovens"],"cadence":"weekly","targetDate":"2030-05-01"})";

// Stops inside the open editedPayload array. A test appends the expected record and then "]}" to
// close the array and the event.
const QString kStoryPrefix = QStringLiteral(R"(int-1 APPROVE {"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)");

// Applies "op=value" steps, separated by ";", to a story card.
void applyStorySteps(StoryProjectProposalCardState& state, const QString& steps)
{
    // An empty steps string yields no parts, so a row with "" approves the card untouched.
    for (const QString& step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString op = step.section(QLatin1Char('='), 0, 0);
        // Takes everything after the first "=", blanks included, so "title=   " really sets a
        // title of three blanks. A step without "=", such as "add", gets an empty value.
        const QString value = step.section(QLatin1Char('='), 1);
        if (op == "kind") state.setWorkKind(value.toInt());
        else if (op == "title") state.setTitle(value);
        else if (op == "cadence") state.setCadence(value);
        else if (op == "add") state.addChapter();
        else if (op == "remove") state.removeChapter(value.toInt());
        else if (op == "chapter") state.setChapter(value.section(':', 0, 0).toInt(), value.section(':', 1));
        else if (op == "date") state.setTargetDate(QDate::fromString(value, Qt::ISODate));
        else if (op == "toggle") state.toggleEditing();
        else QFAIL(qPrintable("unknown step " + op));
    }
}

// Names no watermark, yet the approval rows expect "watermark":true, which pins the default. The
// second slide has a blank heading and no bullets, to exercise the fallback in the slide lines.
const char* const kDeck = R"({"proposalIndexId":"pi-1","spec":{"title":"Spring launch","theme":"light",
    "aspectRatio":"16:10","slides":[{"heading":"Why now","subheading":"Timing","bullets":["Demand is up"],"notes":"Open warm"},
    {"heading":"  ","subheading":"Plan","bullets":[]}]}})";

// %1 takes the operation and %2 the index fields. The text for %2 brings its own trailing comma,
// so an empty one still leaves valid JSON.
const char* const kEdit = R"({"artifactId":"deck-1","proposalIndexId":"pi-2","operation":"%1",%2
    "after":{"heading":"New pricing","subheading":"Tiers","bulletCount":3,"bullets":["Basic","Pro","Team"]},
    "summary":"Pricing slide","reasoning":"Asked for"})";

} // namespace

// Qt Test pairs each slot with the slot of the same name ending in _data and runs it once per row.
// The names must therefore change together, and the column names must match the QFETCH variables.
class StoryDeckAnswerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storyProjectApprovals_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("edited");
        QTest::newRow("as drafted, texts trimmed")
            << "" << "Baking basics"
            << R"({"proposalId":"sp-1","workKind":"course","title":"Baking basics","premise":"Bread at home","characters":"","setting":"Kitchen","visualStyle":"Warm","chapterPlan":["Flour","Yeast","Ovens"],"cadence":"weekly","targetDate":"2030-05-01"})";
        // The hero title falls back to "New book" for a blank title, but the answer still carries
        // "title":"". The placeholder is for display and must not leak into the payload. Kind 1 is
        // sent as "book".
        QTest::newRow("blank title, switched to book")
            << "title=   ;kind=1" << "New book"
            << R"({"proposalId":"sp-1","workKind":"book","title":"","premise":"Bread at home","characters":"","setting":"Kitchen","visualStyle":"Warm","chapterPlan":["Flour","Yeast","Ovens"],"cadence":"weekly","targetDate":"2030-05-01"})";
        // Chapter indices count from 0, so remove=1 drops "Yeast" and keeps "Flour" and "Ovens".
        QTest::newRow("middle chapter removed")
            << "remove=1" << "Baking basics"
            << R"({"proposalId":"sp-1","workKind":"course","title":"Baking basics","premise":"Bread at home","characters":"","setting":"Kitchen","visualStyle":"Warm","chapterPlan":["Flour","Ovens"],"cadence":"weekly","targetDate":"2030-05-01"})";
        // The plan starts with indices 0 to 2, and the two adds create 3 and 4. Only 4 gets text,
        // so the answer drops the empty 3 and sends "Proofing", trimmed, as the fourth chapter.
        // The toggle step shows that switching the editing mode leaves the answer unchanged.
        QTest::newRow("two chapters added and left empty, one typed")
            << "add;add;chapter=4: Proofing ;toggle" << "Baking basics"
            << R"({"proposalId":"sp-1","workKind":"course","title":"Baking basics","premise":"Bread at home","characters":"","setting":"Kitchen","visualStyle":"Warm","chapterPlan":["Flour","Yeast","Ovens","Proofing"],"cadence":"weekly","targetDate":"2030-05-01"})";
        // A blank cadence removes its key altogether, unlike a blank title or characters, which go
        // back as "".
        QTest::newRow("cadence of blanks left out, date picked")
            << "cadence=   ;date=2031-03-09" << "Baking basics"
            << R"({"proposalId":"sp-1","workKind":"course","title":"Baking basics","premise":"Bread at home","characters":"","setting":"Kitchen","visualStyle":"Warm","chapterPlan":["Flour","Yeast","Ovens"],"targetDate":"2031-03-09"})";
    }
    void storyProjectApprovals()
    {
        QFETCH(QString, steps);
        QFETCH(QString, hero);
        QFETCH(QString, edited);
        // The card is built on services that belong to env, so env is declared first and is
        // destroyed after the run.
        TestEnv env;
        StoryCardRun run(env.services(), QStringLiteral("story-project-proposal-v1"), kStoryPayload);
        auto* state = run.state<StoryProjectProposalCardState>();
        // state() casts the first card with qobject_cast and gives null when there is no card or
        // it has another type. The check has to come before the dereference below.
        QVERIFY(state);
        applyStorySteps(*state, steps);
        QCOMPARE(state->heroTitle(), hero);
        QCOMPARE(run.approve(), kStoryPrefix + edited + "]}");
    }

    void storyProjectReadsTheFirstRecordOnly_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("approved");
        // Record "b" is ignored. The sparse record "a" also pins the defaults: the kind becomes
        // "story", absent texts become "", the chapter plan is an empty list, and cadence and
        // target date stay out.
        QTest::newRow("list: the first object")
            << R"([{"proposalId":"a","title":"A"},{"proposalId":"b","title":"B"}])"
            << kStoryPrefix + R"({"proposalId":"a","workKind":"story","title":"A","premise":"","characters":"","setting":"","visualStyle":"","chapterPlan":[]}]})";
        // The reader does not search on for a usable record: a text in first place rejects the
        // whole list, although a valid object follows it.
        QTest::newRow("list led by a text: nothing")
            << R"(["x",{"proposalId":"b","title":"B"}])"
            << R"(int-1 APPROVE {"kind":"confirm-proposal-v1","proposalId":"int-1"})";
        QTest::newRow("no title") << R"({"proposalId":"a"})" << "";
        // A number is not converted to text, so this title counts the same as a missing one.
        QTest::newRow("title of the wrong kind") << R"({"proposalId":"a","title":5})" << "";
    }
    void storyProjectReadsTheFirstRecordOnly()
    {
        QFETCH(QString, payload);
        QFETCH(QString, approved);
        TestEnv env;
        // The temporary byte array behind constData() lives until the end of this statement, which
        // covers the whole construction of the card.
        StoryCardRun run(env.services(), QStringLiteral("story-project-proposal-v1"), payload.toUtf8().constData());
        const bool parsed = run.card->bodyKind() == QLatin1String("cards");
        // A row expects a readable card exactly when its approved text holds "editedPayload". The
        // other rows take the branch below, which checks the apology and the decline instead.
        QCOMPARE(parsed, approved.contains("editedPayload"));
        if (!parsed) {
            QCOMPARE(run.card->fallbackText(),
                     QStringLiteral("I drafted something but couldn't load its details here. Please try again."));
            // The apology offers Decline only; the cancel still answers under the proposal id.
            QVERIFY(!run.card->offersApprove());
            QCOMPARE(run.decline(), QStringLiteral(R"(int-1 REJECT {"kind":"cancel-proposal-v1","proposalId":"int-1"})"));
            return;
        }
        QCOMPARE(run.approve(), approved);
    }

    void storyDatePicker_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("initial");
        QTest::addColumn<QString>("shown");
        // The fake clock stands on 4 Mar 2026.
        QTest::newRow("none opens on today") << "" << QDate(2026, 3, 4) << "";
        // The picker's range starts on the clock's today, so an earlier date only moves the
        // opening day. The text still shows the stored date, 5 Jan 2025.
        QTest::newRow("past date opens on today") << "2025-01-05" << QDate(2026, 3, 4) << "5 Jan 2025";
        QTest::newRow("date-time inside the range") << "2027-03-09T10:00:00" << QDate(2027, 3, 9) << "9 Mar 2027";
        // The range ends on 1 Jan 2031, so 2040 is clamped to that day for opening, while the
        // shown text keeps 1 Jun 2040.
        QTest::newRow("beyond the range opens on its last day") << "2040-06-01" << QDate(2031, 1, 1) << "1 Jun 2040";
        // Text that cannot be read as a date is kept and shown unchanged, and it still counts as
        // having a target date.
        QTest::newRow("not a date: shown as written") << "next spring" << QDate(2026, 3, 4) << "next spring";
    }
    void storyDatePicker()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, initial);
        QFETCH(QString, shown);
        TestEnv env;
        StoryProjectProposalPayloadV1 payload;
        payload.proposalId = "p";
        // An empty column leaves the optional unset instead of storing "", which is what makes
        // hasTargetDate() false in the first row.
        if (!stored.isEmpty()) payload.targetDate = stored;
        StoryProjectProposalCardState state(payload, QStringLiteral("h"), env.clock());
        QCOMPARE(state.pickerInitialDate(), initial);
        // Nine numbers in three groups of year, month and day: the first selectable day, the
        // opening day and the last selectable day.
        QCOMPARE(state.pickerDateParts(), (QList<int>{2026, 3, 4, initial.year(), initial.month(), initial.day(), 2031, 1, 1}));
        QCOMPARE(state.targetDateText(), shown);
        QCOMPARE(state.hasTargetDate(), !stored.isEmpty());
        // A picked date replaces whatever was stored, even unreadable text. It is shown as "9 Mar
        // 2027" but composed for the answer in ISO form, with month and day padded to two digits.
        state.setTargetDateParts(2027, 3, 9);
        QCOMPARE(state.targetDateText(), QStringLiteral("9 Mar 2027"));
        QCOMPARE(state.composeEditedSpec().targetDate, std::optional<QString>(QStringLiteral("2027-03-09")));
    }

    void chapterHintsFollowPositions()
    {
        StoryProjectProposalPayloadV1 payload;
        payload.chapterPlan = {"One", "Two", "Three"};
        SystemClock clock;
        StoryProjectProposalCardState state(payload, QStringLiteral("h"), clock);
        // Removes "Two". Hints are numbered by current position, so "Three" moves up under
        // "Chapter 2 title" and no gap is left in the numbering.
        state.removeChapter(1);
        QCOMPARE(state.chapterHints(), (QStringList{"Chapter 1 title", "Chapter 2 title"}));
        QCOMPARE(state.chapters(), (QStringList{"One", "Three"}));
        state.removeChapter(5); // out of range: nothing
        QCOMPARE(state.chapters().size(), 2);
    }

    // --- Decks ---

    void deckApprovals_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("spec");
        // Slides must come back as they arrived: the blank heading stays two blanks, and the notes
        // appear only on the slide that had them. This differs from the story card, which trims
        // its texts.
        const QString slides = R"("slides":[{"heading":"Why now","subheading":"Timing","bullets":["Demand is up"],"notes":"Open warm"},{"heading":"  ","subheading":"Plan","bullets":[]}])";
        QTest::newRow("as drafted, slides kept")
            << "" << R"({"title":"Spring launch",)" + slides + R"(,"theme":"light","watermark":true,"aspectRatio":"16:10"})";
        QTest::newRow("dark, no watermark, square")
            << "theme=dark;watermark=0;ratio=1:1"
            << R"({"title":"Spring launch",)" + slides + R"(,"theme":"dark","watermark":false,"aspectRatio":"1:1"})";
        // A ratio the card does not know leaves the earlier 16:10 in place; it neither clears the
        // field nor blocks the approval.
        QTest::newRow("unknown ratio ignored") << "ratio=7:3"
            << R"({"title":"Spring launch",)" + slides + R"(,"theme":"light","watermark":true,"aspectRatio":"16:10"})";
    }
    void deckApprovals()
    {
        QFETCH(QString, steps);
        QFETCH(QString, spec);
        TestEnv env;
        StoryCardRun run(env.services(), QStringLiteral("presentation-proposal-v1"), kDeck);
        auto* state = run.state<PresentationProposalCardState>();
        QVERIFY(state);
        // A blank heading is replaced by the slide's position counted from 1, hence "Slide 2". The
        // first bullet is preferred over the subheading, so "Timing" does not show.
        QCOMPARE(state->slideLines(), (QStringList{"Why now — Demand is up", "Slide 2 — Plan"}));
        // This spec has an aspect ratio but no placementPreset, and that absence puts the card in
        // ratio mode.
        QVERIFY(!state->usesPreset());
        for (const QString& step : steps.split(';', Qt::SkipEmptyParts)) {
            const QString value = step.section('=', 1);
            if (step.startsWith("theme=")) state->setTheme(value);
            if (step.startsWith("watermark=")) state->setWatermark(value == "1");
            if (step.startsWith("ratio=")) state->setAspectRatio(value);
        }
        QCOMPARE(run.approve(), QStringLiteral(R"(int-1 APPROVE {"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)") + spec + "]}");
    }

    void deckPresets_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("shownId");
        QTest::addColumn<QString>("approvedTail");
        QTest::newRow("story reel, then print A4")
            << "story-reel" << "story-reel" << R"("aspectRatio":"A4","placementPreset":"print-a4"})";
        // An unknown preset gives an empty id, yet usesPreset() stays true: the mode follows from
        // the field being present, not from its value being recognised.
        QTest::newRow("preset outside the table shows Select")
            << "billboard" << "" << R"("aspectRatio":"A4","placementPreset":"print-a4"})";
    }
    void deckPresets()
    {
        QFETCH(QString, preset);
        QFETCH(QString, shownId);
        QFETCH(QString, approvedTail);
        TestEnv env;
        // The payload starts at 9:16, so the "A4" in the expected tail proves that choosing
        // print-a4 rewrites the aspect ratio along with the preset. The byte array is a named
        // variable because its constData() is passed on below.
        const QByteArray payload = QStringLiteral(R"({"proposalIndexId":"p","spec":{"title":"","placementPreset":"%1","aspectRatio":"9:16"}})")
                                       .arg(preset).toUtf8();
        StoryCardRun run(env.services(), QStringLiteral("presentation-proposal-v1"), payload.constData());
        auto* state = run.state<PresentationProposalCardState>();
        QVERIFY(state);
        QVERIFY(state->usesPreset());
        QCOMPARE(state->heroTitle(), QString());
        QCOMPARE(state->presetId(), shownId);
        QCOMPARE(state->shapeHelpLine(),
                 QStringLiteral("Where this deck is headed. Pick a different placement to change the shape."));
        state->setPreset(QStringLiteral("print-a4"));
        QVERIFY(state->usesPreset());
        QVERIFY2(run.approve().endsWith(approvedTail + "]}"), qPrintable(run.sink->answers.value(0)));
    }

    void slideSummaryLines_data()
    {
        QTest::addColumn<QString>("slide");
        QTest::addColumn<QString>("line");
        QTest::newRow("blank heading, subheading") << R"({"heading":"  ","subheading":" Why now "})" << "Slide 3 — Why now";
        // The presence of a first bullet decides, not its content. A blank one still displaces the
        // subheading "S", adds nothing itself, and the later bullet "b" is not tried.
        QTest::newRow("first bullet blank hides the subheading") << R"({"heading":"Plan","subheading":"S","bullets":["  ","b"]})" << "Plan";
        QTest::newRow("first bullet wins") << R"({"heading":"Plan","subheading":"S","bullets":[" a ","b"]})" << "Plan — a";
        // An empty object is a valid slide, so the line falls back to its position alone.
        QTest::newRow("nothing") << R"({})" << "Slide 3";
    }
    void slideSummaryLines()
    {
        QFETCH(QString, slide);
        QFETCH(QString, line);
        const auto parsed = PresentationProposalSlideV1::fromJson(J(slide.toUtf8().constData()));
        QVERIFY(parsed);
        // The index counts from 0, so 2 yields "Slide 3" when the heading is blank.
        QCOMPARE(PresentationProposalCardState::summaryLine(2, *parsed), line);
    }

    void deckEdits_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("indices");
        // Text for the position field: "-" leaves the field alone, while "" clears it. The two
        // must stay distinct, since clearing can hold back the approval.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hero");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("approvable");
        QTest::addColumn<QString>("sentIndices");
        // People count positions from 1 and the payload from 0, so a typed 3 is sent as
        // "slideIndex":2. For an add, the typed position goes to slideIndex and toIndex stays
        // null.
        QTest::newRow("add at the end, then at 3")
            << "add" << "" << "3" << "New pricing" << R"(Adding a slide: "New pricing" at position 3.)" << true
            << R"("slideIndex":2,"toIndex":null)";
        // The drafted slideIndex 4 does not survive: typing 0 turns it into null, which for an add
        // means the end and can be approved.
        QTest::newRow("add: 0 means the end")
            << "add" << R"("slideIndex":4,)" << "0" << "New pricing" << R"(Adding a slide: "New pricing" at the end.)" << true
            << R"("slideIndex":null,"toIndex":null)";
        // Index 1 reads as slide 2 in the sentence. toIndex has no part in the sentence for a
        // replace, but it still goes back as 6.
        QTest::newRow("replace keeps the target index")
            << "replace" << R"("slideIndex":1,"toIndex":6,)" << "-" << "New pricing"
            << R"(Replacing slide 2 with "New pricing".)" << true << R"("slideIndex":1,"toIndex":6)";
        // A replace or remove needs to know which slide it acts on, so no position means no
        // approval, unlike an add.
        QTest::newRow("replace with its position cleared is held back")
            << "replace" << R"("slideIndex":1,)" << "" << "New pricing" << R"(Replacing the slide with "New pricing".)" << false
            << "";
        QTest::newRow("remove with its position cleared is held back")
            << "remove" << R"("slideIndex":1,)" << "" << "Remove slide" << "Removing the slide." << false << "";
        // For a reorder the field edits toIndex, not slideIndex. Clearing it sends null and drops
        // the destination from the sentence, while the slide being moved stays known.
        QTest::newRow("reorder: target cleared, slide index kept")
            << "reorder" << R"("slideIndex":0,"toIndex":3,)" << "" << "Move slide" << "Moving slide 1." << true
            << R"("slideIndex":0,"toIndex":null)";
        QTest::newRow("reorder to 5")
            << "reorder" << R"("slideIndex":0,"toIndex":3,)" << "5" << "Move slide" << "Moving slide 1 to position 5." << true
            << R"("slideIndex":0,"toIndex":4)";
    }
    void deckEdits()
    {
        QFETCH(QString, operation);
        QFETCH(QString, indices);
        QFETCH(QString, typed);
        QFETCH(QString, hero);
        QFETCH(QString, sentence);
        QFETCH(bool, approvable);
        QFETCH(QString, sentIndices);
        TestEnv env;
        // The two-argument arg() fills both placeholders in one pass, so inserted text is not
        // scanned again for markers.
        QString payload = QString::fromUtf8(kEdit).arg(operation, indices);
        // Remove and reorder rows run with a blank heading in "after", and the expected answer
        // further down gets the same replacement.
        if (operation == "remove" || operation == "reorder") payload.replace(R"("after":{"heading":"New pricing")", R"("after":{"heading":"")");
        StoryCardRun run(env.services(), QStringLiteral("presentation-edit-proposal-v1"), payload.toUtf8().constData());
        auto* state = run.state<PresentationEditProposalCardState>();
        QVERIFY(state);
        QCOMPARE(state->heroTitle(), hero);
        // The hero is checked before typing, the sentence and approvability after it, so those two
        // reflect the edited position.
        if (typed != "-") state->setPositionText(typed);
        QCOMPARE(state->changeDescription(), sentence);
        QCOMPARE(run.card->canApprove(), approvable);
        // Approve is called even on held-back cards, to show that the handler itself refuses:
        // nothing reaches the sink and a position error appears.
        const QString answer = run.approve();
        if (!approvable) {
            QVERIFY(answer.isEmpty());
            QVERIFY(!state->positionError().isEmpty());
            return;
        }
        // Every field of the payload goes back, the new slide whole, with the person's positions.
        QString after = R"({"heading":"New pricing","subheading":"Tiers","bulletCount":3,"bullets":["Basic","Pro","Team"]})";
        if (operation == "remove" || operation == "reorder") after.replace(R"("heading":"New pricing")", R"("heading":"")");
        const QString head = QStringLiteral("int-1 APPROVE {\"kind\":\"confirm-proposal-v1\",\"proposalId\":\"int-1\","
                                            "\"editedPayload\":[{\"artifactId\":\"deck-1\",\"operation\":\"");
        const QString tail = QStringLiteral(R"(,"summary":"Pricing slide","reasoning":"Asked for"}]})");
        // proposalIndexId stands second in the incoming payload but follows the indices here, so
        // the answer is written in a fixed field order and not copied from the input.
        QCOMPARE(answer, head + operation + "\"," + sentIndices + R"(,"proposalIndexId":"pi-2","after":)" + after + tail);
    }

    void positionParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index"); // -1: none
        // Surrounding blanks are dropped and the result counts from 0, so " 1 " gives 0.
        QTest::newRow("one") << " 1 " << 0;
        // Zero is no position at all, which is why typing 0 on an add means the end.
        QTest::newRow("zero") << "0" << -1;
        QTest::newRow("blank") << "  " << -1;
        QTest::newRow("letters") << "3a" << -1;
        // Exceeds the range of a 32-bit int, and must give no position instead of a wrapped
        // number.
        QTest::newRow("too large") << "99999999999" << -1;
    }
    void positionParsing()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        const std::optional<int> parsed = PresentationEditProposalCardState::parsePosition(text);
        QCOMPARE(parsed.value_or(-1), index);
    }

    void manuscriptEdits_data()
    {
        QTest::addColumn<QString>("changes");
        QTest::addColumn<QString>("label");
        // One entry per listed change, joined by commas: "1" when it has a body to preview, "0"
        // when not. The icons column is laid out the same way.
        QTest::addColumn<QString>("previews");
        QTest::addColumn<QString>("icons");
        QTest::newRow("none") << "[]" << "0 changes" << "" << "";
        QTest::newRow("one with a body") << R"([{"operation":"replace","summary":"Tighten","body":"# New"}])" << "1 change" << "1" << "fileText";
        // Three changes come in and two are listed, because "explode" is not a known operation.
        // The answer still contains all three, since approval returns the raw payload and not the
        // parsed list.
        QTest::newRow("blank body counts as none, bad op skipped")
            << R"([{"operation":"add","summary":"A","body":"  "},{"operation":"explode","summary":"X"},{"operation":"retitle","summary":"R","newTitle":"T"}])"
            << "2 changes" << "0,0" << "plus,sparkles";
        QTest::newRow("remove and reorder")
            << R"([{"operation":"remove","summary":"Cut","slug":"c"},{"operation":"reorder","summary":"Move","toIndex":0}])"
            << "2 changes" << "0,0" << "trash,chevronUp";
    }
    void manuscriptEdits()
    {
        QFETCH(QString, changes);
        QFETCH(QString, label);
        QFETCH(QString, previews);
        QFETCH(QString, icons);
        TestEnv env;
        // The summary is padded on purpose: the card shows it trimmed as the reasoning, while the
        // approved payload must keep the blanks.
        const QString payload = QStringLiteral(R"({"proposalId":"m-1","artifactId":"doc-1","documentTitle":"The Orchard","summary":"  Pace it up ","changes":%1})").arg(changes);
        StoryCardRun run(env.services(), QStringLiteral("manuscript-edit-proposal-v1"), payload.toUtf8().constData());
        auto* state = run.state<ManuscriptEditProposalCardState>();
        QVERIFY(state);
        QCOMPARE(state->heading(), QStringLiteral(R"(Update chapters in "The Orchard"?)"));
        QCOMPARE(state->reasoning(), QStringLiteral("Pace it up"));
        QCOMPARE(state->changesLabel(), label);
        QStringList shown;
        for (const QVariant& change : state->changes()) shown << (change.toMap().value("hasPreview").toBool() ? "1" : "0");
        QCOMPARE(shown.join(','), previews);
        QStringList drawn;
        for (const QVariant& change : state->changes()) drawn << change.toMap().value("icon").toString();
        QCOMPARE(drawn.join(','), icons);
        // What was read is what is applied: the payload goes back exactly as it came.
        QCOMPARE(run.approve(), QStringLiteral(R"(int-1 APPROVE {"kind":"confirm-proposal-v1","proposalId":"int-1","editedPayload":[)")
                                    + json::dumpQ(J(payload.toUtf8().constData())) + "]}");
    }
};
// The test class has Q_OBJECT inside a .cpp file, so the generated .moc has to be included below,
// after the class definition.
MORVANE_TEST(StoryDeckAnswerTest)

#include "story_deck_answer_tests.moc"
