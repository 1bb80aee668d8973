/*
 * Builds the fixed settings of the four template channels and turns a loaded template list into
 * what the page displays. A settings object comes from one of the factories and is then passed
 * into each rule, which branches on its kind, so the rules hold no state of their own. The list
 * rule filters and sorts the loaded records, while the others work out a single row's second line,
 * status label and tooltip. An empty optional from the last two means that this channel has no
 * wording of its own for the status.
 */
#include "features/messaging/templates/template_list_rules.h"

#include <algorithm>
#include <vector>

namespace {

// The dots come on top of the 60 characters, so a text of 61 becomes 63 long, while one of exactly
// 60 is returned unchanged. Empty stays empty, which lets subtitle test for emptiness after
// cutting.
QString templateCut(const QString& text) { return text.size() > 60 ? text.left(60) + QStringLiteral("...") : text; }

// Gives the one text that the search looks through besides the template name. WhatsApp has none,
// so its empty result can't match a non-empty query and only the name counts there. For voice this
// is the persona alone; the questions are not searched, although subtitle may show one.
QString templateSearchField(const TemplateChannelConfig& config, const MessageTemplate& t)
{
    switch (config.kind) {
    case TemplateChannelConfig::Kind::email: return t.emailSubject().value_or(QString());
    case TemplateChannelConfig::Kind::sms: return t.smsText().value_or(QString());
    case TemplateChannelConfig::Kind::voice: return t.voicePersona().value_or(QString());
    case TemplateChannelConfig::Kind::whatsapp: return {};
    }
    return {};
}

} // namespace

// The only channel here that replaces the default removeBody, because removal has an effect beyond
// the local list, and the only one that sets syncs. Its drafts stay closed to editing since
// draftEditable keeps its default.
TemplateChannelConfig TemplateChannelConfig::whatsapp()
{
    TemplateChannelConfig c;
    c.kind = Kind::whatsapp;
    c.channel = QStringLiteral("WHATSAPP");
    c.vendor = QStringLiteral("meta");
    c.title = QStringLiteral("WhatsApp Templates");
    c.introKey = QStringLiteral("whatsapp-templates");
    c.introText = QStringLiteral("Pre-approved message formats WhatsApp requires before you can start a conversation.");
    c.loadError = QStringLiteral("I had trouble loading your templates. Please try again.");
    c.emptyTitle = QStringLiteral("No message templates yet");
    c.emptyText = QStringLiteral("WhatsApp needs an approved template before you can start a conversation or message someone after 24 hours of silence.");
    c.removeTitle = QStringLiteral("Remove this template?");
    c.removeBody = QStringLiteral("This removes the template from WhatsApp too. You can't reuse this template's name for about a month.");
    c.formLocation = QStringLiteral("/configurations/whatsapp-templates/edit");
    // The first word of each pair is compared exactly with a template's wire name in shown, and
    // the empty word switches the filter off. A template whose wire name isn't listed here
    // therefore appears only under "All statuses".
    c.statusChoices = {{QString(), QStringLiteral("All statuses")},
                       {QStringLiteral("APPROVED"), QStringLiteral("Ready to use")},
                       {QStringLiteral("PENDING_APPROVAL"), QStringLiteral("Waiting for WhatsApp review")},
                       {QStringLiteral("REJECTED"), QStringLiteral("Not approved")},
                       {QStringLiteral("PAUSED"), QStringLiteral("Temporarily paused")}};
    c.syncs = true;
    return c;
}

