/*
 * Holds the state of a card on which a user approves, rejects or reworks several items, and sends
 * the decisions back as one answer. cardFor() finds or makes the model in a cache owned by the
 * chat and fills it from the message, so choices outlast the views that show them. There is one
 * row per item, but decisions, feedback and the open state are keyed by item id, so rows sharing
 * an id change together. The first fill sets the starting decisions; later fills replace items and
 * leave choices alone. Submitting and opening the review file run as coroutines.
 */
#include "features/chat_cards/multi_item_hitl_card/multi_item_hitl_card.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "services/request_failure.h"
#include "features/chat/service/chat_service.h"
#include "core/artifact_panel/abstract_artifact_panel.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

#include <QJSEngine>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// The position of a word decides its enum value, which is the index plus one. The assertion below
// checks the enum side alone, so reordering this list would swap decisions without a build error.
// The same words are matched against an item's "defaultAction" and are sent in the answer.
const QStringList kMultiItemWords = {QStringLiteral("approve"), QStringLiteral("reject"), QStringLiteral("rework")};
static_assert(MultiItemDecision::Approve == 1 && MultiItemDecision::Reject == 2 && MultiItemDecision::Rework == 3);

// A value as text: strings as they are, other values in their JSON form, "" for none.
QString multiItemText(const Json& obj, std::string_view key)
{
    if (!obj.is_object()) return {};
    const Json* v = json::findExact(obj, key);
    if (!v || v->is_null()) return {};
    return v->is_string() ? json::toQt(v->get<std::string>()) : json::dumpQ(*v);
}

QString multiItemId(const Json& item) { return multiItemText(item, "id"); }

// The cards of one chat, keyed by interrupt id (else message id); a child of the chat.
class MultiItemHitlCardCache : public QObject {
public:
    explicit MultiItemHitlCardCache(ChatService* chat)
        : QObject(chat)
        , m_chat(chat)
    {
        setObjectName(QStringLiteral("multiItemHitlCardCache"));
    }

    // One cache per chat, made on first use. The search goes by the object name the constructor
    // sets, so the two strings must stay equal; otherwise each call would make a new, empty cache.
    static MultiItemHitlCardCache* of(ChatService* chat)
    {
        if (auto* cache = chat->findChild<MultiItemHitlCardCache*>(QStringLiteral("multiItemHitlCardCache"), Qt::FindDirectChildrenOnly)) {
            return cache;
        }
        return new MultiItemHitlCardCache(chat);
    }

    // A known key returns its card as it is, and the interrupt id passed along is then ignored.
    // Cards stay in the map until the cache goes with the chat, so a view that is built again gets
    // back the same decisions and feedback.
    MultiItemHitlCardModel* card(const QString& key, const QString& interruptId)
    {
        if (MultiItemHitlCardModel* existing = m_cards.value(key)) return existing;
        QPointer<ChatService> chat = m_chat;
        // The chat is held weakly, so a submit after its end gives false, which the card treats as
        // not taken. The id and the answer come by value because the coroutine's frame has to own
        // them.
        MultiItemHitlCardModel::Submit submit = [chat](QString id, QString answer) -> QCoro::Task<bool> {
            if (!chat) co_return false;
            co_return co_await chat->sendInterruptResponse(std::move(id), std::move(answer));
        };
        auto* card = new MultiItemHitlCardModel(interruptId, std::move(submit), this);
        // Explicit C++ ownership keeps the QML engine's garbage collector from deleting a card the
        // map still points to.
        QJSEngine::setObjectOwnership(card, QJSEngine::CppOwnership);
        m_cards.insert(key, card);
        return card;
    }

private:
    QPointer<ChatService> m_chat;
    QHash<QString, MultiItemHitlCardModel*> m_cards;
};

} // namespace

// A word outside the list, the empty one included, is Undecided; "reject", at index 1, gives 2.
MultiItemDecision::Value MultiItemDecision::fromWord(const QString& word)
{
    const qsizetype at = kMultiItemWords.indexOf(word);
    return at < 0 ? Undecided : Value(at + 1);
}

