/*
 * Holds the decisions of the vertical flow as free functions without state of their own: where it
 * hands off, what the user has picked so far, and whether an intended route may be opened. Results
 * depend only on the arguments, including the two route checks supplied by the caller.
 */
#include "features/onboarding/vertical/vertical_flow_rules.h"

#include <QStringList>
#include <QUrl>

using namespace vertical_onboarding;

namespace vertical_flow {

Handoff handoffFor(const VerticalOnboardingState& state)
{
    // Both answers must match: "political" with any other role, or with none yet, goes to the
    // stub.
    const bool politician = state.verticalId == QStringLiteral("political")
                            && state.selections.value(QStringLiteral("role")) == QStringLiteral("politician");
    return politician ? Handoff::walker : Handoff::stub;
}

const HandoffText& handoffText(Handoff handoff)
{
    static const HandoffText walker{kWalkerRoute, "Start your background setup", "Your onboarding is starting now",
                                    "We'll walk through what we've found. Confirm or correct as we go. Should take a "
                                    "couple of minutes.",
                                    true};
    static const HandoffText stub{kStubRoute, "Complete onboarding", "Your onboarding is starting now",
                                  "We're setting up your workspace based on your selections.", false};
    return handoff == Handoff::walker ? walker : stub;
}

QString readableStepId(const QString& stepId)
{
    QStringList parts = stepId.split(QLatin1Char('_'));
    for (QString& part : parts) {
        // A doubled underscore yields an empty part, which has no first letter to change.
        // "news_feeds" becomes "News Feeds".
        if (!part.isEmpty()) part[0] = part.at(0).toUpper();
    }
    return parts.join(QLatin1Char(' '));
}

// Follows the chosen options from the vertical's first step. It stops at the first step without an
// answer, or whose answer is no longer among its options, and returns the rows gathered up to
// there. An unknown vertical gives no rows.
QList<PickedRow> pickedRows(const VerticalOnboardingState& state, const VerticalConfig& config)
{
    if (!state.verticalId) return {};
    const Vertical* vertical = config.find(*state.verticalId);
    if (!vertical) return {};
    QList<PickedRow> rows{{QStringLiteral("Portfolio"), vertical->label}};
    const vertical_onboarding::OnboardingStep* step = &vertical->step;
    // A configuration that led back to an earlier step would loop: each step is listed once.
    QList<const vertical_onboarding::OnboardingStep*> seen;
    while (step && !seen.contains(step)) {
        seen << step;
        const std::optional<QString> answer = state.selections.value(step->id);
        if (!answer) break;
        const OnboardingOption* chosen = step->option(*answer);
        if (!chosen) break;
        rows << PickedRow{readableStepId(step->id), chosen->label};
        step = chosen->next.get();
    }
    return rows;
}

QString existingFlowRoute(const QString& intended, const std::function<bool(const QString&)>& known,
                          const std::function<bool(const QString&)>& mayOpen)
{
    const QString fallback = QString::fromLatin1(kDashboardRoute);
    const QString target = intended.trimmed();
    // Only a path within the app passes. "//name/page" also starts with a slash but would be read
    // as a host followed by a path.
    if (!target.startsWith(QLatin1Char('/')) || target.startsWith(QLatin1String("//"))
        || target.contains(QLatin1Char('\\')))
        return fallback;
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isValid() || !url.scheme().isEmpty() || !url.host().isEmpty() || !url.isRelative()) return fallback;
    const QStringList segments = url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (segments.isEmpty()) return fallback;
    // The two checks get different text: for "/a/b?x=1", known sees the whole target and mayOpen
    // sees "/a". An empty function counts as a refusal.
    if (!known || !known(target)) return fallback;
    if (!mayOpen || !mayOpen(QLatin1Char('/') + segments.first())) return fallback;
    return target;
}

} // namespace vertical_flow
