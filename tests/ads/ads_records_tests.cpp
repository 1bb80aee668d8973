// The ads records read from the server's replies (lenient numbers, strict texts, lists read by
// cast against lists read by filtering), the status vocabulary and its buckets, the ad written
// back, the money and number formatters, and the sentences for refused changes.

#include "ads_rig.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/ads/ads_mutation_error_translator.h"
#include "features/ads/records/ads_analytics.h"
#include "net/http_types.h"

#include <QTest>

// Table columns below hold these two optionals and the test bodies read them back with QFETCH, so
// both types are declared to Qt's metatype system. The macro belongs at global scope, outside the
// unnamed namespace, and ahead of the first addColumn that names the type.
Q_DECLARE_METATYPE(std::optional<CampaignStatus>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// Packs a reply that did arrive into an HttpFailure of kind badResponse and hands it over as an
// exception_ptr, the form translateAdsMutationError takes. The body is kept both as raw bytes and
// as decodeBody returns it, so JSON and bare text can go through the same helper. The message is
// the failure's own text and comes into play when the body is empty.
std::exception_ptr adsRefusal(int status, const char* body, const QString& message = QStringLiteral("Bad response"))
{
    HttpResponse response;
    response.statusCode = status;
    response.bytes = QByteArray(body);
    // Decodes the bytes stored on the line above, so the two assignments cannot be swapped.
    response.data = decodeBody(response.bytes);
    // The request is the same for every refusal built here, so rows can differ only in status,
    // body and message.
    return std::make_exception_ptr(HttpFailure(FailureKind::badResponse, RequestOptions::put(QStringLiteral("/ads-management/campaigns/c1")),
                                               response, message));
}

// Counterpart of adsRefusal for a request that got no reply: the response is std::nullopt, so
// there is neither a status nor a body and the message is the only text the translator can go by.
std::exception_ptr adsNoReply(const QString& message)
{
    return std::make_exception_ptr(
        HttpFailure(FailureKind::connectionError, RequestOptions::put(QStringLiteral("/ads-management/campaigns/c1")), std::nullopt, message));
}

// These sentences are compared whole, character for character, so a change to the wording, a dash
// or an arrow in the translator has to be repeated here.
const QString kMetaAccount = QStringLiteral(
    "Meta isn't accepting edits on this ad account right now — it's been disabled, put in review, or the billing on it has lapsed. "
    "Older campaigns on a closed Meta account will stay in their last-known state until the account is restored. Open Business "
    "Manager → Account Settings to check what's going on.");
const QString kMetaLoggedOut = QStringLiteral("Meta logged me out. Reconnect Meta in Settings → Connections, then try again.");
const QString kMetaPermission = QStringLiteral(
    "I don't have edit permission on this Meta ad account. The account owner needs to grant you Advertiser access from Business "
    "Settings → People.");
const QString kGooglePermission = QStringLiteral(
    "I don't have edit permission on this Google Ads account. Ask the account admin to grant your login Admin or Standard access "
    "from Tools → Access and Security.");

} // namespace