// The range check matters because the setters cast plain ints to the enum: 0 or 7 gives an empty
// text, which they take as nothing to set.
QString MultiItemDecision::word(Value decision)
{
    return decision >= Approve && decision <= Rework ? kMultiItemWords.at(decision - 1) : QString();
}

MultiItemHitlCardModel::MultiItemHitlCardModel(QString interruptId, Submit submit, QObject* parent)
    : QAbstractListModel(parent)
    , m_interruptId(std::move(interruptId))
    , m_submit(std::move(submit))
    , m_mandate(Json::object())
{
}

MultiItemHitlCardModel::~MultiItemHitlCardModel() = default;

// Metadata that cannot be parsed, or that is no object, gives a card without items. The message's
// content serves as the header when the metadata has no header text.
void MultiItemHitlCardModel::setFromMessage(const QString& metadataJson, const QString& content)
{
    const Json metadata = json::parse(metadataJson.toUtf8()).value_or(Json::object());
    const Json* items = metadata.is_object() ? json::findExact(metadata, "items") : nullptr;
    const Json* header = metadata.is_object() ? json::findExact(metadata, "header") : nullptr;
    const Json* mandate = metadata.is_object() ? json::findExact(metadata, "mandateContext") : nullptr;
    setInputs(items ? *items : Json::array(), header && header->is_string() ? json::toQt(header->get<std::string>()) : content,
              mandate ? *mandate : Json());
}

// Runs on each cardFor() lookup and not just for a new card, so it must be harmless to repeat and
// must not undo what the user has chosen.
void MultiItemHitlCardModel::setInputs(const Json& items, const QString& header, const Json& mandateContext)
{
    QList<Item> next;
    if (items.is_array()) {
        for (const Json& entry : items) {
            // Dropping entries that are no objects here lets the other methods look up keys in raw
            // without testing its type again.
            if (!entry.is_object()) continue;
            int posts = 0;
            const Json* payload = json::findExact(entry, "payload");
            const Json* list = payload && payload->is_object() ? json::findExact(*payload, "posts") : nullptr;
            // Counts objects alone, the same filter as in postObjects(), so that the two agree:
            // two objects and a string count as 2.
            if (list && list->is_array()) posts = static_cast<int>(std::count_if(list->begin(), list->end(), [](const Json& p) { return p.is_object(); }));
            next.append({multiItemId(entry), entry, posts});
        }
    }
    // A redraw with the same items keeps the delegates (and a feedback field's focus).
    const bool same = next.size() == m_items.size()
                      && std::equal(next.cbegin(), next.cend(), m_items.cbegin(), [](const Item& a, const Item& b) { return a.raw == b.raw; });
    if (!same) {
        beginResetModel();
        m_items = std::move(next);
        endResetModel();
    }
    m_header = header;
    m_mandate = mandateContext.is_object() ? mandateContext : Json::object();
    // Defaults apply on the first fill alone; on a later one they would overwrite the user's
    // decisions.
    if (!m_filled) {
        m_filled = true;
        for (const Item& item : std::as_const(m_items)) {
            // m_order holds an id once, at its first appearance, and is the list that
            // allDecided(), buildAnswer() and setBlanket() walk.
            if (!m_order.contains(item.id)) m_order.append(item.id);
            // The last item of an id decides where the shared entry starts.
            const QString word = multiItemText(item.raw, "defaultAction");
            // A default outside the three words is stored as an empty text, which counts as
            // undecided and keeps allDecided() false until a choice is made.
            m_decisions.insert(item.id, kMultiItemWords.contains(word) ? word : QString());
        }
        Q_EMIT decisionsChanged();
        Q_EMIT submittingChanged();
    }
    Q_EMIT inputsChanged();
    Q_EMIT wideChanged();
}

int MultiItemHitlCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(m_items.size()); }

// The result points into m_items and is valid until the items are replaced. The row must be in
// range; a payload that is missing or no object gives null.
const Json* MultiItemHitlCardModel::payloadMap(int row) const
{
    const Json* payload = json::findExact(m_items.at(row).raw, "payload");
    return payload && payload->is_object() ? payload : nullptr;
}

