#pragma once

// What a rule's scope tokens (its boundTo) and response options read as on screen, and the
// scope filter's predicates. Pure functions of their arguments and the fixed vocabularies below;
// every vocabulary lives in one table here, shared by the scope picker and the decisions page.
//
// Token forms: "pipeline:<name>", "provider:<slug>", "subject:<id>", "<pipeline>.layer3" (a
// tracked source whose matching items go through), "<pipeline>.layer2" (dropped quietly),
// "content.layer2|3" (everything watched), and forms only carried and labelled ("kind:",
// "keyword:", "goal:", "vendor:", "tag:", "schema:", "stream:", ...).

#include "models/decision.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace decision_scope {

struct VocabularyEntry {
    QString slug;
    QString label;       // in the picker and in chips
    QString filterLabel; // in the decisions page's scope filter
};

// In the order the picker and the page list them.
const QList<VocabularyEntry>& messageChannels();     // whatsapp, instagram-dm, facebook-messenger
const QList<VocabularyEntry>& engagementPlatforms(); // twitter, linkedin, facebook, instagram
const QList<VocabularyEntry>& trackedPipelines();    // the picker's order; label is pipelineDisplayName
const QList<VocabularyEntry>& filterPipelines();     // the list filter's own order and labels
const QList<VocabularyEntry>& businessTools();       // the 15 business tools
// The slugs of businessTools(), built once.
const QSet<QString>& businessVendorSlugs();

bool isMessageChannel(const QString& slug);
bool isEngagementPlatform(const QString& slug);
bool isTrackedPipeline(const QString& name);
// The table's label of a slug in one vocabulary; the slug itself without a row.
QString labelOf(const QList<VocabularyEntry>& vocabulary, const QString& slug);

// On the lower-cased token: group 1 the pipeline name or "content", group 2 "layer2"/"layer3".
const QRegularExpression& layerTagPattern();
// On the stored token, for the one-line label: group 1 the pipeline name (hyphens allowed).
const QRegularExpression& pipelineLayerPattern();

} // namespace decision_scope

// What the assistant will do: "Filter these out quietly", "Watch quietly", "Alert you right
// away", "Flag it for your review", or the first option's prose.
QString decisionActionLabel(const QList<DecisionAction>& actions, const QStringList& boundTo);
// "Critical", "Important", "Routine", or none for a rule that filters quietly.
std::optional<QString> decisionImportanceLabel(const QStringList& boundTo, DecisionPriority priority, int relevanceScore);

// One line: "All activity", "All content", "News + Twitter +2 more", ...
QString decisionScopeLabel(const QStringList& boundTo);
// The detail page's chips; never empty ("Everywhere").
QStringList decisionScopeChipLabels(const QStringList& boundTo);
QString humanizeScopeTag(const QString& token);
QString pipelineDisplayName(const QString& name);
QString scopeTagLabel(const QString& tag);
// "zoho_books" -> "Zoho Books", "LinkedIn" -> "Linkedin".
QString scopeTitleCase(const QString& text);
// "LeadCaptured" -> "Lead Captured", "order_paid" -> "Order Paid".
QString humanizeSchemaName(const QString& name);

// The scope filter's predicates; each compares the tokens lower-cased.
bool decisionMatchesEverywhere(const QStringList& boundTo);
bool decisionMatchesPersonOrTopic(const QStringList& boundTo);
bool decisionMatchesBusinessTools(const QStringList& boundTo, const QSet<QString>& slugs);
bool decisionMatchesTrackingEverything(const QStringList& boundTo);
bool decisionMatchesTrackingPipeline(const QStringList& boundTo, const QString& pipeline);
bool decisionMatchesEngagementPlatform(const QStringList& boundTo, const QString& platform);
bool decisionMatchesMessagingChannel(const QStringList& boundTo, const QString& channel);
// No provider token at all (the pipeline is not narrowed), or "provider:<slug>" is present.
bool decisionAppliesToNarrowedValue(const QStringList& boundTo, const QString& slug);
