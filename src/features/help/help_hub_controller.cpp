/*
 * Filters the fixed help entries and flattens what is left into one list of maps for QML. The
 * setters each change one filter and call rebuild, which remakes m_rows and emits changed, the one
 * signal behind the properties. runAction works apart from the filters: it starts a coroutine that
 * fetches a PDF address and opens it, with m_generatingPdf raised for the whole run. That
 * coroutine may outlive the controller, so after its wait it reaches members only through a
 * checked pointer.
 */
#include "features/help/help_hub_controller.h"

#include "app/toast_queue.h"
#include "utils/async.h"

#include <QPointer>
#include <QUrl>

namespace {

// Plain C strings let the table be constexpr; they become QString when read. Entries are found by
// int(topic), so one out of step with the enum would give a topic another's label and icon. The
// array size rejects surplus entries, but a short table would still compile, its last entries
// holding null pointers.
struct HelpTopicLook {
    const char* label;
    const char* icon;  // the asset the menu names
    const char* glyph; // the kit's glyph drawn for it
};

// In the order of HelpTopic.
constexpr HelpTopicLook kHelpTopicLooks[helpTopicCount] = {
    {"Goals & strategy", "assets/icons/target.svg", "target"},
    {"Watching & alerts", "assets/icons/eye_open.svg", "eye"},
    {"Dashboard", "assets/icons/home.svg", "gauge"},
    {"Check-ins", "assets/icons/automated.svg", "alarmClock"},
    {"Messaging", "assets/icons/messaging.svg", "messageCircle"},
    {"Tasks & calendar", "assets/icons/office.svg", "calendar"},
    {"Publishing", "assets/icons/post.svg", "send"},
    {"Team & supporters", "assets/icons/team.svg", "users"},
    {"Analytics", "assets/icons/analytics.svg", "chartColumn"},
    {"Ads", "assets/icons/campaign.svg", "megaphone"},
    {"Personalizing Trevik", "assets/icons/personalized.svg", "sparkles"},
    {"Research", "assets/icons/article.svg", "search"},
    {"Documents", "assets/icons/documents.svg", "fileText"},
    {"Things Trevik makes for you", "assets/icons/magic.svg", "palette"},
    {"Accounts", "assets/icons/account.svg", "userRound"},
};

// The key names differ from the fields of HelpTopicLook: its icon goes in under "asset" and its
// glyph under "icon".
QVariantMap helpMenuEntry(const QString& value, const QString& label, const QString& asset, const QString& glyph, bool selected)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}, {QStringLiteral("asset"), asset},
            {QStringLiteral("icon"), glyph}, {QStringLiteral("selected"), selected}};
}

} // namespace

// The route's words are singular where setType takes plurals, "prompt" here against "prompts"
// there. A word that is not one of the two expected here means all types.
HelpHubController::HelpHubController(Needs needs, const QString& initialType, const QString& topic, QObject* parent)
    : QObject(parent)
    , m_needs(std::move(needs))
    , m_type(initialType == QLatin1String("prompt")  ? Type::prompts
             : initialType == QLatin1String("howTo") ? Type::howTos
                                                      : Type::all)
    , m_topic(helpTopicFromName(topic))
{
    // Fills the rows before the page first reads them. The query is still empty, so just type and
    // topic filter this time.
    rebuild();
}

HelpHubController::~HelpHubController() = default;

QString HelpHubController::topicLabelOf(HelpTopic topic)
{
    // The index is not checked, so topic must be a real member, from 0 to helpTopicCount - 1.
    return QString::fromUtf8(kHelpTopicLooks[int(topic)].label);
}

QString HelpHubController::topicIconOf(HelpTopic topic)
{
    return QString::fromUtf8(kHelpTopicLooks[int(topic)].icon);
}

QString HelpHubController::type() const
{
    switch (m_type) {
    case Type::prompts: return QStringLiteral("prompts");
    case Type::howTos: return QStringLiteral("howTos");
    case Type::all: break;
    }
    return QStringLiteral("all");
}

