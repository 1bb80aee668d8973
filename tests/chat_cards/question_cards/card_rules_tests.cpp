// The rules behind the question, strategy draft, drafted-reply and strategist cards.

#include "support/fake_clock.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/chat/chat_payloads/strategy_draft_payloads.h"
#include "services/pending_actions_for_thread_service.h"
#include "features/chat/conversation/dm_reply_card.h"
#include "features/chat_cards/cards/strategy_draft_rules.h"
#include "features/chat_cards/strategist/strategist_display.h"

#include <QTest>

using namespace strategy_draft;

namespace {
// Splices extra into a JSON object after two fixed members, so extra must be one or more complete
// "key":value members without a trailing comma; an empty string would leave a dangling comma. It
// is read as Latin-1, so a fixture with other characters would arrive garbled. A fixture that does
// not parse throws here, rather than letting a test dereference an empty result.
StrategyDraftPayloadV1 draftV1(const char* extra)
{
    const QString text = QStringLiteral(R"({"narrative":"Because it works.","conversationId":"c1",%1})").arg(QLatin1String(extra));
    const auto draft = StrategyDraftPayloadV1::fromJson(J(text.toUtf8().constData()));
    if (!draft) throw std::invalid_argument("draft does not parse");
    return *draft;
}

// The single arg call fills both %1 places, so 30 gives the id d30 and clampedMinutes 30. Two
// equal cadences therefore share one proposalId, as in the "all 0" row.
QString decisionWithCadence(int minutes)
{
    return QStringLiteral(R"({"proposalId":"d%1","name":"Rule","templateKey":"t","cadence":{"clampedMinutes":%1}})").arg(minutes);
}
} // namespace

