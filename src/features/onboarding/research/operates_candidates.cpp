/*
 * Reads the server's candidate JSON into records; the list reader runs the single-candidate reader
 * on each entry, so one malformed entry fails the whole list.
 */
#include "features/onboarding/research/operates_candidates.h"

#include "utils/json_read.h"

using namespace json::exact;

OperatesCandidate OperatesCandidate::fromJson(const Json& json)
{
    OperatesCandidate c;
    c.name = text(json, "name");
    c.canonicalId = optText(json, "canonical_id");
    // These results are dropped: the reads only make a wrong JSON kind fail.
    optNumber(json, "confidence");
    optText(json, "source_evidence");
    return c;
}

OperatesCandidates OperatesCandidates::fromJson(const Json& json)
{
    OperatesCandidates c;
    c.candidates = recordList<OperatesCandidate>(json, "candidates", &OperatesCandidate::fromJson);
    c.categoryHint = text(json, "category_hint", c.categoryHint);
    c.discoveryMode = text(json, "discovery_mode", c.discoveryMode);
    c.state = optText(json, "state");
    optText(json, "country");
    optText(json, "level");
    return c;
}