QList<Json> MultiItemHitlCardModel::postObjects(int row) const
{
    QList<Json> out;
    const Json* payload = payloadMap(row);
    const Json* posts = payload ? json::findExact(*payload, "posts") : nullptr;
    if (!posts || !posts->is_array()) return out;
    for (const Json& post : *posts) {
        if (post.is_object()) out.append(post);
    }
    return out;
}

QVariant MultiItemHitlCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size()) return {};
    const int row = index.row();
    const Item& item = m_items.at(row);
    switch (role) {
    case NumberRole:
        return QString::number(row + 1) + QLatin1Char('.');
    case ItemIdRole:
        return item.id;
    case SummaryRole: {
        const QString summary = multiItemText(item.raw, "summary");
        return summary.isEmpty() ? QStringLiteral("(no summary)") : summary;
    }
    case MetaRole: {
        QStringList parts;
        for (const char* key : {"tool", "operation"}) {
            const QString text = multiItemText(item.raw, key);
            if (!text.isEmpty()) parts << text;
        }
        return parts.join(QStringLiteral(" · "));
    }
    case DecisionRole:
        return int(MultiItemDecision::fromWord(m_decisions.value(item.id)));
    case FeedbackRole:
        return m_feedback.value(item.id);
    case HasPostsRole:
        return item.postCount > 0;
    case PostsHeaderRole: {
        const qsizetype n = item.postCount;
        return QString::number(n) + (n == 1 ? QStringLiteral(" post") : QStringLiteral(" posts")) + QStringLiteral(" to send");
    }
    case HasDetailsRole: {
        const Json* payload = json::findExact(item.raw, "payload");
        // A row offers either posts or raw details. A payload of whatever JSON type counts as
        // details, as long as it is not null and holds no post objects.
        return payload && !payload->is_null() && item.postCount == 0;
    }
    case DetailsTextRole: {
        // Only an open details box shows it: a closed one lays out no text.
        const Json* payload = json::findExact(item.raw, "payload");
        if (!payload || !m_expanded.contains(item.id)) return QString();
        // With the default error handler dump() throws on invalid UTF-8; this one puts a
        // replacement character in its place.
        return QString::fromStdString(payload->dump(2, ' ', false, Json::error_handler_t::replace));
    }
    case ExpandedRole:
        return m_expanded.contains(item.id);
    case ShownPostsRole: {
        // Built only for an open accordion.
        if (!m_expanded.contains(item.id)) return QVariantList();
        const QList<Json> posts = postObjects(row);
        // The list is cut only under reviewFlag(), that is, when there is a review file to show
        // the rest.
        const bool shorten = reviewFlag() && posts.size() > kShortenedPosts;
        const qsizetype shown = shorten ? kShortenedPosts : posts.size();
        QVariantList out;
        for (qsizetype i = 0; i < shown; ++i) {
            // In a shortened list the last shown post gets a divider too, as more follows it; in a
            // full list the last one goes without.
            out.append(QVariantMap{
                {QStringLiteral("name"), multiItemText(posts.at(i), "name")},
                {QStringLiteral("handle"), multiItemText(posts.at(i), "handle")},
                {QStringLiteral("text"), multiItemText(posts.at(i), "text")},
                {QStringLiteral("divider"), shorten || i + 1 < shown},
            });
        }
        return out;
    }
    case HiddenPostsRole: {
        const qsizetype n = item.postCount;
        // Has to cut under the same condition as ShownPostsRole, so that for an open row the shown
        // and hidden posts add up to the post count.
        return reviewFlag() && n > kShortenedPosts ? static_cast<int>(n - kShortenedPosts) : 0;
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> MultiItemHitlCardModel::roleNames() const
{
    return {
        {NumberRole, "number"},
        {ItemIdRole, "itemId"},
        {SummaryRole, "summary"},
        {MetaRole, "meta"},
        {DecisionRole, "decision"},
        {FeedbackRole, "feedback"},
        {HasPostsRole, "hasPosts"},
        {PostsHeaderRole, "postsHeader"},
        {HasDetailsRole, "hasDetails"},
        {DetailsTextRole, "detailsText"},
        {ExpandedRole, "expanded"},
        {ShownPostsRole, "shownPosts"},
        {HiddenPostsRole, "hiddenPosts"},
    };
}

QString MultiItemHitlCardModel::headerLine() const
{
    const qsizetype n = m_items.size();
    return QStringLiteral("APPROVAL NEEDED  ·  ") + QString::number(n) + (n == 1 ? QStringLiteral(" ITEM") : QStringLiteral(" ITEMS"));
}

QString MultiItemHitlCardModel::ruleName() const
{
    const Json* name = json::findExact(m_mandate, "name");
    return name && name->is_string() ? json::toQt(name->get<std::string>()) : QString();
}

// The width feeds reviewFlag(), which decides how many posts are shown and hidden, so those two
// roles are announced for all rows.
void MultiItemHitlCardModel::setWide(bool wide)
{
    if (m_wide == wide) return;
    m_wide = wide;
    Q_EMIT wideChanged();
    if (!m_items.isEmpty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(m_items.size()) - 1), {ShownPostsRole, HiddenPostsRole});
}

// Needs a wide card, a review file and a non-empty posts array; the file and the posts may come
// from different items.
bool MultiItemHitlCardModel::reviewFlag() const
{
    if (!m_wide || !csvUrl()) return false;
    for (int row = 0; row < m_items.size(); ++row) {
        const Json* payload = payloadMap(row);
        const Json* posts = payload ? json::findExact(*payload, "posts") : nullptr;
        if (posts && posts->is_array() && !posts->empty()) return true;
    }
    return false;
}

// A numeric "count" wins over the length of "posts", a fraction is cut toward zero, and an item
// with neither counts as 1. An item without payload, one with count 40, one with count 2.9 and one
// with just three posts give 1 + 40 + 2 + 3 = 46.
int MultiItemHitlCardModel::totalActions() const
{
    qint64 total = 0;
    for (int row = 0; row < m_items.size(); ++row) {
        const Json* payload = payloadMap(row);
        if (!payload) {
            total += 1;
            continue;
        }
        const Json* count = json::findExact(*payload, "count");
        const Json* posts = json::findExact(*payload, "posts");
        if (count && count->is_number_integer()) {
            total += count->get<qint64>();
        } else if (count && count->is_number()) {
            total += static_cast<qint64>(std::trunc(count->get<double>()));
        } else if (posts && posts->is_array()) {
            total += static_cast<qint64>(posts->size());
        } else {
            total += 1;
        }
    }
    return static_cast<int>(total);
}

// The first non-empty address in row order serves the whole card; those of later items are not
// looked at.
std::optional<QString> MultiItemHitlCardModel::csvUrl() const
{
    for (int row = 0; row < m_items.size(); ++row) {
        const Json* payload = payloadMap(row);
        const Json* url = payload ? json::findExact(*payload, "csvUrl") : nullptr;
        if (url && url->is_string() && !url->get<std::string>().empty()) return json::toQt(url->get<std::string>());
    }
    return std::nullopt;
}

QString MultiItemHitlCardModel::reviewBannerText() const { return QString::number(totalActions()) + QStringLiteral(" posts ready for your review"); }

QString MultiItemHitlCardModel::reviewLinkText() const { return QStringLiteral("Review all ") + QString::number(totalActions()) + QStringLiteral(" posts"); }

// Goes by id, so rows that share one need a single decision between them. With no ids at all the
// result is true.
bool MultiItemHitlCardModel::allDecided() const
{
    for (const QString& id : m_order) {
        if (m_decisions.value(id).isEmpty()) return false;
    }
    return true;
}

// Undecided ids are left out. With a approved and b sent to rework with the feedback " shorter ",
// "decisions" holds a with the decision "approve", and b with the decision "rework" and the
// feedback "shorter".
QString MultiItemHitlCardModel::buildAnswer() const
{
    Json decisions = Json::object();
    for (const QString& id : m_order) {
        const QString decision = m_decisions.value(id);
        if (decision.isEmpty()) continue;
        Json entry = Json::object();
        json::put(entry, "decision", decision);
        const QString feedback = m_feedback.value(id).trimmed();
        // Feedback typed before the user switched from rework to another decision stays in
        // m_feedback but is not sent.
        if (decision == QLatin1String("rework") && !feedback.isEmpty()) json::put(entry, "feedback", feedback);
        decisions[id.toStdString()] = std::move(entry);
    }
    Json answer = Json::object();
    answer["type"] = "multi_item_decisions";
    answer["decisions"] = std::move(decisions);
    return json::dumpQ(answer);
}

// Names no roles, so views read the whole row again. The loop goes on after a match because an id
// may occur in several rows.
void MultiItemHitlCardModel::refreshRows(const QString& id)
{
    for (int row = 0; row < m_items.size(); ++row) {
        if (m_items.at(row).id == id) Q_EMIT dataChanged(index(row), index(row));
    }
}

// A decision can be changed but not withdrawn here: a value that has no word, such as 0, leaves
// everything as it was.
void MultiItemHitlCardModel::setDecision(int row, int value)
{
    const QString decision = MultiItemDecision::word(MultiItemDecision::Value(value));
    if (row < 0 || row >= m_items.size() || decision.isEmpty()) return;
    const QString id = m_items.at(row).id;
    // An id that arrived after the first fill is not in the order yet; without this its decision
    // would be missing from the answer.
    if (!m_order.contains(id)) m_order.append(id);
    m_decisions.insert(id, decision);
    refreshRows(id);
    Q_EMIT decisionsChanged();
    Q_EMIT submittingChanged();
}

// Overwrites the choices made one by one. Feedback is kept, and buildAnswer() sends it if the
// blanket decision is rework.
void MultiItemHitlCardModel::setBlanket(int value)
{
    const QString decision = MultiItemDecision::word(MultiItemDecision::Value(value));
    if (decision.isEmpty()) return;
    for (const QString& id : std::as_const(m_order)) m_decisions.insert(id, decision);
    if (!m_items.isEmpty()) Q_EMIT dataChanged(index(0), index(static_cast<int>(m_items.size()) - 1), {DecisionRole});
    Q_EMIT decisionsChanged();
    Q_EMIT submittingChanged();
}

void MultiItemHitlCardModel::setFeedback(int row, const QString& text)
{
    if (row < 0 || row >= m_items.size()) return;
    const QString id = m_items.at(row).id;
    // Cut before the comparison, so typing on past the limit at the end of a full text stores and
    // announces nothing.
    const QString kept = text.left(kFeedbackMaxLength);
    if (m_feedback.value(id) == kept) return;
    m_feedback.insert(id, kept);
    // Other rows of the same id show the same text; the row being typed in is already current.
    for (int other = 0; other < m_items.size(); ++other) {
        if (other != row && m_items.at(other).id == id) Q_EMIT dataChanged(index(other), index(other), {FeedbackRole});
    }
}

void MultiItemHitlCardModel::toggleExpanded(int row)
{
    if (row < 0 || row >= m_items.size()) return;
    const QString id = m_items.at(row).id;
    // remove() tells whether the id was in the set, so this closes an open row or opens a closed
    // one.
    if (!m_expanded.remove(id)) m_expanded.insert(id);
    // The details text and the shown posts are empty while a row is closed, so views have to read
    // them again after the switch.
    refreshRows(id);
}

void MultiItemHitlCardModel::submitDecisions() { detach(submitTask(), QStringLiteral("[MultiItemHitlCard] submit")); }

QCoro::Task<void> MultiItemHitlCardModel::submitTask()
{
    if (!canSubmit() || !m_submit) co_return;
    QPointer<MultiItemHitlCardModel> self(this);
    // Set and announced before the first wait, so no other event can come between the check above
    // and this state.
    m_submitting = true;
    Q_EMIT submittingChanged();
    // Built before the wait, so choices changed while the request is on its way are not part of
    // what is sent.
    const QString answer = buildAnswer();
    const QString id = m_interruptId;
    bool taken = false;
    try {
        taken = co_await m_submit(id, answer);
    } catch (const std::exception& e) {
        // The failure is logged and leaves taken false, so the code below turns the submitting
        // state off again.
        qCDebug(lcChat).noquote() << "[MultiItemHitlCard] submit failed:" << e.what();
    }
    // The card goes with its chat, which can happen during the wait; no member may be touched
    // before this test.
    if (!self) co_return;
    // A taken answer keeps the button off until the host shows the answered card.
    if (!taken) {
        m_submitting = false;
        Q_EMIT submittingChanged();
    }
}

QObject* MultiItemHitlCardModel::panelObject() const { return m_panel.data(); }

// An object that is no artifact panel counts as null and so clears the current one.
void MultiItemHitlCardModel::setPanel(QObject* object)
{
    auto* panel = qobject_cast<AbstractArtifactPanel*>(object);
    if (m_panel == panel) return;
    m_panel = panel;
    Q_EMIT panelChanged();
}

void MultiItemHitlCardModel::openReview() { detach(openReviewTask(), QStringLiteral("[MultiItemHitlCard] open review")); }

QCoro::Task<void> MultiItemHitlCardModel::openReviewTask()
{
    const std::optional<QString> url = csvUrl();
    QPointer<AbstractArtifactPanel> panel = m_panel;
    if (!url || !panel) co_return;
    // The card and the panel can each go away while the file is opening, so both are held weakly
    // and tested separately afterwards.
    QPointer<MultiItemHitlCardModel> self(this);
    const quint64 generation = panel->generation();
    std::optional<QString> failure;
    try {
        const QString target = *url;
        co_await panel->openFromUrl(target, {.format = DocumentFormat::csv, .title = QStringLiteral("Broadcast review")});
    } catch (const std::exception& e) {
        if (const std::optional<RequestFailure> request = requestFailureOf(e)) {
            qCDebug(lcChat).noquote() << "[MultiItemHitlCard] _openCsvInPanel failed: HttpFailure: " + request->forLog;
            // A request failure may carry an empty message; its what text then keeps the toast
            // from having no explanation.
            failure = request->message.isEmpty() ? request->what : request->message;
        } else {
            qCDebug(lcChat).noquote() << QStringLiteral("[MultiItemHitlCard] _openCsvInPanel failed: ")
                    + QString::fromLatin1(typeid(e).name()) + QStringLiteral(": ") + QString::fromUtf8(e.what());
            failure = QString::fromUtf8(e.what());
        }
    }
    // No failure text means the file was opened, and nothing is left to do.
    if (!failure) co_return;
    // The panel is dealt with even when the card is gone. The toast needs the card, and self is
    // tested first because m_toasts is a member of it.
    if (panel) panel->closeIfStillOnGeneration(generation);
    if (self && m_toasts) m_toasts->show(QStringLiteral("Could not open the review file"), *failure, ToastVariant::error);
}

// --- MultiItemHitlCards ---

MultiItemHitlCards::MultiItemHitlCards(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
{
}

// Passes on to the static form with the stored services, and gives null when there are none.
MultiItemHitlCardModel* MultiItemHitlCards::cardFor(QObject* chat, const QString& messageId, const QString& interruptId,
                                                    const QString& metadataJson, const QString& content) const
{
    return m_services ? cardFor(*m_services, chat, messageId, interruptId, metadataJson, content) : nullptr;
}

// Gives null when the object is no chat or when both ids are empty. The returned card belongs to
// the chat's cache, so the caller must not delete it.
MultiItemHitlCardModel* MultiItemHitlCards::cardFor(AppServices& services, QObject* chatObject, const QString& messageId,
                                                    const QString& interruptId, const QString& metadataJson,
                                                    const QString& content)
{
    auto* chat = qobject_cast<ChatService*>(chatObject);
    if (!chat) return nullptr;
    const QString id = interruptId.isEmpty() ? messageId : interruptId;
    if (id.isEmpty()) return nullptr;
    // The id serves as the cache key and as the id the card submits under, so a message without an
    // interrupt id answers under its message id.
    MultiItemHitlCardModel* card = MultiItemHitlCardCache::of(chat)->card(id, id);
    card->setToasts(&services.toasts());
    // Runs for a card already in the cache too, which brings its items and header up to date with
    // the message.
    card->setFromMessage(metadataJson, content);
    return card;
}