// With statusChoices left empty, hasStatusFilter is false and shown ignores whatever status word
// it is handed. The remove text and both flags also keep their defaults.
TemplateChannelConfig TemplateChannelConfig::email()
{
    TemplateChannelConfig c;
    c.kind = Kind::email;
    c.channel = QStringLiteral("EMAIL");
    c.vendor = QStringLiteral("ses");
    c.title = QStringLiteral("Email Templates");
    c.introKey = QStringLiteral("email-templates");
    c.introText = QStringLiteral("Ready-made email formats you write once and send any time, with blanks for names or details.");
    c.loadError = QStringLiteral("I had trouble loading your email templates. Please try again.");
    c.emptyTitle = QStringLiteral("No email templates yet");
    c.emptyText = QStringLiteral("Create a template once and use it across all your email campaigns - with blanks for personalised details.");
    c.removeTitle = QStringLiteral("Remove this email template?");
    c.formLocation = QStringLiteral("/configurations/email-templates/edit");
    return c;
}

TemplateChannelConfig TemplateChannelConfig::sms()
{
    TemplateChannelConfig c;
    c.kind = Kind::sms;
    c.channel = QStringLiteral("SMS");
    c.vendor = QStringLiteral("tyro");
    c.title = QStringLiteral("SMS Templates");
    c.introKey = QStringLiteral("sms-templates");
    c.introText = QStringLiteral("Pre-written SMS formats registered with TRAI. Add a DLT ID to unlock sending.");
    c.loadError = QStringLiteral("I had trouble loading your SMS templates. Please try again.");
    c.emptyTitle = QStringLiteral("No SMS templates yet");
    c.emptyText = QStringLiteral("Create a template and add your DLT registration ID to start sending SMS messages.");
    c.removeTitle = QStringLiteral("Remove this SMS template?");
    c.formLocation = QStringLiteral("/configurations/sms-templates/edit");
    // These two labels repeat the wording that statusLabel gives an approved and a draft SMS row,
    // so change them together or the filter and the rows will disagree.
    c.statusChoices = {{QString(), QStringLiteral("All statuses")},
                       {QStringLiteral("APPROVED"), QStringLiteral("Ready to use")},
                       {QStringLiteral("DRAFT"), QStringLiteral("Waiting for approval ID")}};
    c.draftEditable = true;
    return c;
}

// Like e-mail, voice has no status filter, so a status word left over from elsewhere can't hide
// its rows.
TemplateChannelConfig TemplateChannelConfig::voice()
{
    TemplateChannelConfig c;
    c.kind = Kind::voice;
    c.channel = QStringLiteral("VOICE");
    c.vendor = QStringLiteral("bolna");
    c.title = QStringLiteral("Voice Templates");
    c.introKey = QStringLiteral("voice-templates");
    c.introText = QStringLiteral("What the AI says and asks when it makes calls for you, so every call follows your plan.");
    c.loadError = QStringLiteral("I had trouble loading your voice templates. Please try again.");
    c.emptyTitle = QStringLiteral("No voice templates yet");
    c.emptyText = QStringLiteral("Create a template to shape how the AI introduces itself and what it asks on every call.");
    c.removeTitle = QStringLiteral("Remove this voice template?");
    c.formLocation = QStringLiteral("/configurations/voice-templates/edit");
    return c;
}

