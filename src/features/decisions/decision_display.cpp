/*
 * Turns a rule's scope tokens and response options into screen text and answers the scope filter's
 * questions about them. Constant tables, built on first use, map slugs to labels, with a fallback
 * for names that have no row. The same tokens are read in two ways: decisionScopeLabel folds them
 * into one short line and matches them as stored, while decisionScopeChipLabels sorts lower-cased
 * copies into groups and returns a list of chips. The filter predicates lower-case the tokens too.
 * Nothing but the tables and the compiled patterns is kept between calls, so the functions may be
 * called in any order.
 */
#include "features/decisions/decision_display.h"

namespace decision_scope {

namespace {

// A null filterLabel means that the filter shows the same text as label; build fills it in, so
// readers of a VocabularyEntry need no fallback.
struct Row {
    const char* slug;
    const char* label;
    const char* filterLabel;
};

// The literals are copied into QStrings, so the result does not depend on the initializer list,
// whose array ends with the call. They are read as Latin-1: a label with a character outside that
// set would come out garbled.
QList<VocabularyEntry> build(std::initializer_list<Row> rows)
{
    QList<VocabularyEntry> out;
    for (const Row& r : rows) {
        out.append({QString::fromLatin1(r.slug), QString::fromLatin1(r.label),
                     QString::fromLatin1(r.filterLabel ? r.filterLabel : r.label)});
    }
    return out;
}

// An exact, case-sensitive match. The slugs in the tables are lower-case, so a token has to be
// lower-cased before it is looked up.
bool hasSlug(const QList<VocabularyEntry>& vocabulary, const QString& slug)
{
    for (const VocabularyEntry& e : vocabulary) {
        if (e.slug == slug) return true;
    }
    return false;
}

} // namespace

const QList<VocabularyEntry>& messageChannels()
{
    // The first call fills the local static and it lives until the program ends, so the returned
    // reference stays valid. The number of rows has a meaning too: decisionScopeChipLabels
    // compares it with the number of channels named to decide on "Every message channel".
    static const QList<VocabularyEntry> table = build({
        {"whatsapp", "WhatsApp", nullptr},
        {"instagram-dm", "Instagram DMs", nullptr},
        {"facebook-messenger", "Messenger", nullptr},
    });
    return table;
}

const QList<VocabularyEntry>& engagementPlatforms()
{
    // These slugs are also names of tracked pipelines. The token form keeps the two apart:
    // "provider:facebook" is a platform to reply on, "facebook.layer3" a source that is watched.
    static const QList<VocabularyEntry> table = build({
        {"twitter", "X (Twitter)", "X"},
        {"linkedin", "LinkedIn", nullptr},
        {"facebook", "Facebook", nullptr},
        {"instagram", "Instagram", nullptr},
    });
    return table;
}

const QList<VocabularyEntry>& trackedPipelines()
{
    // The two labels may differ: "twitter" is "Twitter" in chips but "X posts" in the filter. A
    // row added here does not reach the filter until its slug is also added to the list in
    // filterPipelines.
    static const QList<VocabularyEntry> table = build({
        {"news", "News", "News"},
        {"twitter", "Twitter", "X posts"},
        {"youtube", "YouTube", "YouTube"},
        {"facebook", "Facebook", "Facebook"},
        {"instagram", "Instagram", "Instagram"},
        {"linkedin", "LinkedIn", "LinkedIn"},
        {"reddit", "Reddit", "Reddit"},
        {"meta-ads", "Meta ads", "Meta Ads"},
        {"trends", "Trends", "Trends"},
    });
    return table;
}

const QList<VocabularyEntry>& filterPipelines()
{
    // The list filter reads the same nine pipelines in an order of its own.
    static const QList<VocabularyEntry> table = [] {
        QList<VocabularyEntry> out;
        // The outer loop gives the order and the inner one copies the whole entry, so the labels
        // have one source. A slug listed here without a row in trackedPipelines is dropped without
        // notice.
        for (const char* slug : {"news", "twitter", "youtube", "facebook", "instagram", "reddit", "linkedin", "meta-ads", "trends"}) {
            for (const VocabularyEntry& e : trackedPipelines()) {
                if (e.slug == QLatin1String(slug)) out.append(e);
            }
        }
        return out;
    }();
    return table;
}

const QList<VocabularyEntry>& businessTools()
{
    // These slugs use underscores where the message channels use hyphens, and the text after
    // "provider:" must match exactly. "provider:zoho-books" is therefore not known as a business
    // tool; its chip comes from humanizeScopeTag instead.
    static const QList<VocabularyEntry> table = build({
        {"razorpay", "Razorpay", nullptr},
        {"zoho_books", "Zoho Books", nullptr},
        {"zoho_crm", "Zoho CRM", nullptr},
        {"zoho_people", "Zoho People", nullptr},
        {"zoho_desk", "Zoho Desk", nullptr},
        {"zoho_projects", "Zoho Projects", nullptr},
        {"zoho_inventory", "Zoho Inventory", nullptr},
        {"hubspot", "HubSpot", nullptr},
        {"mailchimp", "Mailchimp", nullptr},
        {"twilio", "Twilio", nullptr},
        {"mailgun", "Mailgun", nullptr},
        {"salesforce", "Salesforce", nullptr},
        {"jira", "Jira", nullptr},
        {"slack", "Slack", nullptr},
        {"telegram", "Telegram", nullptr},
    });
    return table;
}

const QSet<QString>& businessVendorSlugs()
{
    // Derived from the table, so a tool added there is recognised here without a second edit.
    static const QSet<QString> slugs = [] {
        QSet<QString> out;
        for (const VocabularyEntry& e : businessTools()) out.insert(e.slug);
        return out;
    }();
    return slugs;
}

bool isMessageChannel(const QString& slug) { return hasSlug(messageChannels(), slug); }
bool isEngagementPlatform(const QString& slug) { return hasSlug(engagementPlatforms(), slug); }
bool isTrackedPipeline(const QString& name) { return hasSlug(trackedPipelines(), name); }

QString labelOf(const QList<VocabularyEntry>& vocabulary, const QString& slug)
{
    for (const VocabularyEntry& e : vocabulary) {
        if (e.slug == slug) return e.label;
    }
    // An unlisted slug comes back unchanged, so a caller that joins labels still has something to
    // show for it.
    return slug;
}

const QRegularExpression& layerTagPattern()
{
    // Anchored at both ends and without a colon in the name, so prefixed tokens such as "tag:news"
    // cannot match. "news.layer3" gives "news" and "layer3"; "news.layer1" does not match.
    static const QRegularExpression pattern(QStringLiteral("^([a-z0-9_\\-]+)\\.(layer2|layer3)$"));
    return pattern;
}

const QRegularExpression& pipelineLayerPattern()
{
    // Hyphens too: the picker writes "meta-ads.layer3" and it must not read as "All activity".
    static const QRegularExpression pattern(QStringLiteral("^([a-zA-Z_\\-]+)\\.layer\\d+$"));
    return pattern;
}

} // namespace decision_scope

