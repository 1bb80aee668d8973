/*
 * Translates between a rule's scope tokens and the picker's state. classify() sorts the tokens
 * into one set per category, puts the rest into unknownTags and picks a single mode;
 * computeBoundTo() writes that mode's tokens and unknownTags, so the other categories do not
 * survive a write. The initialHas flags remember what was read, which lets the picker name that
 * loss beforehand.
 */
#include "features/decisions/decision_scope_selection.h"

#include "features/decisions/decision_display.h"

#include <QSet>

namespace ds = decision_scope;

void DecisionScopeSelection::classify(const QStringList& tokens)
{
    *this = DecisionScopeSelection{};
    if (tokens.isEmpty()) return;

    bool messaging = false, engagement = false, tracking = false, business = false, subject = false;
    bool sawKeep = false, sawSkip = false;
    for (const QString& token : tokens) {
        // Matching uses the lowercase copy, and provider slugs are stored in lowercase. Subject
        // ids and unknown tags are taken from the original token, so their case survives a save.
        const QString t = token.toLower();
        if (t == QLatin1String("pipeline:messaging")) {
            messaging = true;
        } else if (t == QLatin1String("pipeline:engagement")) {
            engagement = true;
        } else if (t.startsWith(QLatin1String("provider:"))) {
            const QString slug = t.mid(9);
            if (ds::isMessageChannel(slug)) {
                messagingChannels.add(slug);
                messaging = true;
            } else if (ds::isEngagementPlatform(slug)) {
                engagementPlatforms.add(slug);
                engagement = true;
            } else if (ds::businessVendorSlugs().contains(slug)) {
                businessVendors.add(slug);
                business = true;
            } else {
                unknownTags.append(token);
            }
        } else if (t.startsWith(QLatin1String("subject:"))) {
            subjectIds.add(token.mid(8));
            subject = true;
        } else if (const QRegularExpressionMatch m = ds::layerTagPattern().match(t); m.hasMatch()) {
            const QString name = m.captured(1);
            if (name == QLatin1String("content")) {
                trackingEverything = true;
            } else if (ds::isTrackedPipeline(name)) {
                trackingPipelines.add(name);
            } else {
                // Skips the lines below the chain, so a layer tag with an unknown name neither
                // makes the rule a tracking rule nor affects the keep-or-skip choice.
                unknownTags.append(token);
                continue;
            }
            tracking = true;
            (m.captured(2) == QLatin1String("layer3") ? sawKeep : sawSkip) = true;
        } else {
            unknownTags.append(token);
        }
    }
    // One flag covers all sources, and keep wins a mix: content.layer3 with content.layer2 gives
    // true, layer2 tags alone give false, and without layer tags the default true stays.
    if (sawKeep || sawSkip) trackingKeep = sawKeep || !sawSkip;

    initialHasMessaging = messaging;
    initialHasEngagement = engagement;
    initialHasTracking = tracking;
    initialHasBusiness = business;
    initialHasSubject = subject;

    if (messaging) mode = Mode::messaging;
    else if (engagement) mode = Mode::engagement;
    else if (tracking) mode = Mode::tracking;
    else if (business) mode = Mode::business;
    else if (subject) mode = Mode::subject;

    // Only the chosen mode is filled, so its rows show as ticked; computeBoundTo() turns the full
    // set back into the bare pipeline token.
    if (mode == Mode::messaging && messagingChannels.isEmpty()) {
        for (const ds::VocabularyEntry& e : ds::messageChannels()) messagingChannels.add(e.slug);
    }
    if (mode == Mode::engagement && engagementPlatforms.isEmpty()) {
        for (const ds::VocabularyEntry& e : ds::engagementPlatforms()) engagementPlatforms.add(e.slug);
    }
}

QStringList DecisionScopeSelection::computeBoundTo() const
{
    QStringList out;
    const auto providers = [&out](const OrderedTextSet& set) {
        for (const QString& slug : set.items()) out.append(QStringLiteral("provider:") + slug);
    };
    switch (mode) {
    case Mode::everywhere: break;
    case Mode::messaging:
        out.append(QStringLiteral("pipeline:messaging"));
        // With 2 of 3 channels chosen this gives the pipeline token and two provider tokens; with
        // 3 of 3, the pipeline token alone.
        if (messagingChannels.size() < ds::messageChannels().size()) providers(messagingChannels);
        break;
    case Mode::engagement:
        out.append(QStringLiteral("pipeline:engagement"));
        if (engagementPlatforms.size() < ds::engagementPlatforms().size()) providers(engagementPlatforms);
        break;
    case Mode::tracking: {
        const QString layer = trackingKeep ? QStringLiteral("layer3") : QStringLiteral("layer2");
        if (trackingEverything) {
            out.append(QStringLiteral("content.") + layer);
        } else {
            for (const QString& p : trackingPipelines.items()) out.append(p + QLatin1Char('.') + layer);
        }
        break;
    }
    case Mode::business: providers(businessVendors); break;
    case Mode::subject:
        for (const QString& id : subjectIds.items()) out.append(QStringLiteral("subject:") + id);
        break;
    }
    // Appended in each mode, so an everywhere scope gives an empty list only when no unknown tags
    // are carried.
    out.append(unknownTags);
    return out;
}

bool DecisionScopeSelection::boundToSetEquals(const QStringList& first, const QStringList& second)
{
    // The sets drop repeats, so equal sizes plus containment mean equality: [a, a, b] equals [b,
    // a], while [a] and [a, b] differ in size.
    const QSet<QString> a(first.begin(), first.end());
    const QSet<QString> b(second.begin(), second.end());
    return a.size() == b.size() && a.contains(b);
}