void HelpHubController::setType(const QString& type)
{
    const Type next = type == QLatin1String("prompts") ? Type::prompts : type == QLatin1String("howTos") ? Type::howTos : Type::all;
    // Writing the value already held neither rebuilds the rows nor signals.
    if (next == m_type) return;
    m_type = next;
    rebuild();
}

QString HelpHubController::typeLabel() const
{
    switch (m_type) {
    case Type::prompts: return QStringLiteral("Prompts");
    case Type::howTos: return QStringLiteral("How-tos");
    case Type::all: break;
    }
    return QStringLiteral("All types");
}

void HelpHubController::setTopic(const QString& name)
{
    const std::optional<HelpTopic> next = helpTopicFromName(name);
    // Two empty optionals compare equal, so choosing all topics again does nothing.
    if (next == m_topic) return;
    m_topic = next;
    rebuild();
}

void HelpHubController::setQuery(const QString& query)
{
    // The raw text is compared, untrimmed: going from "ads" to "ads " rebuilds, though
    // matchesQuery then finds the same entries.
    if (query == m_query) return;
    m_query = query;
    rebuild();
}

QVariantList HelpHubController::typeOptions() const
{
    // The values are the words setType understands, so a chosen entry's value can be written
    // straight back to type.
    return {helpMenuEntry(QStringLiteral("all"), QStringLiteral("All types"), QStringLiteral("assets/icons/filter.svg"), QStringLiteral("sliders"), m_type == Type::all),
            helpMenuEntry(QStringLiteral("prompts"), QStringLiteral("Prompts"), QStringLiteral("assets/icons/chat.svg"), QStringLiteral("messageSquare"), m_type == Type::prompts),
            helpMenuEntry(QStringLiteral("howTos"), QStringLiteral("How-tos"), QStringLiteral("assets/icons/faq.svg"), QStringLiteral("list"), m_type == Type::howTos)};
}

QVariantList HelpHubController::topicOptions() const
{
    // The entry for all topics has an empty value, the same text that topic() gives when none is
    // chosen.
    QVariantList out{helpMenuEntry(QString(), QStringLiteral("All topics"), QStringLiteral("assets/icons/filter.svg"), QStringLiteral("sliders"), !m_topic)};
    for (int i = 0; i < helpTopicCount; ++i) {
        const auto topic = HelpTopic(i);
        // An empty optional never equals a topic, so while all topics are chosen no entry from
        // this loop is marked as selected.
        out << helpMenuEntry(helpTopicName(topic), topicLabelOf(topic), topicIconOf(topic), QString::fromUtf8(kHelpTopicLooks[i].glyph), m_topic == topic);
    }
    return out;
}

// The query is looked for as one piece, ignoring case, in each text separately. "post ideas"
// matches "Ten Post Ideas" but not "ideas for a post", nor a "post" in one text and "ideas" in the
// next.
bool HelpHubController::matchesQuery(const QString& query, const QStringList& texts)
{
    const QString q = query.trimmed().toLower();
    // A blank query has to be answered before the search, since any_of over an empty list would be
    // false.
    if (q.isEmpty()) return true;
    return std::any_of(texts.cbegin(), texts.cend(), [&q](const QString& text) { return text.toLower().contains(q); });
}

bool HelpHubController::topicOk(const QList<HelpTopic>& topics) const
{
    // An entry passes when the chosen topic is anywhere among its topics, not just first.
    return !m_topic || topics.contains(*m_topic);
}