// Qt Test runs each private slot as a test, except those ending in _data, which fill the rows for
// the slot of the same name; that slot then runs once per row. The class has no fields and each
// test builds its own records from literals, so no test relies on what another left behind.
class AdsRecordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Letter case does not matter to the status vocabulary. A non-empty word outside it becomes
    // S::other, while an empty, absent or null status gives no status at all. Both outcomes land
    // in the bucket "other", so only the status column tells them apart.
    void statusesAndBuckets_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<std::optional<CampaignStatus>>("status");
        // The bucket travels as an int, which Qt already knows as a metatype; both sides of the
        // later comparison are cast the same way.
        QTest::addColumn<int>("bucket");
        using S = CampaignStatus;
        using B = CampaignStatusBucket;
        QTest::newRow("lower case") << R"({"status":"in_review"})" << std::optional(S::inReview) << int(B::inReview);
        QTest::newRow("mixed case") << R"({"status":"Active"})" << std::optional(S::active) << int(B::active);
        QTest::newRow("unknown") << R"({"status":"ENABLED"})" << std::optional(S::other) << int(B::other);
        QTest::newRow("empty") << R"({"status":""})" << std::optional<S>() << int(B::other);
        QTest::newRow("absent") << R"({})" << std::optional<S>() << int(B::other);
        QTest::newRow("null") << R"({"status":null})" << std::optional<S>() << int(B::other);
        // From here down the bucket cannot be read off the status name: platform-specific states
        // fold into a few general buckets, so a new status needs a deliberate choice of bucket and
        // a row of its own.
        QTest::newRow("pending deletion") << R"({"status":"LINKEDIN_PENDING_DELETION"})" << std::optional(S::linkedInPendingDeletion)
                                          << int(B::deleted);
        QTest::newRow("with issues") << R"({"status":"META_WITH_ISSUES"})" << std::optional(S::metaWithIssues) << int(B::rejected);
        QTest::newRow("preapproved") << R"({"status":"META_PREAPPROVED"})" << std::optional(S::metaPreapproved) << int(B::inReview);
        QTest::newRow("billing") << R"({"status":"META_PENDING_BILLING_INFO"})" << std::optional(S::metaPendingBillingInfo)
                                 << int(B::paused);
        QTest::newRow("completed") << R"({"status":"linkedin_completed"})" << std::optional(S::linkedInCompleted) << int(B::archived);
    }
    // Every row is parsed as a "meta" ad, the LinkedIn statuses included, so the platform argument
    // does not limit which words are recognised. The rows also carry no id, which Ad::fromJson
    // accepts.
    void statusesAndBuckets()
    {
        QFETCH(QString, json);
        QFETCH(std::optional<CampaignStatus>, status);
        QFETCH(int, bucket);
        const Ad ad = Ad::fromJson(J(json.toUtf8().constData()), QStringLiteral("meta"));
        QCOMPARE(ad.status, status);
        QCOMPARE(int(ad.statusBucket()), bucket);
    }

    // Counts and spend always end up as a number: text is parsed, and what cannot be read becomes
    // 0. Optional fields keep "not given" apart from 0.
    void lenientNumbers()
    {
        const AdMetrics text = AdMetrics::fromJson(J(R"({"impressions":"1200","spend":"abc","clicks":null})"));
        QCOMPARE(text.impressions, 1200);
        QCOMPARE(text.spend, 0.0);
        QCOMPARE(text.clicks, 0);
        // The key is absent and reach is optional, so it stays empty instead of turning into a 0
        // that would look like a measured value.
        QVERIFY(!text.reach);
        const AdMetrics real = AdMetrics::fromJson(J(R"({"impressions":1200.9,"reach":"15","frequency":2})"));
        QCOMPARE(real.impressions, 1200);
        QCOMPARE(real.reach, std::optional<qint64>(15));
        QCOMPARE(real.frequency, std::optional<double>(2.0));
        // Text for a whole count must itself be a whole number: "12.5" fails to parse and gives 0,
        // whereas the JSON number 1200.9 above is cut to 1200.
        QCOMPARE(AdMetrics::fromJson(J(R"({"impressions":"12.5"})")).impressions, 0);
        // Cut toward zero, not rounded down, which would give -8.
        QCOMPARE(AdMetrics::fromJson(J(R"({"impressions":-7.9})")).impressions, -7);
        // An ad set's optional real: none for text that does not parse or another kind.
        const AdSet set = AdSet::fromJson(J(R"({"id":"s","dailyBudget":"12.5","lifetimeBudget":"x","bidAmount":true})"), "meta");
        // The same text "12.5" that gave 0 for a count is kept here, because a budget is a real
        // number.
        QCOMPARE(set.dailyBudget, std::optional<double>(12.5));
        QVERIFY(!set.lifetimeBudget);
        QVERIFY(!set.bidAmount);
    }

    // Shows which fields forgive a wrong kind and which throw json::TypeError. adsThrowsTypeError
    // catches that one type, so an exception of another type escapes it and fails the test instead
    // of passing as the expected refusal.
    void campaignsAndAccounts()
    {
        // A text where rejection should be an object is dropped without an error, and missing
        // metrics become a zeroed record. An Ad differs: without the key its metrics stay empty,
        // as checked below.
        const AdCampaignMetrics bare = AdCampaignMetrics::fromJson(J(R"({"id":"c1","rejection":"no"})"), "google");
        QCOMPARE(bare.metrics.impressions, 0);
        QCOMPARE(bare.platform, QStringLiteral("google"));
        QVERIFY(!bare.rejection);
        QVERIFY(!Ad::fromJson(J(R"({"id":"a"})"), "meta").metrics);
        QVERIFY(adsThrowsTypeError([&] { AdCampaignMetrics::fromJson(J(R"({"id":"c1","metrics":3})"), "meta"); }));
        QVERIFY(adsThrowsTypeError([&] { AdCampaignMetrics::fromJson(J(R"({"id":7})"), "meta"); }));
        QVERIFY(adsThrowsTypeError([&] { AdCampaignMetrics::fromJson(J(R"({"id":"c","accountLocked":"yes"})"), "meta"); }));
        // These lists are read by cast, so one bad element fails the whole account result; the
        // error from a nested row is not swallowed on the way out.
        QVERIFY(adsThrowsTypeError([&] { AdsAccountStatsResult::fromJson(J(R"({"campaigns":[{"metrics":3}]})"), "meta"); }));
        QVERIFY(adsThrowsTypeError([&] { AdsAccountDailyResult::fromJson(J(R"({"daily":[1]})"), "meta"); }));

        // The account's own platform, else the request's, for its campaign rows.
        const AdsAccountStatsResult own =
            AdsAccountStatsResult::fromJson(J(R"({"adAccountId":"a","platform":"fb","campaigns":[{"id":"c"}],"totalStats":{"spend":2}})"), "meta");
        // The campaign row names no platform, so "fb" can only have come from the account around
        // it; the "meta" argument is the fallback when the account has none.
        QCOMPARE(own.campaigns.first().platform, QStringLiteral("fb"));
        QCOMPARE(own.totalStats->spend, 2.0);
        QVERIFY(!AdsAccountStatsResult::fromJson(J(R"({"adAccountId":"a"})"), "meta").totalStats);

        // This list is filtered instead: the 1 is skipped and the ad after it survives, where the
        // daily list above throws on the same element.
        const AdsForAccount ads = AdsForAccount::fromJson(J(R"({"ads":[1,{"id":"a1"}],"cursor":"n"})"), "linkedin");
        QCOMPARE(ads.ads.size(), 1);
        QCOMPARE(ads.ads.first().platform, QStringLiteral("linkedin"));
        // An object in place of the list counts as no list and gives zero ad sets, not an error.
        QCOMPARE(AdSetsForAccount::fromJson(J(R"({"adSets":{"id":"s"}})"), "meta").adSets.size(), 0);
        QCOMPARE(AdSetsForAccount::fromJson(J(R"({"adSets":["x",{"id":"s"}]})"), "meta").adSets.size(), 1);
    }

    void assets()
    {
        // Of the four entries, the one with an empty url and the bare 7 are dropped. The two left
        // close up, so the .mp4 is at index 0 and the .jpg at index 1.
        const Ad ad = Ad::fromJson(
            J(R"({"id":"a","assets":[{"url":""},{"url":"https:\/\/x/v.mp4","type":"video","thumbnailUrl":"https:\/\/x/t.jpg"},{"url":"https:\/\/x/i.jpg","type":"VIDEO"},7]})"),
            "meta");
        QCOMPARE(ad.assets->size(), 2);
        QVERIFY(ad.assets->at(0).isVideo());
        // Upper-case "VIDEO" on a .jpg does not make the asset a video, unlike the status words,
        // where case is ignored.
        QVERIFY(!ad.assets->at(1).isVideo());
        // A value that is not a list leaves assets without a value, which is not the same as an
        // empty list.
        QVERIFY(!Ad::fromJson(J(R"({"id":"a","assets":"x"})"), "meta").assets);
        const Json wide = J(R"({"assets":[{"url":"https:\/\/x","aspectRatio":"wide"}]})");
        // Dropping applies to whole entries. Inside an entry that is kept, an aspectRatio of the
        // wrong kind throws and takes the whole ad with it.
        QVERIFY(adsThrowsTypeError([&] { Ad::fromJson(wide, "meta"); }));
    }

    // The input keys are shuffled on purpose of the comparison: toJson has its own fixed order,
    // and since the dumped text is compared, that order is part of what is checked. The platform
    // comes from the argument, "in_review" returns as "inReview", the ratio 1 is written as 1.0,
    // and metrics are not written at all.
    void adWrittenBack()
    {
        const Ad ad = Ad::fromJson(
            J(R"({"name":"Spring","id":"a1","status":"in_review","campaignId":"c1","audienceId":"s1","metrics":{"clicks":3},"assets":[{"type":"video","url":"media/v.mp4","aspectRatio":1}],"destinationUrl":"shop.example/spring"})"),
            "meta");
        const QString written =
            QString::fromUtf8(R"({"id":"a1","audienceId":"s1","campaignId":"c1","platform":"meta","name":"Spring","status":"inReview",)"
                              R"("assets":[{"type":"video","url":"media/v.mp4","aspectRatio":1.0}],"destinationUrl":"shop.example/spring"})");
        QCOMPARE(dumped(ad.toJson()), written);
    }

    // An empty currency column means no code, which shows as dollars. Compact 1234.5 is 1.2345
    // thousands, hence "$1.2K"; plain amounts get two decimals and no grouping. Zero has no
    // currency mark in either form.
    void money_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero compact") << 0.0 << true << QString() << QStringLiteral("—");
        QTest::newRow("zero plain") << 0.0 << false << QString() << QStringLiteral("0");
        QTest::newRow("dollars") << 1234.5 << true << QString() << QStringLiteral("$1.2K");
        QTest::newRow("euro") << 1234.5 << false << QStringLiteral("eur") << QStringLiteral("€1234.50");
        // A code without a symbol goes in front in upper case. This row has a space after the code
        // and the "chf" row has none, so both are needed to pin the spacing.
        QTest::newRow("unknown code") << 1500000.0 << true << QStringLiteral("nok") << QStringLiteral("NOK 1.5M");
        QTest::newRow("under a thousand") << 999.4 << true << QString() << QStringLiteral("$999");
        QTest::newRow("three letters") << 12.5 << false << QStringLiteral("chf") << QStringLiteral("CHF12.50");
        QTest::newRow("rupees") << 900.0 << true << QStringLiteral("INR") << QStringLiteral("₹900");
    }
    void money()
    {
        QFETCH(double, amount);
        QFETCH(bool, compact);
        QFETCH(QString, currency);
        QFETCH(QString, text);
        // The table uses an empty text for "no code"; the formatter takes an optional, so the text
        // is turned into std::nullopt here.
        const std::optional<QString> code = currency.isEmpty() ? std::nullopt : std::optional(currency);
        // The same text whatever the locale.
        const QLocale before;
        // German writes a decimal comma, so a formatter that followed the default locale would
        // give "€1234,50" and fail the euro row. The default is process-wide, which is why the
        // earlier one is put back after the call.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(formatMoney(amount, compact, code), text);
        QLocale::setDefault(before);
        // The unit is chosen before rounding: 999999 is below a million, so it is divided by 1000,
        // and 999.999 then rounds to 1000.0 instead of moving up to "1.0M".
        QCOMPARE(compactNum(999999), QStringLiteral("1000.0K"));
        // The unit goes by the size without the sign; otherwise -3400 would count as below a
        // thousand and stay unshortened.
        QCOMPARE(compactNum(-3400), QStringLiteral("-3.4K"));
    }

    // An empty optional in the last column means the translator has no sentence for that refusal.
    // Platform names are bare literals because QTestData stores a const char* as a QString; the
    // bodies need an explicit QByteArray to match their column.
    void translator_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<QString>>("sentence");
        QTest::newRow("meta account") << "meta" << 400 << QByteArray(R"({"message":"Ad account can't be edited because it is disabled"})")
                                      << std::optional(kMetaAccount);
        // Without a "message" key the text is taken from "error".
        QTest::newRow("meta error key") << "meta" << 401 << QByteArray(R"({"error":"Invalid OAuth access token"})")
                                        << std::optional(kMetaLoggedOut);
        // The body fits both the token and the permission wording, and the token sentence has to
        // win, so the order of those checks in the translator matters.
        QTest::newRow("token before permission")
            << "meta" << 403 << QByteArray(R"({"message":"access token lacks permission: do not have permission"})")
            << std::optional(kMetaLoggedOut);
        // The text contains a closing bracket followed by a quote, which would end a plain raw
        // string early; the x delimiter prevents that.
        QTest::newRow("meta 200,") << "meta" << 400 << QByteArray(R"x({"message":"(#200, Permissions error)"})x")
                                   << std::optional(kMetaPermission);
        QTest::newRow("meta rate limit") << "meta" << 429 << QByteArray(R"({"message":"User request limit reached"})")
                                         << std::optional(QStringLiteral(
                                                "Meta rate-limited the request. Give it a couple of minutes and try again."));
        QTest::newRow("google permission") << "google" << 403 << QByteArray(R"({"message":"USER_PERMISSION_DENIED"})")
                                           << std::optional(kGooglePermission);
        // Same status as the Meta rate-limit row, yet no sentence: the wording is matched per
        // platform and a 429 alone does not bring one.
        QTest::newRow("google rate words") << "google" << 429 << QByteArray(R"({"message":"rate limit exceeded"})")
                                           << std::optional<QString>();
        QTest::newRow("linkedin as written")
            << "linkedin" << 400 << QByteArray(R"({"message":"Dayparting: LinkedIn doesn't natively support time-of-day windows"})")
            << std::optional(QStringLiteral("Dayparting: LinkedIn doesn't natively support time-of-day windows"));
        // The platform is compared with its case, so "Meta" gets none of the sentences written for
        // "meta".
        QTest::newRow("platform exact") << "Meta" << 400 << QByteArray(R"({"message":"Ad account can't be edited"})")
                                        << std::optional<QString>();
        QTest::newRow("snapchat words") << "snapchat" << 400 << QByteArray(R"({"message":"Ad account can't be edited"})")
                                        << std::optional<QString>();
        // An empty message counts as missing, so the search moves on to "error" and finds the
        // throttle wording there.
        QTest::newRow("empty message key") << "meta" << 400 << QByteArray(R"({"message":"","error":"throttle"})")
                                           << std::optional(QStringLiteral(
                                                  "Meta rate-limited the request. Give it a couple of minutes and try again."));
        // The body is not JSON, so the bare text itself is searched.
        QTest::newRow("text body") << "google" << 500 << QByteArray("ACCOUNT_INACCESSIBLE")
                                   << std::optional(QStringLiteral(
                                          "Google has this ad account in a non-editable state — usually suspended for policy, billing, or "
                                          "verification. Check Google Ads → Tools → Account Status, fix the flagged issue, and try again."));
    }
    void translator()
    {
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<QString>, sentence);
        // The failure's own message stays at its default here, so the sentence has to come from
        // the body.
        QCOMPARE(translateAdsMutationError(adsRefusal(status, body.constData()), platform), sentence);
    }

    void translatorFallsThroughToTheFailure()
    {
        // The platform name is inserted as given, in lower case, and the sentence also works for
        // snapchat, which has no wording of its own in the table above.
        const QString network = QStringLiteral("I couldn't reach google right now. Check your connection and try again in a moment.");
        QCOMPARE(translateAdsMutationError(adsNoReply(QStringLiteral("SocketException: Connection refused")), QStringLiteral("google")),
                 std::optional(network));
        QCOMPARE(translateAdsMutationError(adsNoReply(QStringLiteral("Network is unreachable")), QStringLiteral("snapchat")),
                 std::optional(QStringLiteral("I couldn't reach snapchat right now. Check your connection and try again in a moment.")));
        // An empty body gives the failure's message; an exception of another kind its text.
        QCOMPARE(translateAdsMutationError(adsRefusal(400, "", QStringLiteral("connection refused")), QStringLiteral("meta")),
                 std::optional(QStringLiteral("I couldn't reach meta right now. Check your connection and try again in a moment.")));
        // An exception that is not an HttpFailure goes through the same per-platform wording,
        // using its what() text.
        QCOMPARE(translateAdsMutationError(std::make_exception_ptr(std::runtime_error("token has expired")), QStringLiteral("meta")),
                 std::optional(kMetaLoggedOut));
        QCOMPARE(translateAdsMutationError(std::make_exception_ptr(std::runtime_error("")), QStringLiteral("meta")), std::nullopt);
        // A null exception_ptr must be handled before any rethrow, since std::rethrow_exception on
        // null is undefined behaviour.
        QCOMPARE(translateAdsMutationError(nullptr, QStringLiteral("meta")), std::nullopt);
    }
};

MORVANE_TEST(AdsRecordsTest)
#include "ads_records_tests.moc"