// Qt Test runs each private slot as a test and, where a slot with the same name plus _data exists,
// calls it once per row of that table. Renaming one of a pair silently detaches the rows, and
// every QFETCH must match a column's name and type. Most tests parse a JSON fixture, pass it
// through one rule function and compare plain values or the QVariantMap the card reads. Because
// Q_OBJECT sits in a .cpp file, the .moc include at the end is needed for the class to link.
class CardRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows pin where a headline ends: at the first sentence, at a dash, at a late enough
    // comma, or else by length. Text of up to 90 characters stays whole, and longer text keeps 87
    // characters plus an ellipsis.
    void actionSummary_data()
    {
        QTest::addColumn<QString>("prose");
        QTest::addColumn<QString>("summary");
        QTest::newRow("two sentences") << "  Reply to every mention. Then log it.  " << "Reply to every mention";
        QTest::newRow("90 without separators") << QString(90, 'a') << QString(90, 'a');
        // 120 characters exceed the limit of 90, so the result is 87 plus the ellipsis, 88 in all.
        // The row above stops exactly at 90 and is left alone, which fixes the limit as inclusive.
        QTest::newRow("120 without separators") << QString(120, 'b') << QString(87, 'b') + QStringLiteral("…");
        // The comma stands at index 20, too early to make a useful headline, so it is passed over.
        // The text is 71 + 40 = 111 characters long and falls to the length cut instead; the trim
        // covers a cut that would land just after a space.
        QTest::newRow("comma at 20 is not a cut") << QStringLiteral("Watch the competitor, then summarise what changed for you every morning") + QString(40, 'x')
                                                  << (QStringLiteral("Watch the competitor, then summarise what changed for you every morning") + QString(40, 'x')).left(87).trimmed() + QStringLiteral("…");
        // The comma stands at index 40 and the whole text is under 90 characters, so the comma
        // alone causes this cut. Together with the row above, the smallest accepted comma position
        // lies above 20 and at or below 40.
        QTest::newRow("comma at 40 cuts") << QStringLiteral("Keep an eye on every mention of the shop, and answer the ones that need it")
                                          << "Keep an eye on every mention of the shop";
        // The headline is only 16 characters long, so the minimum position that holds for commas
        // does not hold for a dash.
        QTest::newRow("dash") << "Flag price drops — and tell me at once" << "Flag price drops";
        // The full stop comes at index 95, beyond the length limit, so it does not count as a
        // sentence end and the length cut applies.
        QTest::newRow("full stop past 90") << QString(95, 'c') + QStringLiteral(". Next") << QString(87, 'c') + QStringLiteral("…");
        QTest::newRow("empty") << "   " << "";
    }
    void actionSummary()
    {
        QFETCH(QString, prose);
        QFETCH(QString, summary);
        // The namespace is spelled out because this slot has the same name; unqualified, the
        // lookup would stop at the member, which takes no argument.
        QCOMPARE(strategy_draft::actionSummary(prose), summary);
    }

    // A cadence of 0 means none and must not win the minimum: 0, 30 and 1440 give 30, and 0 is
    // returned only when nothing else is there. The later rows sit on the edges of the wording,
    // such as 5 against 6 and 10080 against 10081.
    void cadenceOfDecisions_data()
    {
        QTest::addColumn<QList<int>>("minutes");
        QTest::addColumn<int>("least");
        QTest::addColumn<QString>("word");
        QTest::newRow("0, 30, 1440") << QList<int>{0, 30, 1440} << 30 << "every hour";
        QTest::newRow("all 0") << QList<int>{0, 0} << 0 << "";
        QTest::newRow("5") << QList<int>{5} << 5 << "in near real-time";
        QTest::newRow("6") << QList<int>{6} << 6 << "every hour";
        QTest::newRow("240") << QList<int>{240} << 240 << "every few hours";
        QTest::newRow("1440") << QList<int>{1440} << 1440 << "every day";
        QTest::newRow("10080") << QList<int>{10080} << 10080 << "every week";
        QTest::newRow("10081") << QList<int>{10081} << 10081 << "occasionally";
    }
    void cadenceOfDecisions()
    {
        QFETCH(QList<int>, minutes);
        QFETCH(int, least);
        QFETCH(QString, word);
        QStringList decisions;
        for (int m : minutes) decisions << decisionWithCadence(m);
        // The temporary byte array lives until the end of this full expression, so the pointer
        // stays valid while draftV1 reads it. Storing the pointer in a variable first would leave
        // it dangling.
        const auto draft = draftV1(("\"decisions\":[" + decisions.join(',') + "]").toUtf8().constData());
        QCOMPARE(minCadenceMinutes(draft), least);
        const QVariantMap view = ratificationView(draft);
        QCOMPARE(view.value("showsCadence").toBool(), least > 0);
        // With no cadence the view hides the line, so the word is not compared for the "all 0" row
        // and its empty string is just a filler.
        if (least > 0) QCOMPARE(cadenceWord(least), word);
    }

    // The sentence is rich text, so the tags and the colour are part of the compared result. With
    // neither kind tracked it falls back to "for you" instead of leaving a gap in the wording.
    void cadenceSentenceNamesWhatIsTracked_data()
    {
        QTest::addColumn<bool>("accounts");
        QTest::addColumn<bool>("topics");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("both") << true << true << R"(I can check these accounts and topics <b><font color="#B85C2E">every day</font></b>.)";
        QTest::newRow("accounts") << true << false << R"(I can check these accounts <b><font color="#B85C2E">every day</font></b>.)";
        QTest::newRow("topics") << false << true << R"(I can check these topics <b><font color="#B85C2E">every day</font></b>.)";
        QTest::newRow("neither") << false << false << R"(I can check these for you <b><font color="#B85C2E">every day</font></b>.)";
    }
    void cadenceSentenceNamesWhatIsTracked()
    {
        QFETCH(bool, accounts);
        QFETCH(bool, topics);
        QFETCH(QString, sentence);
        QCOMPARE(cadenceSentence(1440, accounts, topics), sentence);
    }

    void accountsAndTopics()
    {
        // The fixture mixes shapes on purpose: identifiers as a string, as a list, as a number and
        // as blanks, and boundTo entries that nearly match the keyword prefix.
        const auto draft = draftV1(R"(
            "subjects":[
              {"proposalId":"s1","proposedName":"Acme","category":"ORGANIZATION","reasoning":"   ",
               "identifiers":{"linkedin":["acme-co","  "],"twitter":"acme","keywords":["eggs","hens"]}},
              {"proposalId":"s2","proposedName":"Rival","category":"ORGANIZATION","reasoning":" They lead the market. ",
               "identifiers":{"twitter":"@acme","youtube":["acmetv"],"website":7,"keywords":"eggs"}}],
            "decisions":[{"proposalId":"d1","name":"R","templateKey":"t","reasoning":" Buyers ask about these. ",
               "boundTo":["keyword: coops ","Keyword:barns","keywords:feed","keyword:eggs","keyword:  ","subject:s1"]}])");
        const QList<TrackedAccount> accounts = trackedAccounts(draft);
        // The order is by subject first, and within s1 twitter precedes linkedin although the JSON
        // lists linkedin first. The blank linkedin entry and the numeric website are left out.
        // Handles are compared as written, so "acme" and "@acme" remain two accounts.
        const QList<TrackedAccount> expected{{"acme", "twitter"}, {"acme-co", "linkedin"}, {"@acme", "twitter"}, {"acmetv", "youtube"}};
        QCOMPARE(accounts, expected);
        // Subject keywords come first, then those from boundTo, each topic once: "eggs" appears
        // three times in the fixture and once here. The prefix must be exactly "keyword:" in lower
        // case, so "Keyword:barns" and "keywords:feed" add nothing, and a blank remainder is
        // dropped. " coops " is trimmed.
        QCOMPARE(trackedTopics(draft), (QStringList{"eggs", "hens", "coops"}));
        QCOMPARE(displayHandle("@acme", "twitter"), QStringLiteral("@@acme"));
        QCOMPARE(displayHandle("acmetv", "youtube"), QStringLiteral("acmetv"));
        // The blank reasoning of s1 is skipped and the next subject's is used, trimmed. The "-"
        // stands for no value, which keeps a missing reason distinct from an empty one.
        QCOMPARE(accountsReasoning(draft).value_or("-"), QStringLiteral("They lead the market."));
        // The topics take their reason from the decision bound to a keyword, not from the
        // subjects, although both subjects carry keywords.
        QCOMPARE(topicsReasoning(draft).value_or("-"), QStringLiteral("Buyers ask about these."));
        // The reasoning is escaped into the styled reason line.
        const auto risky = draftV1(R"("subjects":[{"proposalId":"s","proposedName":"n","category":"OTHER",
                                       "reasoning":"<a href='x'>tap</a>","identifiers":{"twitter":"a"}}])");
        // The line carries its own tags, so unescaped reasoning would be rendered as markup. The
        // angle brackets become entities while the single quotes stay as they are.
        QCOMPARE(ratificationView(risky).value("accountsWhy").toString(),
                 QStringLiteral(R"(<i><b><font color="#B85C2E">Why these accounts · </font></b>&lt;a href='x'&gt;tap&lt;/a&gt;</i>)"));
    }

    // A subject and a decision exist here, but the subject has no identifiers and the decision
    // neither a keyword nor an action. The sections therefore depend on what can be listed, not on
    // whether the lists in the draft are empty.
    void nothingTrackedLeavesTheSectionOut()
    {
        const auto draft = draftV1(R"("subjects":[{"proposalId":"s1","proposedName":"A","category":"OTHER"}],
                                      "decisions":[{"proposalId":"d1","name":"R","templateKey":"t","boundTo":["subject:s1"]}])");
        const QVariantMap view = ratificationView(draft);
        QCOMPARE(view.value("showsTracking").toBool(), false);
        QCOMPARE(view.value("showsActions").toBool(), false);
        QCOMPARE(view.value("heroTitle").toString(), QStringLiteral("A plan I would put in motion"));
    }

    void bulletsNumberAcrossDecisionsAndRoutines()
    {
        const auto draft = draftV1(R"(
            "decisions":[{"proposalId":"d1","name":"R","templateKey":"t","actions":[
                {"prose":"Reply to every mention. Log the rest."},{"prose":"  Post weekly  "},{"prose":"   "}]}],
            "routines":[{"routineType":"Weekly digest","description":"","cadence":" Fridays "},
                        {"routineType":"Check-in","description":"Ask how the week went","cadence":""},
                        {"routineType":"Same","description":" Same ","cadence":"x"}])");
        // Numbering runs on from the actions into the routines, 0 to 4, and the blank third action
        // uses up no number. The last flag says whether the full text adds anything to the
        // headline; the comparison ignores outer spaces, so " Same " against "Same" gives false. A
        // routine without a description repeats its type as full text, and an empty cadence
        // becomes no value.
        const QList<PlanBullet> expected{
            {0, "Reply to every mention", "Reply to every mention. Log the rest.", std::nullopt, true},
            {1, "Post weekly", "Post weekly", std::nullopt, false},
            {2, "Weekly digest", "Weekly digest", QStringLiteral("Fridays"), false},
            {3, "Check-in", "Ask how the week went", std::nullopt, true},
            {4, "Same", " Same ", QStringLiteral("x"), false},
        };
        QCOMPARE(planBullets(draft), expected);
    }

    // Whole hours are worded as hours, so 120 becomes 2 hours while 90 stays in minutes. 60, 360
    // and 1440 have fixed phrases of their own; 2880 has none and reads 48 hours rather than two
    // days. Zero and negative values share one label.
    void cadenceLabels_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << "Not checking right now";
        QTest::newRow("negative") << -5 << "Not checking right now";
        QTest::newRow("1") << 1 << "Every 1 minute";
        QTest::newRow("15") << 15 << "Every 15 minutes";
        QTest::newRow("45") << 45 << "Every 45 minutes";
        QTest::newRow("60") << 60 << "Hourly";
        QTest::newRow("90") << 90 << "Every 90 minutes";
        QTest::newRow("120") << 120 << "Every 2 hours";
        QTest::newRow("240") << 240 << "Every 4 hours";
        QTest::newRow("360") << 360 << "A few times a day";
        QTest::newRow("1440") << 1440 << "Once a day";
        QTest::newRow("2880") << 2880 << "Every 48 hours";
    }
    void cadenceLabels()
    {
        QFETCH(int, minutes);
        QFETCH(QString, label);
        QCOMPARE(displayLabelForMinutes(minutes), label);
    }

    // Covers the sheet for a V2 draft: how streams are split into two blocks, the notice for
    // joining an existing plan, and which texts are kept on confirming.
    void sheetBlocksAndLockIn()
    {
        const auto draft = StrategyDraftPayloadV2::fromJson(J(R"({"proposedName":" Spring plan ","proposedNarrative":" Grow. ",
            "attachToStrategy":{"id":"st1","name":"Growth","paused":true},
            "streams":[{"id":"s1","label":"Launch dates","provider":"google_calendar"},
                       {"id":"s2","label":"Calendar","provider":"Calendar","cadenceMinutes":60}]})"));
        // Leaves the slot on failure, so the dereferences below never touch an empty result.
        QVERIFY(draft);
        const QVariantMap view = sheetView(*draft);
        QCOMPARE(view.value("watchStreams").toList().size(), 1);
        QCOMPARE(view.value("calendarStreams").toList().size(), 1);
        // 1440 is a default: one stream gives no cadence and the other gives 60, so no value in
        // the fixture supplies it.
        QCOMPARE(view.value("calendarStreams").toList().at(0).toMap().value("cadenceMinutes").toInt(), 1440);
        QCOMPARE(view.value("showsBlocks").toBool(), true);
        // The notice is built from the plan's name, a fixed sentence and, only because paused is
        // true, the closing sentence about waiting.
        QCOMPARE(view.value("attachNotice").toString(),
                 QStringLiteral("Growth. Confirming adds this goal to that plan instead of starting a new one. "
                                "That plan is paused right now, so this goal will wait until you resume it."));
        // Input that is blank after trimming, including a lone line break, falls back to the
        // proposed text, itself trimmed. In the next check typed text wins over the proposal.
        QCOMPARE(lockInValues("  ", "\n", draft->proposedName, draft->proposedNarrative), (LockInValues{"Spring plan", "Grow."}));
        QCOMPARE(lockInValues(" Mine ", " Note ", draft->proposedName, draft->proposedNarrative), (LockInValues{"Mine", "Note"}));
        const auto bare = StrategyDraftPayloadV2::fromJson(J(R"({"proposedName":"P","proposedNarrative":"N"})"));
        QCOMPARE(sheetView(*bare).value("showsBlocks").toBool(), false);
        QCOMPARE(sheetView(*bare).value("attachNotice").toString(), QString());
    }

    // The result has three states: true for send, false for cancel and an invalid QVariant for a
    // tap outside. Only true with text left after trimming yields a note; typed text is otherwise
    // discarded.
    void refinementNote_data()
    {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("note"); // "-" for none
        QTest::newRow("send, trimmed") << QVariant(true) << "  drop LinkedIn \n" << "drop LinkedIn";
        QTest::newRow("send, blank") << QVariant(true) << "   " << "-";
        QTest::newRow("cancel") << QVariant(false) << "drop LinkedIn" << "-";
        QTest::newRow("tap outside") << QVariant() << "drop LinkedIn" << "-";
    }
    void refinementNote()
    {
        QFETCH(QVariant, result);
        QFETCH(QString, text);
        QFETCH(QString, note);
        QCOMPARE(strategy_draft::refinementNote(result, text).value_or("-"), note);
    }

    // Larger units are rounded to the nearest whole: 91 / 60 is about 1.5 and gives 2 hours, 1439
    // / 60 gives 24 hours, 2160 / 1440 = 1.5 gives 2 days and 30240 / 10080 gives 3 weeks. 80
    // still reads in minutes, so the change to hours falls between 80 and 91.
    void humanizedCadence_data()
    {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1") << 1 << "I'll check in nearly real-time.";
        QTest::newRow("60") << 60 << "I'll check in every 60 minutes.";
        QTest::newRow("80") << 80 << "I'll check in every 80 minutes.";
        QTest::newRow("91") << 91 << "I'll check in every 2 hours.";
        QTest::newRow("100") << 100 << "I'll check in every 2 hours.";
        QTest::newRow("1439") << 1439 << "I'll check in every 24 hours.";
        QTest::newRow("1440") << 1440 << "I'll check in once a day.";
        QTest::newRow("2160") << 2160 << "I'll check in every 2 days.";
        QTest::newRow("10080") << 10080 << "I'll check in weekly.";
        QTest::newRow("30240") << 30240 << "I'll check in every 3 weeks.";
    }
    void humanizedCadence()
    {
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QCOMPARE(strategist::humanizeCadenceMinutes(minutes), text);
    }

    void onboardingProposalBecomesAPlan()
    {
        OnboardingProposalParts parts;
        parts.name = QString();
        parts.narrative = QStringLiteral("Narrative.");
        parts.advisory = QStringLiteral("  Overlaps with Spring.  ");
        // The second warning is blank, so it must add neither a "Heads-up" line nor an empty
        // paragraph to the body.
        parts.warnings = {{QStringLiteral(" Same audience as Growth "), QStringLiteral("st1")}, {QStringLiteral("  "), QStringLiteral("st2")}};
        parts.subjectNames = QStringList{"Acme", "Rival"};
        parts.routineDescriptions = QStringList{"Weekly digest"};
        parts.cadenceMinutes = 0;
        const StrategyRatificationDisplay plan = strategist::onboardingProposalToRatification(parts);
        QCOMPARE(plan.title, QStringLiteral("Here's the plan I'd run for you."));
        // The advisory takes the place of the narrative, which does not appear at all. The parts
        // are trimmed and joined with a blank line between them.
        QCOMPARE(plan.body, QStringLiteral("Overlaps with Spring.\n\nHeads-up: Same audience as Growth"));
        QCOMPARE(plan.cadenceText,
                 QStringLiteral("I'll set the cadence once we lock this in. You can always retune it from the Strategy page."));
        // Subject names become chips of kind "keyword" in a single group, in their given order.
        const QList<RatificationAccountGroup> groups{{"WHAT I'LL WATCH", {{"keyword", "Acme"}, {"keyword", "Rival"}}}};
        QCOMPARE(plan.accountGroups, groups);
        QCOMPARE(plan.actions, QStringList{"Weekly digest"});
        QCOMPARE(plan.primaryLabel, QStringLiteral("Lock it in"));
        QCOMPARE(plan.secondaryLabel, QStringLiteral("Tweak something"));

        // The counterpart with a name, no advisory and no warnings: the name becomes the title and
        // the narrative is used as the body. An empty subject list must give no group at all, not
        // a group without chips.
        OnboardingProposalParts plain;
        plain.name = QStringLiteral("Spring");
        plain.narrative = QStringLiteral("Narrative.");
        plain.subjectNames = QStringList{};
        const StrategyRatificationDisplay bare = strategist::onboardingProposalToRatification(plain);
        QCOMPARE(bare.title, QStringLiteral("Spring"));
        QCOMPARE(bare.body, QStringLiteral("Narrative."));
        QVERIFY(bare.accountGroups.isEmpty());
        // The first plan sets the cadence to 0 and this one leaves it unset; equal texts show that
        // 0 counts as not chosen yet.
        QCOMPARE(bare.cadenceText, plan.cadenceText);
        // No groups and no actions: cadence and narrative only, the cadence one first.
        const QVariantList sections = strategist::ratificationSections(bare.toVariant());
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections.at(0).toMap().value("key").toString(), QStringLiteral("cadence"));
        QCOMPARE(sections.at(1).toMap().value("key").toString(), QStringLiteral("narrative"));
    }

    void planSectionsCountWhatTheyHold()
    {
        StrategyRatificationDisplay plan;
        // Three chips over two groups, so that counting groups (2) and counting chips (3) give
        // different results.
        plan.accountGroups = {{"A", {{"keyword", "x"}, {"keyword", "y"}}}, {"B", {{"youtube", "z"}}}};
        plan.actions = {"one", "two"};
        const QVariantList sections = strategist::ratificationSections(plan.toVariant());
        QStringList keys;
        QList<int> counts;
        for (const QVariant& s : sections) {
            keys << s.toMap().value("key").toString();
            counts << s.toMap().value("count").toInt();
        }
        QCOMPARE(keys, (QStringList{"track", "cadence", "actions", "narrative"}));
        // The count for tracking is the sum of chips over the groups, 2 + 1 = 3. Sections that
        // hold text instead of a list report -1, which a reader of the map must not take for a
        // number of items.
        QCOMPARE(counts, (QList<int>{3, -1, 2, -1}));
        // The first argument is the open section and the second the tapped one, with -1 for none
        // open. Tapping the open section closes it, and tapping another replaces it, so at most
        // one is open.
        QCOMPARE(strategist::toggledSection(0, 0), -1);
        QCOMPARE(strategist::toggledSection(-1, 2), 2);
        QCOMPARE(strategist::toggledSection(2, 1), 1);
    }

    // Brand kinds carry a colour and a provider icon, and still name "globe" as their general
    // icon. Other kinds have no colour, and an unknown kind such as "podcast" also gets the globe.
    void chipLooks_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("brand");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("icon");
        QTest::newRow("youtube") << "youtube" << true << "#CC0000" << "globe";
        QTest::newRow("x") << "x" << true << "#0F1419" << "globe";
        QTest::newRow("keyword") << "keyword" << false << "" << "search";
        QTest::newRow("news") << "news" << false << "" << "newspaper";
        QTest::newRow("trend") << "trend" << false << "" << "chartColumn";
        QTest::newRow("other") << "podcast" << false << "" << "globe";
    }
    void chipLooks()
    {
        QFETCH(QString, kind);
        QFETCH(bool, brand);
        QFETCH(QString, color);
        QFETCH(QString, icon);
        const QVariantMap look = strategist::chipStyle(kind);
        QCOMPARE(look.value("brand").toBool(), brand);
        QCOMPARE(look.value("color").toString(), color);
        QCOMPARE(look.value("icon").toString(), icon);
        // A provider icon must be present exactly when the chip is a brand; a missing key reads as
        // an empty string and so counts as absent.
        QCOMPARE(look.value("providerIcon").toString().isEmpty(), !brand);
    }

    void draftedReplyDisplay_data()
    {
        QTest::addColumn<QString>("snapshot");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("draft");
        // The mark and sentence of a pending row are not compared below, so these two values do
        // not pin anything.
        QTest::newRow("pending, no draft") << R"({"id":"pa1","status":"PENDING","payload":{"contactDisplay":"Dana","channel":"whatsapp"}})"
                                           << true << "ℹ\uFE0F" << "PENDING" << "";
        // A blank contactDisplay counts as missing and the phone number takes its place. The draft
        // text is trimmed.
        QTest::newRow("approved, phone") << R"({"id":"pa1","status":"APPROVED","payload":{"contactDisplay":"  ","contactPhone":"+1 555","channel":"whatsapp","draftText":" Hi "}})"
                                         << false << "✅" << "Approved — sent to +1 555 on WhatsApp" << "Hi";
        // With neither a name nor a phone the wording is "this contact", and with no channel the
        // platform decides the channel name.
        QTest::newRow("approved, nobody, Instagram platform") << R"({"id":"pa1","status":"APPROVED","payload":{"platform":"Instagram"}})"
                                                              << false << "✅" << "Approved — sent to this contact on Instagram DM" << "";
        // A channel without a display name reads "this channel" rather than showing its raw key.
        QTest::newRow("approved, sms channel") << R"({"id":"pa1","status":"APPROVED","payload":{"contactDisplay":"Dana","channel":"sms"}})"
                                               << false << "✅" << "Approved — sent to Dana on this channel" << "";
        // Status matching is case-sensitive. "approved" is neither pending nor one of the known
        // outcomes, so it is shown as received, with the neutral mark.
        QTest::newRow("lower-case status") << R"({"id":"pa1","status":"approved","payload":{}})" << false << "ℹ\uFE0F" << "approved" << "";
        QTest::newRow("declined") << R"({"id":"pa1","status":"REJECTED","payload":{"draftText":"x"}})" << false << "—" << "Declined" << "x";
        QTest::newRow("expired") << R"({"id":"pa1","status":"EXPIRED","payload":{}})" << false << "⏰" << "Expired — window closed" << "";
        QTest::newRow("superseded") << R"({"id":"pa1","status":"SUPERSEDED","payload":{}})" << false << "↻" << "Updated by a fresher draft" << "";
        // A missing status counts as PENDING, unlike an unknown one, which ends the pending state.
        QTest::newRow("no status is pending") << R"({"id":"pa1","payload":{"channel":"messenger"}})" << true << "ℹ\uFE0F" << "PENDING" << "";
    }
    void draftedReplyDisplay()
    {
        QFETCH(QString, snapshot);
        QFETCH(bool, pending);
        QFETCH(QString, mark);
        QFETCH(QString, sentence);
        QFETCH(QString, draft);
        // Through the cell's map form, as the transcript hands it to the card.
        const QVariantMap cell = dm_reply::snapshotVariant(PendingActionSnapshot::fromJson(J(snapshot.toUtf8().constData()), FakeClock().now()));
        const QVariantMap view = dm_reply::describe(cell);
        QCOMPARE(view.value("valid").toBool(), true);
        QCOMPARE(view.value("pending").toBool(), pending);
        QCOMPARE(view.value("draftText").toString(), draft);
        if (!pending) {
            QCOMPARE(view.value("mark").toString(), mark);
            QCOMPARE(view.value("sentence").toString(), sentence);
        }
        // An invalid QVariant, which holds no snapshot, must yield a map with valid set to false
        // instead of failing.
        QCOMPARE(dm_reply::describe(QVariant()).value("valid").toBool(), false);
    }

    // A service error supplies its own title, and its outcome selects the message; without an
    // outcome the general message is used. For any other failure the title depends on whether the
    // user was approving or declining.
    void draftedReplyFailures_data()
    {
        QTest::addColumn<QString>("outcome"); // "" for none, "-" for a failure that is not the service's
        QTest::addColumn<bool>("approving");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("template") << "requires_template_picker" << true << "Refused" << "Send a WhatsApp template to reopen the conversation.";
        QTest::newRow("window") << "window_closed" << true << "Refused" << "The 24-hour reply window has closed on this thread.";
        QTest::newRow("handled") << "pa_not_pending" << false << "Refused" << "This draft was already handled — refresh to see the latest.";
        QTest::newRow("other outcome") << "" << true << "Refused" << "Please try again in a moment.";
        QTest::newRow("approve, other failure") << "-" << true << "Could not approve the draft" << "Please try again in a moment.";
        QTest::newRow("decline, other failure") << "-" << false << "Could not decline the draft" << "Please try again in a moment.";
    }
    void draftedReplyFailures()
    {
        QFETCH(QString, outcome);
        QFETCH(bool, approving);
        QFETCH(QString, title);
        QFETCH(QString, message);
        std::exception_ptr failure;
        if (outcome == QLatin1String("-")) {
            // The text "socket closed" must not reach the toast: the expected title and message
            // contain none of it.
            failure = std::make_exception_ptr(std::runtime_error("socket closed"));
        } else {
            // make_exception_ptr keeps the concrete error type, so failureToast can tell it from
            // other failures without a throw in the test. An empty outcome in the table is turned
            // into no value, not into an empty string.
            failure = std::make_exception_ptr(PendingActionApiError(QStringLiteral("Refused"),
                                                                    outcome.isEmpty() ? std::nullopt : std::optional<QString>(outcome), 409));
        }
        QCOMPARE(dm_reply::failureToast(failure, approving), (dm_reply::FailureToast{title, message}));
    }
};

MORVANE_TEST(CardRulesTest)

#include "card_rules_tests.moc"
