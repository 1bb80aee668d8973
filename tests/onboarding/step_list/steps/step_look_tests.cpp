// The step-list views' tables: what a step card shows for each state, the glyphs, the chips,
// the substeps, the summary's badges and the QR decoding.

#include "support/test_main.h"

#include "features/onboarding/step_list/onboarding_summary_controller.h"
#include "utils/json.h"
#include "features/onboarding/step_list/onboarding_step_presentation.h"

#include <QBuffer>
#include <QTest>

using namespace step_list;
using L = StepListLook;

namespace {
// Checks pure functions that turn a step, a status or a summary into what the views show, so no
// server, clock or environment is involved. Most fixtures are short JSON texts run through the
// models' own fromJson, which means that defaults for absent fields are tested along with the
// look. The table-driven slots keep enum values as plain integers and convert the result the same
// way before comparing. Texts, tones and indicators are checked separately, because several of
// them follow different rules for the same state.
OnboardingStep stepOf(const char* json) { return OnboardingStep::fromJson(json::parse(QByteArray(json)).value()); }
StepStatus statusOf(const char* json) { return StepStatus::fromJson(json::parse(QByteArray(json)).value()); }
} // namespace

class StepLookTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cards_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("content");
        QTest::addColumn<bool>("headerSkip");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<bool>("skip");
        const int note = int(L::Content::PendingNote), input = int(L::Content::Input), badge = int(L::Content::Badge);
        // An empty status object is read as pending. The skip action sits in the card's header in
        // this state, not on a badge.
        QTest::newRow("pending, can skip") << R"({"title":"News","canSkip":true})" << R"({})" << note << true << "" << false << false;
        // Once the step runs, the header's skip is gone although the step may be skipped, and the
        // badge offers none either.
        QTest::newRow("in progress, can skip") << R"({"title":"News","canSkip":true})" << R"({"status":"IN_PROGRESS"})" << badge
                                               << false << "Processing News..." << false << false;
        // A step that needs input keeps its input form even while it is reported in progress.
        QTest::newRow("needs input in progress") << R"({"title":"Intro","requiresUserInput":true})" << R"({"status":"IN_PROGRESS"})"
                                                 << input << false << "" << false << false;
        // Without an error text the message is built from the title. Retry is offered for a
        // failure, whereas skip also needs canSkip.
        QTest::newRow("failed without can skip") << R"({"title":"R"})" << R"({"status":"FAILED"})" << badge << false
                                                 << "Failed to complete R" << true << false;
        // The error from the status takes the place of the built text, just as a completed step's
        // own message does in the next row.
        QTest::newRow("failed with error, can skip") << R"({"title":"R","canSkip":true})" << R"({"status":"FAILED","error":"No luck"})"
                                                     << badge << false << "No luck" << true << true;
        QTest::newRow("completed with message") << R"({"title":"R"})" << R"({"status":"COMPLETED","message":"Found 3"})" << badge
                                                << false << "Found 3" << false << false;
        QTest::newRow("completed") << R"({"title":"R"})" << R"({"status":"COMPLETED"})" << badge << false << "R Complete!" << false << false;
        QTest::newRow("skipped") << R"({"title":"R"})" << R"({"status":"SKIPPED"})" << badge << false << "R Skipped" << false << false;
    }
    void cards()
    {
        QFETCH(QString, step);
        QFETCH(QString, status);
        QFETCH(int, content);
        QFETCH(bool, headerSkip);
        QFETCH(QString, message);
        QFETCH(bool, retry);
        QFETCH(bool, skip);
        // The temporary byte array lives until the end of the full expression, and stepOf copies
        // the text within it, so the pointer does not outlast its data.
        const OnboardingStep s = stepOf(step.toUtf8().constData());
        const StepStatus st = statusOf(status.toUtf8().constData());
        const bool failed = st.status == OnboardingStepState::failed;
        // The last two arguments say whether retry and skip may be offered. Skip is allowed here
        // whenever the step permits it, so the rows for pending and running steps show that
        // stepCard itself holds it back until a failure.
        const step_look::Card card = step_look::stepCard(s, st, failed, s.canSkip);
        QCOMPARE(int(card.content), content);
        QCOMPARE(card.headerSkip, headerSkip);
        // Cards with other content have no badge text worth comparing; their rows leave the
        // message empty. The two action flags are checked for every row.
        if (content == int(L::Content::Badge)) QCOMPARE(card.badge.message, message);
        QCOMPARE(card.badge.retry, retry);
        QCOMPARE(card.badge.skip, skip);
    }

    void badgeWithoutActions()
    {
        // The same failed, skippable step as in the table, but with both permissions withheld: the
        // state alone does not bring up the buttons.
        const step_look::Card card = step_look::stepCard(stepOf(R"({"title":"R","canSkip":true})"), statusOf(R"({"status":"FAILED"})"), false, false);
        QVERIFY(!card.badge.retry && !card.badge.skip);
        QCOMPARE(step_look::badgeTone(L::BadgeKind::Failed), L::Tone::Error);
        QCOMPARE(step_look::badgeTone(L::BadgeKind::Processing), L::Tone::Info);
    }

    void glyphs_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("glyph");
        // Platform names match regardless of case and give an asset path, with the glyph name left
        // empty. The other words give a glyph name and no asset.
        QTest::newRow("mixed-case platform") << "LinkedIn" << "assets/icons/linkedin.svg" << "";
        QTest::newRow("research") << "research" << "" << "search";
        QTest::newRow("feed") << "rss_feed" << "" << "newspaper";
        // A word that is not known falls back to the same dot as no word at all.
        QTest::newRow("unknown") << "weather" << "" << "circleDot";
        QTest::newRow("none") << "" << "" << "circleDot";
    }
    void glyphs()
    {
        QFETCH(QString, word);
        QFETCH(QString, asset);
        QFETCH(QString, glyph);
        // An empty cell in the table stands for an absent icon, so it is passed as an empty
        // optional and not as an empty string.
        const step_look::Glyph g = step_look::stepGlyph(word.isEmpty() ? std::nullopt : std::optional<QString>(word));
        QCOMPARE(g.platformAsset, asset);
        QCOMPARE(g.glyphName, glyph);
    }

    void chips()
    {
        // Being current decides the tone and the medium weight, while the indicator still follows
        // the state. A failed current step is therefore accented but carries the error sign.
        const step_look::Chip currentFailed = step_look::stepChip(true, OnboardingStepState::failed);
        QCOMPARE(currentFailed.tone, L::Tone::Accent);
        QCOMPARE(currentFailed.indicator, L::Indicator::IndicatorError);
        QVERIFY(currentFailed.medium);
        const step_look::Chip done = step_look::stepChip(false, OnboardingStepState::completed);
        QCOMPARE(done.tone, L::Tone::Success);
        QCOMPARE(done.indicator, L::Indicator::IndicatorCheck);
        const step_look::Chip other = step_look::stepChip(false, OnboardingStepState::pending);
        QCOMPARE(other.tone, L::Tone::Secondary);
        QCOMPARE(other.indicator, L::Indicator::IndicatorNumber);
        QVERIFY(!other.medium);
        QCOMPARE(step_look::stepChip(false, OnboardingStepState::inProgress).indicator, L::Indicator::IndicatorSpinner);
        QCOMPARE(step_look::percentText(0.333), QStringLiteral("33%"));
        // The percentage is not capped at 100.
        QCOMPARE(step_look::percentText(1.2), QStringLiteral("120%"));
    }

    void substeps()
    {
        // The step stands at the top level here, not under stepStatuses, and its value is a map of
        // substeps instead of a state word. The keys are out of alphabetical order on purpose: the
        // rows are expected in the order of the text.
        const OnboardingStatus status = OnboardingStatus::fromJson(json::parse(QByteArray(R"({"research":{
            "news_feeds":{"status":"PENDING"},"web":{"status":"IN_PROGRESS","title":"Web"},"a":{"status":"COMPLETED"},
            "b":{"status":"FAILED","error":"down"},"c":{"status":"SKIPPED","error":"ignored"}}})")).value());
        QStringList shown;
        for (const SubstepStatus& sub : status.getStepStatus(QStringLiteral("research")).substeps) {
            const step_look::Substep row = step_look::substep(sub);
            // Packs a row into one string, so that a single list comparison covers title, tone,
            // glyph, error and order.
            shown << QStringLiteral("%1/%2/%3/%4").arg(row.title).arg(int(row.tone)).arg(int(row.glyph)).arg(row.error);
        }
        // Where no title is given it is made from the key, so news_feeds becomes News Feeds. The
        // error is passed on for the failed substep; the skipped one has an error too, but its row
        // ends empty.
        QCOMPARE(shown, QStringList({QStringLiteral("News Feeds/%1/%2/").arg(int(L::Tone::Tertiary)).arg(int(L::SubstepGlyph::GlyphDot)),
                                     QStringLiteral("Web/%1/%2/").arg(int(L::Tone::Accent)).arg(int(L::SubstepGlyph::GlyphSpinner)),
                                     QStringLiteral("A/%1/%2/").arg(int(L::Tone::Success)).arg(int(L::SubstepGlyph::GlyphCheck)),
                                     QStringLiteral("B/%1/%2/down").arg(int(L::Tone::Error)).arg(int(L::SubstepGlyph::GlyphError)),
                                     QStringLiteral("C/%1/%2/").arg(int(L::Tone::Warning)).arg(int(L::SubstepGlyph::GlyphSkip))}));
    }

    void summaryBadges_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<int>("tone");
        // The counts are absent and have to come from the steps. Skipped counts as success: (2 +
        // 1) / 3 = 100%.
        QTest::newRow("two done one skipped") << R"({"steps":[{"status":"COMPLETED"},{"status":"COMPLETED"},{"status":"SKIPPED"}]})"
                                              << "100% success" << 2;
        // A total of zero gives a rate of zero instead of a division by it.
        QTest::newRow("no steps") << R"({"totalCount":0})" << "0% success" << 0;
        QTest::newRow("half") << R"({"completedCount":1,"skippedCount":0,"totalCount":2})" << "50% success" << 1;
        // 159 / 200 = 0.795, which the text rounds up to 80%. The tone stays at 1, the same as for
        // half.
        QTest::newRow("79.5") << R"({"completedCount":159,"skippedCount":0,"totalCount":200})" << "80% success" << 1;
    }
    void summaryBadges()
    {
        QFETCH(QString, reply);
        QFETCH(QString, rate);
        QFETCH(int, tone);
        const OnboardingSummary s = OnboardingSummary::fromJson(json::parse(reply.toUtf8()).value());
        // The text and the tone both get the unrounded rate, so rounding for display has no effect
        // on the tone.
        const double r = summary_look::successRate(s);
        QCOMPARE(summary_look::rateText(r), rate);
        QCOMPARE(summary_look::rateTone(r), tone);
    }

    void summaryTexts()
    {
        // The input is in milliseconds: 75000 is 75 s, or 1 min and 15 s. Under a minute the
        // minutes are left out, and an hour stays at 60 minutes because there is no larger unit.
        QCOMPARE(summary_look::durationText(75000), QStringLiteral("1m 15s"));
        QCOMPARE(summary_look::durationText(45000), QStringLiteral("45s"));
        QCOMPARE(summary_look::durationText(3600000), QStringLiteral("60m 0s"));
        // An unknown duration gives an empty text, not zero seconds.
        QCOMPARE(summary_look::durationText(std::nullopt), QString());
        // The summary has no label of its own for a running step, and a state word it does not
        // know reads the same way.
        QCOMPARE(summary_look::stateLabel(OnboardingStepState::inProgress), QStringLiteral("Pending"));
        QCOMPARE(summary_look::stateLabel(OnboardingStepState::fromJson(QStringLiteral("weird"))), QStringLiteral("Pending"));
    }

    void qrDecoding()
    {
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::black);
        // Encodes a small real picture in memory, so the decoder gets valid PNG data without a
        // file on disk.
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(picture.save(&buffer, "PNG"));
        const QString bare = QString::fromLatin1(png.toBase64());
        const QImage fromBare = summary_look::decodeQr(bare);
        const QImage fromUrl = summary_look::decodeQr(QStringLiteral("data:image/png;base64,") + bare);
        QVERIFY(!fromBare.isNull());
        // The data URL's prefix is optional: with or without it the same picture must come out.
        QCOMPARE(fromUrl, fromBare);
        QVERIFY(summary_look::decodeQr(QStringLiteral("not base64 !!")).isNull());
        QVERIFY(summary_look::decodeQr(QStringLiteral("aGVsbG8=")).isNull()); // decodes, but no image
        // One character over the cap gives a null image, the same result as for text that cannot
        // be decoded.
        QVERIFY(summary_look::decodeQr(QString(summary_look::kQrTextCap + 1, QLatin1Char('A'))).isNull());
    }
};

MORVANE_TEST(StepLookTest)

#include "step_look_tests.moc"