// Works in two passes: filter both kinds, then group the survivors by primary topic in enum order.
// Filter and heading can therefore differ: an entry with topics Ads, then Analytics, passes the
// Analytics filter but is listed under "Ads".
void HelpHubController::rebuild()
{
    // Pointers avoid copying entries while filtering; they do not leave this function, as the rows
    // take copies of the texts.
    QList<const HelpPrompt*> prompts;
    if (m_type != Type::howTos) {
        for (const HelpPrompt& p : helpPrompts()) {
            if (topicOk(p.topics) && matchesQuery(m_query, QStringList{p.question} + p.examples)) prompts << &p;
        }
    }
    QList<const HelpHowTo*> howTos;
    if (m_type != Type::prompts) {
        for (const HelpHowTo& h : helpHowTos()) {
            if (topicOk(h.topics) && matchesQuery(m_query, QStringList{h.title, h.summary} + h.steps)) howTos << &h;
        }
    }
    QVariantList rows;
    for (int i = 0; i < helpTopicCount; ++i) {
        const auto topic = HelpTopic(i);
        QVariantList group;
        for (const HelpHowTo* h : std::as_const(howTos)) {
            if (h->primaryTopic() != topic) continue;
            group << QVariantMap{{QStringLiteral("kind"), QStringLiteral("howTo")},
                                 {QStringLiteral("title"), h->title},
                                 {QStringLiteral("summary"), h->summary},
                                 {QStringLiteral("steps"), h->steps},
                                 {QStringLiteral("actionLabel"), h->action ? QStringLiteral("Get my invite PDF") : QString()}};
        }
        for (const HelpPrompt* p : std::as_const(prompts)) {
            if (p->primaryTopic() != topic) continue;
            group << QVariantMap{{QStringLiteral("kind"), QStringLiteral("prompt")},
                                 {QStringLiteral("question"), p->question},
                                 {QStringLiteral("examples"), p->examples}};
        }
        // A topic with no survivors gets no heading either.
        if (group.isEmpty()) continue;
        // "first" is worked out before the heading is added, so it is true for the first group
        // shown, whichever topic that is.
        rows << QVariantMap{{QStringLiteral("kind"), QStringLiteral("group")},
                            {QStringLiteral("text"), topicLabelOf(topic)},
                            {QStringLiteral("first"), rows.isEmpty()}};
        // Appends the group's elements one by one, not as a nested list: a topic with three
        // matches adds four rows, heading included.
        rows << group;
    }
    m_rows = rows;
    Q_EMIT changed();
}

void HelpHubController::copy(const QString& text)
{
    if (m_needs.copy) m_needs.copy(text);
    m_needs.toasts.show(QStringLiteral("Copied. Paste it into chat with me."));
}

void HelpHubController::runAction()
{
    if (m_generatingPdf) return;
    // Raised before the coroutine starts, because a task that finished without suspending would
    // already have lowered it, and raising it afterwards would block later requests for good.
    m_generatingPdf = true;
    Q_EMIT changed();
    detach(generateSupporterPdf(), QStringLiteral("[HelpHubPage] invite PDF"));
}

QCoro::Task<void> HelpHubController::generateSupporterPdf()
{
    // Turns null if the controller is destroyed during the wait.
    const QPointer<HelpHubController> self(this);
    m_needs.toasts.show(QStringLiteral("Preparing your invite PDF…"), {}, ToastVariant::info);
    // Copies in the coroutine's frame stay usable even when the controller, and m_needs with it,
    // has gone.
    const auto fetchUrl = m_needs.invitePdfUrl;
    const auto open = m_needs.open;
    QString url;
    bool fetched = false;
    try {
        // Called inside the try, so a failure to start the request, or an empty function, ends in
        // the same error toast as a failed reply.
        auto pending = fetchUrl();
        url = co_await std::move(pending);
        fetched = true;
    } catch (...) {
        fetched = false;
    }
    // Must come before any use of a member, the toasts included.
    if (!self) co_return;
    const QString couldNotBuild = QStringLiteral("I couldn't build your PDF just now. Please try again.");
    // A reply without an address counts as a failed build.
    if (!fetched || url.isEmpty()) {
        self->m_needs.toasts.show(couldNotBuild, {}, ToastVariant::error);
    } else if (open && open(QUrl(url))) {
        self->m_needs.toasts.show(QStringLiteral("Your invite PDF is ready to save or share."));
    } else {
        // Saying it is ready when nothing opened would send the user looking for nothing.
        self->m_needs.toasts.show(QStringLiteral("I couldn't open your PDF just now. Please try again."), {}, ToastVariant::error);
    }
    // All three outcomes arrive here, so the action can be used again after a failure too.
    self->m_generatingPdf = false;
    Q_EMIT self->changed();
}
