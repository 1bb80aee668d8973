/*
 * Pins the title, line and icon that projectActionType() gives for a type and its record.
 * projects() runs one table over it: a row holds the record as JSON text and the two expected
 * strings, and the type comes from the record's actionType or else from the first word of the
 * row's name, looked up in byRow. glyphs() passes an empty record, so there only the type can
 * decide. The helpers for slugs and platform labels are checked on their own at the end.
 */
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/pending_actions/queue/review_row_projection.h"

#include <QTest>

using namespace pending_review;

// What a single card reads for each kind of record.
class ProjectionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void projects_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("line");
        // This text sits exactly on the length limit that the two draft rows test.
        const QString n80 = QString(80, QLatin1Char('a'));
        // Without a currency the amounts get a dollar sign; with one, as in the next row, the code
        // is put in capitals before the amount.
        QTest::newRow("ad spend in dollars")
            << R"({"payload":{"platform":"META","adAccountName":"Acme","currentDailyBudget":50,"proposedDailyBudget":75}})"
            << "Ad spend change" << "Meta Ads · Acme · $50 → $75/day";
        QTest::newRow("ad spend in euros, decimals as written")
            << R"({"payload":{"platform":"META","adAccountName":"Acme","currency":"eur","currentDailyBudget":12.5,"proposedDailyBudget":75}})"
            << "Ad spend change" << "Meta Ads · Acme · EUR 12.5 → EUR 75/day";
        // "meta" finds no platform label, so the card's title takes the label's place in the line.
        QTest::newRow("ad platform is case-sensitive")
            << R"({"payload":{"platform":"meta","adAccountName":"Acme","currentDailyBudget":50,"proposedDailyBudget":75}})"
            << "Ad spend change" << "Ad spend change · Acme · $50 → $75/day";
        QTest::newRow("ad spend, empty account keeps its separators")
            << R"({"payload":{"platform":"TIKTOK","currentDailyBudget":"50","proposedDailyBudget":"75"}})"
            << "Ad spend change" << "TikTok Ads ·  · $50 → $75/day";
        // Both budgets are needed for the change line; with the proposed one missing, the reason
        // is shown instead.
        QTest::newRow("ad spend without a budget reads the reason")
            << R"({"reason":"Spend is ahead of plan","payload":{"platform":"META","currentDailyBudget":50}})"
            << "Ad spend change" << "Spend is ahead of plan";
        // An entry in shifts counts whatever it holds: one empty object gives "1 ad set", and a
        // missing list gives "0 ad sets" in the next row.
        QTest::newRow("budget shift leaves empty parts out")
            << R"({"payload":{"platform":"GOOGLE","kind":"within-campaign","withinCampaign":{"shifts":[{}]}}})"
            << "Budget shift" << "Google Ads · 1 ad set reallocated";
        QTest::newRow("budget shift without the list")
            << R"({"payload":{"kind":"within-campaign"}})" << "Budget shift" << "Budget shift · 0 ad sets reallocated";
        // Amounts are shown only with both sides present; without "to" the line falls back to a
        // general wording.
        QTest::newRow("cross-campaign without to")
            << R"({"payload":{"platform":"X","kind":"cross-campaign","crossCampaign":{"from":{}}}})" << "Budget shift"
            << "Budget shift · Cross-campaign shift";
        QTest::newRow("cross-campaign")
            << R"({"payload":{"platform":"META","kind":"cross-campaign","crossCampaign":{"from":{"currentDailyBudget":80,"proposedDailyBudget":60},"to":{"currentDailyBudget":20,"proposedDailyBudget":40}}}})"
            << "Budget shift" << "Meta Ads · Pull $80 → $60, send to $20 → $40";
        // Runs of hyphens and underscores part the words and leave no empty ones between them, and
        // letter case is evened out: "BUSINESS" becomes "Business".
        QTest::newRow("vendor slug") << R"({"actionType":"VENDOR_RECONNECT","payload":{"providerSlug":"meta--BUSINESS_suite"}})"
                                     << "Reconnect Meta Business Suite"
                                     << "I'm watching this account but can't reach it right now. Tap to reconnect from settings.";
        QTest::newRow("vendor without slug") << R"({"payload":{}})" << "Reconnect this account"
                                             << "I'm watching this account but can't reach it right now. Tap to reconnect from settings.";
        QTest::newRow("draft of 80 characters") << QStringLiteral(R"({"payload":{"phase":"options","situation":"%1"}})").arg(n80)
                                                << "Needs your direction" << n80;
        // 81 characters are cut to the first 80 plus an ellipsis, while the row before, with
        // exactly 80, stays whole.
        QTest::newRow("draft of 81 characters") << QStringLiteral(R"({"payload":{"draftBody":"%1b"}})").arg(n80)
                                                << "Draft ready for your review" << n80 + QChar(0x2026);
        QTest::newRow("three captures") << R"({"payload":{"captures":[{"content":"Likes mornings"},{},{}]}})" << "Worth remembering?"
                                        << "Likes mornings (+2 more)";
        // Entries that are not maps still count, so two strings give "+1 more"; with no content to
        // show, the line begins with the space.
        QTest::newRow("captures that are not maps") << R"({"payload":{"captures":["a","b"]}})" << "Worth remembering?" << " (+1 more)";
        QTest::newRow("interrupt without summary") << R"({"payload":{}})" << "Approval needed"
                                                   << "Trevik paused an automatic action for your approval";
        QTest::newRow("task with an empty title") << R"({"payload":{"title":"","body":"Call Ana"}})" << "" << "Call Ana";
        // A field that is present wins even when empty: draftReplyText "" hides replyText "old".
        // The rows with an empty title and an empty reason follow the same rule.
        QTest::newRow("review reply, empty draft counts") << R"({"payload":{"draftReplyText":"","replyText":"old"}})"
                                                          << "Reply to a review" << "";
        QTest::newRow("direct message") << R"({"payload":{"contactDisplay":"Ana","inboundPreview":"Free?","draftText":"Yes"}})"
                                        << "Direct message" << "Ana: \"Free?\"\nYes";
        QTest::newRow("outbound email without contact") << R"({"payload":{"subject":"Dates","draftBody":"Hi"}})" << "Outbound email"
                                                        << "Dates\nHi";
        QTest::newRow("calendar conflict prefers the reason") << R"({"reason":"","payload":{"title":"Sync"}})" << "Calendar conflict" << "";
        QTest::newRow("subject with category") << R"({"payload":{"name":"Acme","category":"client"}})" << "Track a new person or topic"
                                               << "Acme · client";
        QTest::newRow("unknown type is a broadcast post") << R"({"content":{"caption":"Hello"}})" << "Broadcast post" << "Hello";
        // Text given directly as content is not read here, whereas BroadcastPostSection takes it
        // as the post's text.
        QTest::newRow("post with a text content") << R"({"content":"Hello"})" << "Broadcast post" << "";
    }
    void projects()
    {
        QFETCH(QString, record);
        QFETCH(QString, title);
        QFETCH(QString, line);
        const Json r = J(record.toUtf8().constData());
        // The type the row stands for: named in the record, else taken from the row's name.
        static const QHash<QString, QString> byRow{
            {QStringLiteral("ad"), QStringLiteral("AD_SPEND_CHANGE")},   {QStringLiteral("budget"), QStringLiteral("BUDGET_SHIFT")},
            {QStringLiteral("cross-campaign"), QStringLiteral("BUDGET_SHIFT")},   {QStringLiteral("vendor"), QStringLiteral("VENDOR_RECONNECT")},
            {QStringLiteral("draft"), QStringLiteral("DECISION_DRAFT")}, {QStringLiteral("three"), QStringLiteral("MEMORY_CAPTURE")},
            {QStringLiteral("captures"), QStringLiteral("MEMORY_CAPTURE")}, {QStringLiteral("interrupt"), QStringLiteral("AGENT_INTERRUPT")},
            {QStringLiteral("task"), QStringLiteral("AD_HOC_TASK")},     {QStringLiteral("review"), QStringLiteral("REVIEW_REPLY")},
            {QStringLiteral("direct"), QStringLiteral("DM_REPLY")},      {QStringLiteral("outbound"), QStringLiteral("SEQUENCE_STEP")},
            {QStringLiteral("calendar"), QStringLiteral("CALENDAR_CONFLICT")}, {QStringLiteral("subject"), QStringLiteral("SUBJECT_SETUP")},
            {QStringLiteral("unknown"), QStringLiteral("SOMETHING_NEW")}, {QStringLiteral("post"), QStringLiteral("BROADCAST_POST")},
        };
        // "ad spend in dollars" gives "ad", which maps to AD_SPEND_CHANGE. A new row without
        // actionType must therefore begin with a key of byRow; otherwise the type is an empty
        // string.
        const QString first = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0);
        const QString type = r.contains("actionType") ? QString::fromStdString(r["actionType"].get<std::string>()) : byRow.value(first);
        const RowProjection p = projectActionType(type, r);
        QCOMPARE(p.title, title);
        QCOMPARE(p.line, line);
    }

    void glyphs_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("glyph");
        // A type the projection does not know still gets an icon, just as its card still gets a
        // title.
        QTest::newRow("unknown") << "NEW_KIND" << 0xE152;
        QTest::newRow("calendar") << "CALENDAR_DELETE" << 0xE063;
        QTest::newRow("vendor") << "VENDOR_RECONNECT" << 0xE37F;
    }
    void glyphs()
    {
        QFETCH(QString, type);
        QFETCH(int, glyph);
        // QChar holds one UTF-16 unit, which is enough for the values in the table.
        QCOMPARE(projectActionType(type, Json::object()).icon, QString(QChar(glyph)));
    }

    void slugsAndLabels()
    {
        QCOMPARE(humanizeSlug(QStringLiteral("google_ads")), QStringLiteral("Google Ads"));
        // Separators alone leave no words, hence an empty result.
        QCOMPARE(humanizeSlug(QStringLiteral("__")), QString());
        QCOMPARE(adPlatformLabel(QStringLiteral("LINKEDIN"), QStringLiteral("f")), QStringLiteral("LinkedIn Ads"));
        // The second argument is the fallback, returned as it stands when the platform is empty;
        // the line above shows it ignored for a known one.
        QCOMPARE(adPlatformLabel(QString(), QStringLiteral("f")), QStringLiteral("f"));
    }
};
MORVANE_TEST(ProjectionTest)

#include "projection_test.moc"
