/*
 * Reads a proposed stream from JSON, writes it back and supplies the words shown for its kind and
 * provider. InputStreamSpec::fromJson passes the enum texts to the fromWire methods, which replace
 * unknown texts with a fallback, and toJson writes the resulting enum's wire text, so an
 * unrecognised original spelling is not kept. The tables at the top serve both directions and the
 * labels. copyWith makes the edited copy, leaving the original untouched.
 */
#include "models/proposals/input_stream_spec.h"

#include "utils/json.h"
#include "utils/json_read.h"

namespace {

using SK = InputStreamKind;
const json::enums::Entry<SK::Value> kStreamKinds[] = {
    {SK::webhook, "WEBHOOK", "webhook"}, {SK::poll, "POLL", "poll"},       {SK::clock, "CLOCK", "clock"},
    {SK::push, "PUSH", "push"},          {SK::manual, "MANUAL", "manual"},
};

using SP = InputStreamProvider;
const json::enums::Entry<SP::Value> kStreamProviders[] = {
    {SP::twitter, "twitter"},
    {SP::youtube, "youtube"},
    {SP::linkedin, "linkedin"},
    {SP::reddit, "reddit"},
    {SP::instagram, "instagram"},
    {SP::facebook, "facebook"},
    {SP::metaAds, "meta_ads", "metaAds"},
    {SP::news, "news"},
    {SP::rtspCamera, "rtsp_camera", "rtspCamera"},
    {SP::email, "email"},
    {SP::connection, "connection"},
    {SP::manualCsv, "manual_csv", "manualCsv"},
    {SP::webhookGeneric, "webhook_generic", "webhookGeneric"},
};
// In the order of the providers.
const char* const kProviderLabels[] = {"Twitter", "YouTube",     "LinkedIn", "Reddit",           "Instagram",
                                       "Facebook", "Meta Ads",   "News",     "RTSP camera",      "Email",
                                       "Connected source", "CSV upload", "Webhook"};
// Indexed by the provider's enum value, like the labels above, so a new provider needs an entry at
// the same position in both arrays. One inserted in the middle of the enum alone would shift the
// later texts, and one added at its end would read past the arrays.
const char* const kProviderNouns[] = {"Twitter feed",     "YouTube channel",  "LinkedIn profile", "Reddit community",
                                      "Instagram account", "Facebook page",   "Meta Ads account", "News topic",
                                      "RTSP camera",       "mailbox",         "connected source", "CSV upload",
                                      "webhook endpoint"};

using WM = InputStreamWebhookMode;
const json::enums::Entry<WM::Value> kWebhookModes[] = {
    {WM::realtime, "REALTIME", "realtime"},
    {WM::aggregated, "AGGREGATED", "aggregated"},
};

using SD = InputStreamProposalDisposition;
const json::enums::Entry<SD::Value> kStreamDispositions[] = {{SD::create, "create"}, {SD::update, "update"}};

// The cadence and the aggregation window share this reader, so both minute fields follow the same
// number rules.
std::optional<int> streamMinutes(const Json& obj, std::string_view key)
{
    return json::exact::optTruncatedInt(obj, key);
}

} // namespace

MORVANE_WIRE_ENUM_IMPL(InputStreamKind, kStreamKinds)
MORVANE_WIRE_ENUM_IMPL(InputStreamProvider, kStreamProviders)
MORVANE_WIRE_ENUM_IMPL(InputStreamWebhookMode, kWebhookModes)
MORVANE_WIRE_ENUM_IMPL(InputStreamProposalDisposition, kStreamDispositions)

InputStreamKind InputStreamKind::fromWire(const std::optional<QString>& text)
{
    // Raised to capitals before the lookup, so "Poll" and "poll" both match "POLL". A missing text
    // stays missing and ends in the poll fallback.
    return json::enums::find(text ? std::optional<QString>(text->toUpper()) : std::nullopt, kStreamKinds)
        .value_or(poll);
}