namespace template_list {

// Joins the channel's own text and the language, falling back to the language alone when that text
// is empty. The cut is applied before joining, so the language is never cut off: a 70-character
// e-mail subject gives its first 60 characters, "...", " · " and the language. WhatsApp puts the
// language first, and SMS leaves it out once there is a text.
QString subtitle(const TemplateChannelConfig& config, const MessageTemplate& t)
{
    const QString language = MessageTemplate::languageDisplayName(t.language);
    switch (config.kind) {
    case TemplateChannelConfig::Kind::email: {
        const QString subject = templateCut(t.emailSubject().value_or(QString()));
        return subject.isEmpty() ? language : subject + QStringLiteral(" · ") + language;
    }
    case TemplateChannelConfig::Kind::sms: {
        const QString text = templateCut(t.smsText().value_or(QString()));
        return text.isEmpty() ? language : text;
    }
    case TemplateChannelConfig::Kind::whatsapp: {
        const QString category = t.categoryDisplayName();
        return category.isEmpty() ? language : language + QStringLiteral(" · ") + category;
    }
    case TemplateChannelConfig::Kind::voice: {
        // The persona wins, and only without one does the first question stand in. Later questions
        // are not tried, so an empty first question leads to the language alone.
        QString said = t.voicePersona().value_or(QString());
        if (said.isEmpty()) {
            const QStringList questions = t.voiceQuestionnaire();
            said = questions.isEmpty() ? QString() : questions.first();
        }
        said = templateCut(said);
        return said.isEmpty() ? language : said + QStringLiteral(" · ") + language;
    }
    }
    return language;
}

// The test for approved comes before the SMS case and covers e-mail, SMS and voice alike. For the
// remaining statuses nullopt tells the caller that there is no wording to override with.
std::optional<QString> statusLabel(const TemplateChannelConfig& config, MessageTemplateStatus status)
{
    if (config.kind == TemplateChannelConfig::Kind::whatsapp) return std::nullopt; // the chip's own labels
    if (status == MessageTemplateStatus::approved) return QStringLiteral("Ready to use");
    if (config.kind == TemplateChannelConfig::Kind::sms && status == MessageTemplateStatus::draft)
        return QStringLiteral("Waiting for approval ID");
    return std::nullopt;
}

// Uses the same condition as the draft label above, so the explanation appears exactly on the rows
// labelled as waiting for an ID.
std::optional<QString> statusTooltip(const TemplateChannelConfig& config, MessageTemplateStatus status)
{
    if (config.kind == TemplateChannelConfig::Kind::sms && status == MessageTemplateStatus::draft)
        return QStringLiteral("SMS in India needs a DLT-approved template ID before it can be sent.");
    return std::nullopt;
}

QList<MessageTemplate> shown(const TemplateChannelConfig& config, const QList<MessageTemplate>& loaded, const QString& search,
                             const QString& statusWire, const QString& sortKey)
{
    // Trimming first makes a search of spaces count as no search, so the full list is kept.
    const QString query = search.trimmed().toLower();
    const bool byStatus = config.hasStatusFilter() && !statusWire.isEmpty();
    // Any other key, including an empty one, falls through to newest first.
    const bool byName = sortKey == QLatin1String("az");
    // Sorted as positions, with each name lower-cased once: the records themselves are copied
    // only into the result.
    std::vector<qsizetype> picked;
    std::vector<QString> names;
    picked.reserve(std::size_t(loaded.size()));
    for (qsizetype i = 0; i < loaded.size(); ++i) {
        const MessageTemplate& t = loaded[i];
        if (byStatus && message_template_status::wireName(t.status) != statusWire) continue;
        // A record stays if either text contains the query. The cheaper name test runs first, so
        // the channel's field is fetched only when the name doesn't match.
        if (!query.isEmpty() && !t.templateName.contains(query, Qt::CaseInsensitive)
            && !templateSearchField(config, t).contains(query, Qt::CaseInsensitive))
            continue;
        picked.push_back(i);
    }
    if (byName) {
        // The names are indexed by position in loaded, not by position in picked, so the vector
        // needs the full size. With three loaded and positions 0 and 2 picked, names[1] stays
        // empty and is never read. Lower-casing puts "apple" before "Banana", which a plain
        // comparison would reverse.
        names.resize(std::size_t(loaded.size()));
        for (const qsizetype i : picked) names[std::size_t(i)] = loaded[i].templateName.toLower();
        std::stable_sort(picked.begin(), picked.end(),
                         [&names](qsizetype a, qsizetype b) { return names[std::size_t(a)] < names[std::size_t(b)]; });
    } else {
        // Positions were collected in ascending order, so the stable sort leaves records with the
        // same createdAt in the order they were loaded.
        std::stable_sort(picked.begin(), picked.end(),
                         [&loaded](qsizetype a, qsizetype b) { return loaded[a].createdAt > loaded[b].createdAt; });
    }
    QList<MessageTemplate> out;
    out.reserve(qsizetype(picked.size()));
    for (const qsizetype i : picked) out << loaded[i];
    return out;
}

} // namespace template_list
