/*
 * Reads the research chapters and competitor outcomes out of JSON, and words a failed load for the
 * user. The competitor records have their own fromJson readers, which the chapter and reply
 * readers apply to lists of maps. fromConfig first brings the two accepted forms of the locations
 * block to one shape, then fills in defaults and derives its flags. The failure text is separate
 * from the parsing and works on a stored exception.
 */
#include "features/onboarding/research/research_records.h"

#include "net/http_types.h"
#include "utils/json_read.h"

using namespace json::exact;

namespace {

// Returns the trimmed text, so "  shop " becomes "shop" and a text of spaces alone becomes none.
std::optional<QString> nonBlank(std::optional<QString> text)
{
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed;
}

} // namespace

CompetitorPlatformHandle CompetitorPlatformHandle::fromJson(const Json& json)
{
    return CompetitorPlatformHandle{text(json, "platform"), text(json, "handle")};
}

CompetitorProposalEntry CompetitorProposalEntry::fromJson(const Json& json)
{
    CompetitorProposalEntry e;
    e.id = text(json, "id");
    e.name = text(json, "name");
    e.angle = text(json, "angle");
    e.platforms = recordList<CompetitorPlatformHandle>(json, "platforms", &CompetitorPlatformHandle::fromJson);
    e.website = nonBlank(optText(json, "website"));
    return e;
}

CompetitorOutcomeEntry CompetitorOutcomeEntry::fromJson(const Json& json)
{
    CompetitorOutcomeEntry e;
    // The id is not kept; the read is there for its strict check, which fails the record when the
    // value is of the wrong kind.
    optText(json, "id");
    e.name = text(json, "name");
    // Passes the member's own initial value as the fallback, so the default status is set in one
    // place, the struct.
    e.status = text(json, "status", e.status);
    if (const Json* resolved = optList(json, "platformsResolved")) {
        for (const Json& item : *resolved)
            if (item.is_string()) e.platformsResolved << QString::fromStdString(item.get<std::string>());
    }
    if (const Json* failed = optList(json, "platformsFailed")) {
        for (const Json& item : *failed) {
            if (!item.is_object()) continue;
            const QString reason = text(item, "reason");
            if (!reason.isEmpty()) e.failureReasons << reason;
        }
    }
    // A blank warning is none; a present one keeps its own spacing.
    const std::optional<QString> warning = optText(json, "identityWarning");
    // Its presence alone makes isClean() false, even when the status is "tracked".
    if (warning && !warning->trimmed().isEmpty()) e.identityWarning = warning;
    return e;
}

QList<CompetitorOutcomeEntry> competitorOutcomesOf(const Json& reply)
{
    if (!reply.is_object()) return {};
    return recordList<CompetitorOutcomeEntry>(reply, "outcomes", &CompetitorOutcomeEntry::fromJson);
}

bool ResearchChaptersConfig::singleMode() const { return singleLocationLikely && !findings; }

ResearchChaptersConfig ResearchChaptersConfig::fromConfig(const Json& config)
{
    ResearchChaptersConfig c;
    // Stays an empty map when the configuration has no usable locations block, so the reads below
    // find nothing and the defaults hold. A bare list is wrapped under "locations", which lets
    // both forms share the same reads.
    Json block = Json::object();
    if (const Json* operates = at(config, "operatesCandidates")) {
        if (operates->is_object()) {
            block = *operates;
            c.operatesShown = true;
        } else if (operates->is_array()) {
            block["locations"] = *operates;
            c.operatesShown = true;
        }
    }
    // The range test comes before the narrowing to int. A value of 12 is taken, while 0 or 5000
    // leaves the default of 8.
    if (const std::optional<qint64> most = integerIf(block, "maxLocations"); most && *most >= 1 && *most <= 1000)
        c.maxLocations = int(*most);
    c.description = text(block, "description");
    int proposed = 0;
    if (const Json* locations = listIf(block, "locations")) {
        for (const Json& item : *locations) {
            if (!item.is_object()) continue;
            // Counts maps even when their name is empty, and skips other items: an empty map
            // followed by a text counts as one.
            ++proposed;
            c.locations << OperatesLocationSeed{text(item, "name"), optBool(item, "isHq").value_or(false)};
        }
    }
    c.prefilled = optBool(block, "prefilled").value_or(false);
    c.singleLocationLikely = optBool(block, "singleLocationLikely").value_or(false);
    c.findings = !c.prefilled && proposed > 0;
    // Gives the page a row to edit. It must come after findings is derived from the count, so that
    // this blank row does not pass for a proposed location.
    if (c.locations.isEmpty()) c.locations << OperatesLocationSeed{};
    // An empty list still shows the chapter, while a missing value or one of another kind leaves
    // it hidden without failing the read.
    if (const Json* proposals = at(config, "competitorProposals"); proposals && proposals->is_array()) {
        c.competitorsShown = true;
        for (const Json& item : *proposals)
            if (item.is_object()) c.proposals << CompetitorProposalEntry::fromJson(item);
    }
    return c;
}

QString describeResearchLoadFailure(std::exception_ptr failure)
{
    try {
        // Rethrowing is how the type behind an exception_ptr can be examined. A null pointer
        // throws nothing and goes straight to the general text at the end.
        if (failure) std::rethrow_exception(failure);
    } catch (const HttpFailure& http) {
        switch (http.kind()) {
        case FailureKind::connectionTimeout:
        case FailureKind::sendTimeout:
        case FailureKind::receiveTimeout:
            return QStringLiteral("This took too long to come back.");
        case FailureKind::connectionError:
            return QStringLiteral("I couldn't reach the server.");
        default:
            break;
        }
        // Reached for kinds not worded above, so a time-out is reported as one even if it carries
        // a status. A status of 503 gives "(503)"; without a status the general text is used.
        if (const std::optional<int> status = http.statusCode())
            return QStringLiteral("The server answered with an error (%1).").arg(*status);
    } catch (...) {
    }
    return QStringLiteral("Something went wrong on the way.");
}