QString InputStreamKind::describeWithCadence(std::optional<int> cadenceMinutes) const
{
    // Kinds other than poll return at once and ignore the cadence, even when one is set.
    switch (m_value) {
    case webhook: return QStringLiteral("Push when ready");
    case clock: return QStringLiteral("On schedule");
    case push: return QStringLiteral("Stay connected");
    case manual: return QStringLiteral("When you upload");
    case poll: break;
    }
    if (!cadenceMinutes) return QStringLiteral("Check on a cadence");
    const int m = *cadenceMinutes;
    // Days are tested before hours because every multiple of 1440 is also a multiple of 60: 2880
    // gives "Check every 2 days", where the hour test would give 48 hours. Only whole units are
    // used, so 1500 falls to "Check every 25 hours" and 90 to "Check every 90 min".
    if (m % 1440 == 0) {
        const int days = m / 1440;
        return days == 1 ? QStringLiteral("Check every day") : QStringLiteral("Check every %1 days").arg(days);
    }
    if (m % 60 == 0) {
        const int hours = m / 60;
        return hours == 1 ? QStringLiteral("Check every hour") : QStringLiteral("Check every %1 hours").arg(hours);
    }
    return QStringLiteral("Check every %1 min").arg(m);
}

InputStreamProvider InputStreamProvider::fromWire(const std::optional<QString>& text)
{
    return json::enums::find(text, kStreamProviders).value_or(webhookGeneric);
}

// metaAds has the value 6, which picks "Meta Ads" here and "Meta Ads account" in sourceNoun.
QString InputStreamProvider::label() const { return QString::fromUtf8(kProviderLabels[m_value]); }
QString InputStreamProvider::sourceNoun() const { return QString::fromUtf8(kProviderNouns[m_value]); }

InputStreamWebhookMode InputStreamWebhookMode::fromWire(const std::optional<QString>& text)
{
    // Testing text first covers the missing case, which also ends as aggregated.
    return text && text->compare(QLatin1String("REALTIME"), Qt::CaseInsensitive) == 0 ? realtime : aggregated;
}

InputStreamProposalDisposition InputStreamProposalDisposition::fromWire(const std::optional<QString>& text)
{
    return text && text->compare(QLatin1String("update"), Qt::CaseInsensitive) == 0 ? update : create;
}

InputStreamSpec InputStreamSpec::fromJson(const Json& obj)
{
    namespace ex = json::exact;
    InputStreamSpec spec;
    spec.name = ex::optAsText(obj, "name").value_or(QString());
    spec.provider = InputStreamProvider::fromWire(ex::optText(obj, "provider"));
    spec.source = ex::optAsText(obj, "source").value_or(QString());
    spec.kind = InputStreamKind::fromWire(ex::optText(obj, "kind"));
    spec.cadenceMinutes = streamMinutes(obj, "cadenceMinutes");
    // fromWire would turn a missing mode into aggregated, so it is called only when a text is
    // present. A stream without a mode then stays without one and toJson leaves the key out, while
    // an unknown text does become aggregated.
    if (const std::optional<QString> mode = ex::optText(obj, "webhookMode")) {
        spec.webhookMode = InputStreamWebhookMode::fromWire(mode);
    }
    spec.aggregationWindowMinutes = streamMinutes(obj, "aggregationWindowMinutes");
    spec.subjectId = ex::optText(obj, "subjectId");
    if (const Json* tags = ex::optList(obj, "tags")) {
        // Each tag is taken by its text form, so a tag that is a number becomes text instead of
        // failing the stream.
        for (const Json& tag : *tags) spec.tags.append(json::toText(tag));
    }
    spec.updatesStreamId = ex::optText(obj, "updatesStreamId");
    return spec;
}

Json InputStreamSpec::toJson() const
{
    Json out = Json::object();
    json::put(out, "name", name);
    json::put(out, "provider", provider.wire());
    json::put(out, "source", source);
    json::put(out, "kind", kind.wire());
    json::putIf(out, "cadenceMinutes", cadenceMinutes);
    if (webhookMode) json::put(out, "webhookMode", webhookMode->wire());
    json::putIf(out, "aggregationWindowMinutes", aggregationWindowMinutes);
    json::putIf(out, "subjectId", subjectId);
    // Written even when there are no tags, unlike the optional fields around it, which appear only
    // when set.
    out["tags"] = json::fromStringList(tags);
    json::putIf(out, "updatesStreamId", updatesStreamId);
    return out;
}

InputStreamSpec InputStreamSpec::copyWith(const QString& newName, const QString& newSource, std::optional<int> newCadenceMinutes) const
{
    // The copy keeps the provider, kind, tags and updatesStreamId, so an edited proposal still
    // refers to the same existing stream.
    InputStreamSpec out = *this;
    out.name = newName;
    out.source = newSource;
    // No value means "keep", so a cadence can be replaced here but not removed.
    if (newCadenceMinutes) out.cadenceMinutes = newCadenceMinutes;
    return out;
}
