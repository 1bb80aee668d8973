/*
 * Decides from a static table whether the composer shows on a path. The lookup scans every row,
 * keeps the longest prefix that matches on a segment boundary, and turns that row's policy into
 * always or never. Row order therefore does not matter as long as prefixes are unique, and a new
 * route stays without the composer until a row covers it.
 */
#include "state/floating_composer_policy.h"

namespace {

using P = FloatingComposerPolicy;

// Write prefixes with a leading slash and no trailing one: matches() itself looks for the slash
// after the prefix, so "/goals/" would miss "/goals/7".
constexpr FloatingComposerRoutePolicy kRows[] = {
    {"/dashboard", P::always, "home surface — shell composer is the canonical input"},
    {"/scope", P::always, "scope-narrowed dashboard — same shell composer"},
    {"/unified-home", P::always, "unified-home (DesktopHomePage) — shell composer is the canonical input"},
    {"/goals", P::always, "chat-first authoring target — primary surface for Phase 3"},
    {"/decisions", P::always, "chat-first authoring target (Phase 5)"},
    {"/tasks", P::always, "chat-first authoring target (Phase 5)"},
    {"/calendar", P::always, "EA-driven curation surface"},
    {"/notes", P::always, "EA-driven curation surface"},
    {"/subjects", P::always, "Wave 4 — Subject authoring target; reached by deep-link, not menu"},
    {"/input-streams", P::always,
     "Wave 4 — InputStream Compiler authoring target. Setup-mode per-provider items deep-link in with "
     "`?provider=<wire>` to pre-filter the list to one provider"},
    {"/office", P::always, "collaborative authoring (broadcasts, supporters, etc.)"},
    {"/conversation", P::always,
     "chat-first authoring target — composer adopts the active conversation via FloatingComposerSession"},
    {"/messaging", P::always, "outbound-reply surface — composer is the canonical input via LiteralSendBinding"},
    {"/settings", P::never, "explicit configuration; chat would be incongruous"},
    {"/profile/playbooks/library", P::never, "Playbook library — browse/import catalog, not an authoring surface"},
    {"/profile/playbooks", P::always, "Wave 4 — Playbook Setup; chat composer for \"I have a rule: …\""},
    {"/login", P::never, "chat composer mid-login is confusing + legally fraught"},
    {"/reset-password", P::never, "same as /login"},
    {"/collect-email", P::never, "auth-adjacent surface"},
    {"/post-auth-choice", P::never, "auth-adjacent surface"},
    {"/dev", P::never, "DEV-only debug surfaces — irrelevant"},
    {"/profile", P::inheritFromArea, "pending UX feedback; default off"},
};

// "/goals" matches "/goals" and "/goals/7" but not "/goalsetting". A query string must be cut off
// beforehand, since "/goals?x=1" has "?" where the slash is expected. The startsWith test also
// keeps at() within range, as a longer path is certain once the sizes differ.
bool matches(const QString& path, const char* prefix)
{
    const QLatin1String p(prefix);
    if (!path.startsWith(p)) return false;
    return path.size() == p.size() || path.at(p.size()) == QLatin1Char('/');
}

} // namespace

std::span<const FloatingComposerRoutePolicy> floatingComposerRoutePolicies() { return kRows; }

FloatingComposerPolicy policyForRoute(const QString& path)
{
    // No row matches the root or an empty path, so without this line both would end as never.
    if (path.isEmpty() || path == QLatin1String("/")) return P::always;
    const FloatingComposerRoutePolicy* best = nullptr;
    qsizetype bestLength = -1;
    for (const auto& row : kRows) {
        const auto length = static_cast<qsizetype>(qstrlen(row.prefix));
        // For "/profile/playbooks/library/x" the rows of length 8, 18 and 26 all match, and the
        // longest gives never, although "/profile/playbooks" alone gives always. The strict
        // comparison keeps the earlier row on a tie.
        if (length > bestLength && matches(path, row.prefix)) {
            best = &row;
            bestLength = length;
        }
    }
    // An inheriting row does not fall back to a shorter match: "/profile/edit" finds only
    // "/profile" and gives never.
    if (!best || best->policy == P::inheritFromArea) return P::never;
    return best->policy;
}