namespace ds = decision_scope;

namespace {

const QLatin1String kProvider("provider:");
const QLatin1String kSubject("subject:");

// Case-sensitive, and the callers put the dot in the suffix, so "news.layer2" counts but a bare
// "layer2" does not.
bool anyEndsWith(const QStringList& tokens, QLatin1String suffix)
{
    for (const QString& t : tokens) {
        if (t.endsWith(suffix)) return true;
    }
    return false;
}

QStringList lowered(const QStringList& tokens)
{
    QStringList out;
    out.reserve(tokens.size());
    for (const QString& t : tokens) out.append(t.toLower());
    return out;
}

// An insertion-ordered set of texts.
void addOnce(QStringList& set, const QString& value)
{
    if (!set.contains(value)) set.append(value);
}

QString quotedMentions(const QString& keyword) { return QLatin1Char('"') + keyword + QStringLiteral("\" mentions"); }

QString joinedLabels(const QStringList& slugs, const QList<ds::VocabularyEntry>& vocabulary)
{
    QStringList labels;
    for (const QString& s : slugs) labels.append(ds::labelOf(vocabulary, s));
    return labels.join(QStringLiteral(" + "));
}

// Callers pass a count above zero: 1 gives "1 subject", 3 gives "3 subjects".
QString counted(int n, const char* one, const char* many)
{
    return QString::number(n) + QLatin1Char(' ') + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString decisionActionLabel(const QList<DecisionAction>& actions, const QStringList& boundTo)
{
    // Tested before the options: one ".layer2" token among others is enough to make the rule read
    // as a quiet filter, whatever its options say.
    if (anyEndsWith(boundTo, QLatin1String(".layer2"))) return QStringLiteral("Filter these out quietly");
    if (actions.isEmpty()) return QStringLiteral("Watch quietly");
    // The first option in list order speaks for the rule and sortOrder is not looked at, so the
    // caller has to pass the list already ordered. Prose of nothing but spaces counts as no
    // option.
    const QString prose = actions.first().prose.trimmed();
    if (prose.isEmpty()) return QStringLiteral("Watch quietly");
    const QString lower = prose.toLower();
    // The two known phrases must make up the whole prose, apart from case and outer spaces.
    // "Surface immediately, then call" falls through and is shown as written.
    if (lower == QLatin1String("surface immediately")) return QStringLiteral("Alert you right away");
    if (lower == QLatin1String("surface for intel review")) return QStringLiteral("Flag it for your review");
    // Only the first letter changes, so capitals further on survive, which scopeTitleCase would
    // lower: "ask HR first" becomes "Ask HR first".
    return prose.left(1).toUpper() + prose.mid(1);
}

std::optional<QString> decisionImportanceLabel(const QStringList& boundTo, DecisionPriority priority, int relevanceScore)
{
    // This comes before the ".layer3" test, so a rule holding both kinds of token has no
    // importance label.
    if (anyEndsWith(boundTo, QLatin1String(".layer2"))) return std::nullopt;
    if (anyEndsWith(boundTo, QLatin1String(".layer3"))) {
        // For a tracked source the score decides and the priority is ignored: 9 and up is
        // critical, 7 and 8 are important, the rest routine. A CRITICAL rule with a score of 5
        // reads "Routine" here.
        if (relevanceScore >= 9) return QStringLiteral("Critical");
        if (relevanceScore >= 7) return QStringLiteral("Important");
        return QStringLiteral("Routine");
    }
    switch (priority.value()) {
    case DecisionPriority::LOW:
    case DecisionPriority::MEDIUM: return QStringLiteral("Routine");
    case DecisionPriority::HIGH: return QStringLiteral("Important");
    case DecisionPriority::CRITICAL: return QStringLiteral("Critical");
    }
    // Reached when the priority holds a value outside the four cases above.
    return QStringLiteral("Routine");
}

QString scopeTitleCase(const QString& text)
{
    if (text.isEmpty()) return text;
    static const QRegularExpression separators(QStringLiteral("[-_]"));
    QString spaced = text;
    spaced.replace(separators, QStringLiteral(" "));
    QStringList words;
    // Empty parts are skipped, so doubled or outer separators leave no extra spaces: "zoho__crm_"
    // becomes "Zoho Crm". Lowering the rest of each word also flattens acronyms.
    for (const QString& word : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.append(word.left(1).toUpper() + word.mid(1).toLower());
    }
    return words.join(QLatin1Char(' '));
}

QString humanizeSchemaName(const QString& name)
{
    // A space goes in only between a lower-case letter and a capital, so a run of capitals stays
    // joined and is then lowered: "newVIPLead" becomes "New Viplead".
    static const QRegularExpression camel(QStringLiteral("([a-z])([A-Z])"));
    QString spaced = name;
    spaced.replace(camel, QStringLiteral("\\1 \\2"));
    return scopeTitleCase(spaced);
}

// Expects a lower-case tag. One without a phrase of its own only has its hyphens replaced, with no
// capital added: "big-launch" reads "big launch".
QString scopeTagLabel(const QString& tag)
{
    if (tag == QLatin1String("messaging")) return QStringLiteral("Your inbox");
    if (tag == QLatin1String("vip")) return QStringLiteral("important people");
    if (tag == QLatin1String("mentions")) return QStringLiteral("Mentions of you");
    if (tag == QLatin1String("engagement")) return QStringLiteral("Activity on your posts");
    if (tag == QLatin1String("competitor")) return QStringLiteral("Competitor coverage");
    QString out = tag;
    return out.replace(QLatin1Char('-'), QLatin1Char(' '));
}

QString pipelineDisplayName(const QString& name)
{
    // The table knows just the spelling "meta-ads". Without this line "metaads" would be
    // title-cased to "Metaads".
    if (name == QLatin1String("meta_ads") || name == QLatin1String("metaads")) return QStringLiteral("Meta ads");
    if (ds::isTrackedPipeline(name)) return ds::labelOf(ds::trackedPipelines(), name);
    return scopeTitleCase(name);
}

QString humanizeScopeTag(const QString& token)
{
    // The split is at the first colon, so later ones stay in the value: "keyword:a:b" reads "a:b"
    // in quotes, followed by "mentions".
    const qsizetype colon = token.indexOf(QLatin1Char(':'));
    if (colon < 0) return scopeTitleCase(QString(token).replace(QLatin1Char('.'), QLatin1Char(' ')));
    const QString prefix = token.left(colon);
    const QString value = token.mid(colon + 1);
    if (prefix == QLatin1String("tag")) return scopeTagLabel(value.toLower());
    if (prefix == QLatin1String("keyword")) return quotedMentions(value);
    if (prefix == QLatin1String("schema") || prefix == QLatin1String("bible")) return humanizeSchemaName(value);
    // For goals, vendors and streams the value is left out and a fixed phrase stands for it.
    if (prefix == QLatin1String("goal")) return QStringLiteral("Goal-linked");
    if (prefix == QLatin1String("vendor")) return QStringLiteral("A connected account");
    if (prefix == QLatin1String("stream")) return QStringLiteral("A specific feed");
    // With an unlisted prefix the value alone is shown, so "provider:gmail" reads "Gmail"; if
    // nothing follows the colon, the prefix is shown, so "kind:" reads "Kind".
    return scopeTitleCase(value.isEmpty() ? prefix : value);
}

QString decisionScopeLabel(const QStringList& boundTo)
{
    const QString all = QStringLiteral("All activity");
    if (boundTo.isEmpty()) return all;
    // A token for all content covers the narrower ones, so it settles the line before they are
    // read.
    if (boundTo.contains(QStringLiteral("content.layer2")) || boundTo.contains(QStringLiteral("content.layer3"))) {
        return QStringLiteral("All content");
    }
    QStringList labels;
    // Tags are collected apart and labelled after the loop, because the messaging and vip pair has
    // to be found in whichever order the two tokens come.
    QStringList tags;
    int subjects = 0;
    int connections = 0;
    for (const QString& token : boundTo) {
        const QRegularExpressionMatch layer = ds::pipelineLayerPattern().match(token);
        if (layer.hasMatch()) {
            // The layer is not shown and labels are added once, so "news.layer2" with
            // "news.layer3" gives a single "News" and counts once in the "+N more" at the end.
            addOnce(labels, pipelineDisplayName(layer.captured(1).toLower()));
        } else if (token == QLatin1String("kind:CLOCK")) {
            addOnce(labels, QStringLiteral("On a schedule"));
        } else if (token.startsWith(kProvider)) {
            addOnce(labels, scopeTitleCase(token.mid(kProvider.size())));
        } else if (token.startsWith(QLatin1String("keyword:"))) {
            addOnce(labels, quotedMentions(token.mid(8)));
        } else if (token.startsWith(kSubject)) {
            ++subjects;
        } else if (token.startsWith(QLatin1String("goal:"))) {
            addOnce(labels, QStringLiteral("Goal-linked"));
        } else if (token.startsWith(QLatin1String("vendor:"))) {
            ++connections;
        } else if (token.startsWith(QLatin1String("tag:"))) {
            addOnce(tags, token.mid(4).toLower());
        } else if (token.startsWith(QLatin1String("schema:"))) {
            addOnce(labels, humanizeSchemaName(token.mid(7)));
        } else if (token.startsWith(QLatin1String("pipeline:"))) {
            const QString name = token.mid(9).toLower();
            // These pipeline names share the wording of the tags: "pipeline:messaging" reads "Your
            // inbox". They go straight into labels, so they take no part in the pairing of tags
            // below.
            static const QStringList tagged{"messaging", "vip", "mentions", "engagement", "competitor"};
            addOnce(labels, tagged.contains(name) ? scopeTagLabel(name) : scopeTitleCase(name));
        }
    }
    // Both tags together become one phrase and are then removed, or the loop below would name them
    // a second time.
    if (tags.contains(QStringLiteral("messaging")) && tags.contains(QStringLiteral("vip"))) {
        addOnce(labels, QStringLiteral("Inbox messages from important people"));
        tags.removeAll(QStringLiteral("messaging"));
        tags.removeAll(QStringLiteral("vip"));
    }
    for (const QString& tag : tags) addOnce(labels, scopeTagLabel(tag));
    // Subjects and connections are shown as totals after the named labels: "tag:messaging" with
    // two subjects reads "Your inbox + 2 subjects".
    if (subjects > 0) addOnce(labels, counted(subjects, "subject", "subjects"));
    if (connections > 0) addOnce(labels, counted(connections, "connection", "connections"));

    if (labels.isEmpty()) return all;
    if (labels.size() == 1) return labels.first();
    const QString two = labels.at(0) + QStringLiteral(" + ") + labels.at(1);
    if (labels.size() == 2) return two;
    // Two labels are spelled out and the rest counted: five labels end in " +3 more".
    return two + QStringLiteral(" +") + QString::number(labels.size() - 2) + QStringLiteral(" more");
}

QStringList decisionScopeChipLabels(const QStringList& boundTo)
{
    const QStringList everywhere{QStringLiteral("Everywhere")};
    if (boundTo.isEmpty()) return everywhere;
    bool messaging = false;
    bool engagement = false;
    bool watchEverything = false;
    QStringList channels, platforms, business, kept, filtered, others;
    int subjects = 0;
    for (const QString& token : boundTo) {
        // The lower-cased copy is used for matching alone. Unrecognised tokens go into others in
        // their stored form, so a keyword keeps its capitals in the chip.
        const QString t = token.toLower();
        if (t == QLatin1String("pipeline:messaging")) {
            messaging = true;
        } else if (t == QLatin1String("pipeline:engagement")) {
            engagement = true;
        } else if (t.startsWith(kProvider)) {
            const QString slug = t.mid(kProvider.size());
            // The three vocabularies share no slug, so the order of these tests does not change
            // the result.
            if (ds::isMessageChannel(slug)) addOnce(channels, slug);
            else if (ds::isEngagementPlatform(slug)) addOnce(platforms, slug);
            else if (ds::businessVendorSlugs().contains(slug)) addOnce(business, slug);
            else others.append(token);
        } else if (t.startsWith(kSubject)) {
            ++subjects;
        } else if (const QRegularExpressionMatch m = ds::layerTagPattern().match(t); m.hasMatch()) {
            const QString name = m.captured(1);
            if (name == QLatin1String("content")) watchEverything = true;
            else if (ds::isTrackedPipeline(name)) addOnce(m.captured(2) == QLatin1String("layer3") ? kept : filtered, name);
            else others.append(token);
        } else {
            others.append(token);
        }
    }
    QStringList chips;
    // A channel or platform named without its pipeline token still narrows to it, as the picker
    // reads it.
    if (messaging || !channels.isEmpty()) {
        // No channel named and every channel named mean the same. The list holds known slugs
        // without duplicates, so comparing sizes is enough: three of three reads "Every message
        // channel", two read "WhatsApp + Instagram DMs".
        const bool every = channels.isEmpty() || channels.size() == ds::messageChannels().size();
        chips.append(every ? QStringLiteral("Every message channel") : joinedLabels(channels, ds::messageChannels()));
    }
    if (engagement || !platforms.isEmpty()) {
        const bool every = platforms.isEmpty() || platforms.size() == ds::engagementPlatforms().size();
        chips.append(every ? QStringLiteral("Every platform I reply on") : joinedLabels(platforms, ds::engagementPlatforms()));
    }
    if (watchEverything) chips.append(QStringLiteral("Everything I watch"));
    // Kept and filtered names are separate lists, so a pipeline with both layers gets two chips,
    // such as "News" and "News (filtered out)".
    for (const QString& p : kept) chips.append(pipelineDisplayName(p));
    for (const QString& p : filtered) chips.append(pipelineDisplayName(p) + QStringLiteral(" (filtered out)"));
    for (const QString& b : business) chips.append(ds::labelOf(ds::businessTools(), b));
    if (subjects == 1) chips.append(QStringLiteral("1 person or topic"));
    else if (subjects > 1) chips.append(QString::number(subjects) + QStringLiteral(" people or topics"));
    for (const QString& o : others) chips.append(humanizeScopeTag(o));
    return chips.isEmpty() ? everywhere : chips;
}

bool decisionMatchesEverywhere(const QStringList& boundTo) { return boundTo.isEmpty(); }

bool decisionMatchesPersonOrTopic(const QStringList& boundTo)
{
    for (const QString& t : boundTo) {
        if (t.toLower().startsWith(kSubject)) return true;
    }
    return false;
}

bool decisionMatchesBusinessTools(const QStringList& boundTo, const QSet<QString>& slugs)
{
    for (const QString& token : boundTo) {
        const QString t = token.toLower();
        // The slugs are compared with a lower-cased token, so the set passed in must be
        // lower-case, as businessVendorSlugs is.
        if (t.startsWith(kProvider) && slugs.contains(t.mid(kProvider.size()))) return true;
    }
    return false;
}

bool decisionMatchesTrackingEverything(const QStringList& boundTo)
{
    const QStringList t = lowered(boundTo);
    return t.contains(QStringLiteral("content.layer2")) || t.contains(QStringLiteral("content.layer3"));
}

bool decisionMatchesTrackingPipeline(const QStringList& boundTo, const QString& pipeline)
{
    const QStringList t = lowered(boundTo);
    const QString name = pipeline.toLower();
    // A rule on all content also matches when one pipeline is asked for, since it covers that
    // pipeline as well.
    return t.contains(name + QStringLiteral(".layer2")) || t.contains(name + QStringLiteral(".layer3"))
        || decisionMatchesTrackingEverything(boundTo);
}

bool decisionAppliesToNarrowedValue(const QStringList& boundTo, const QString& slug)
{
    const QStringList t = lowered(boundTo);
    bool narrowed = false;
    // One provider token of whatever kind counts as narrowing; from then on the asked slug must be
    // named itself.
    for (const QString& token : t) {
        if (token.startsWith(kProvider)) narrowed = true;
    }
    return !narrowed || t.contains(kProvider + slug.toLower());
}

bool decisionMatchesEngagementPlatform(const QStringList& boundTo, const QString& platform)
{
    // The pipeline token is required, and the provider tokens can only narrow it further.
    return lowered(boundTo).contains(QStringLiteral("pipeline:engagement")) && decisionAppliesToNarrowedValue(boundTo, platform);
}

bool decisionMatchesMessagingChannel(const QStringList& boundTo, const QString& channel)
{
    // "pipeline:messaging" alone matches every channel; with "provider:whatsapp" added it matches
    // WhatsApp and no longer Instagram DMs.
    return lowered(boundTo).contains(QStringLiteral("pipeline:messaging")) && decisionAppliesToNarrowedValue(boundTo, channel);
}
