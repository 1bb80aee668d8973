/*
 * Turns the server's queue of pending actions into list rows for a card and carries the user's
 * taps back to the server. setQueue parses the JSON, then rebuild filters the items and stores one
 * finished QVariantMap per row, so a view reads prepared values and not the items. Local state
 * such as phases, busy ids, composed replies and errors is kept by item id beside the queue and
 * merged in by rebuild, which therefore has to run before a change shows. Taps start coroutines
 * that mark the item, await a request and record the outcome. A generation number taken before the
 * wait lets a task notice that the state was reset meanwhile and stop.
 */
#include "features/home/tiles/action_queue_card_model.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "repositories/pending_action_repository.h"
#include "services/contact_service.h"
#include "services/decision_draft_action_api.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/contact_validation.h"
#include "utils/display_labels.h"
#include "utils/json_read.h"
#include "utils/path_segment.h"
#include "widgets/recipient_ask/recipient_ask_model.h"

#include <QPointer>

#include <chrono>

namespace ex = json::exact;

namespace {

const QString kCouldNotSend = QStringLiteral("Could not send. Please try again.");
const QString kSomethingWrong = QStringLiteral("Something went wrong. Try again.");
const QString kPleaseTryAgain = QStringLiteral("Please try again.");
const QString kCouldNotBringBack = QStringLiteral("Could not bring this back. Please try again.");

// Missing, empty and whitespace-only text all count as blank, so callers need a single test before
// using an optional string.
bool blank(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// A mode of the wrong JSON type reads as no mode at all. One malformed payload then leaves its
// item without special treatment instead of letting the exception escape from the middle of
// rebuild.
std::optional<QString> messageModeOf(const ActionItem& item)
{
    try {
        return item.messageMode();
    } catch (const json::TypeError&) {
        return std::nullopt;
    }
}

// An empty optional never equals a string, so an item without a readable mode is not
// template-required.
bool isTemplateRequired(const ActionItem& item) { return messageModeOf(item) == QStringLiteral("template-required"); }

bool isCallNote(const ActionItem& item)
{
    const std::optional<ActionOption> chosen = item.chosenOption();
    return chosen && chosen->artifactKind == QLatin1String("call_note");
}

// Decides whether a send tap asks for confirmation first and whether the button reads "Call". A
// call note without dispatch is still sent, but as "Mark done" and with no question.
bool canPlaceCall(const ActionItem& item) { return isCallNote(item) && item.callDispatchAvailable; }

// The server's trimmed "message" of a failed request; none without one.
std::optional<QString> serverMessageOf(const Json& body)
{
    // A body that is not a JSON object gives no message, so the lookup by key runs on objects
    // only.
    const std::optional<QString> message = body.is_object() ? ex::textIf(body, "message") : std::nullopt;
    if (blank(message)) return std::nullopt;
    return message->trimmed();
}

// The server's own reason wins over the texts chosen by error code. For example, "invalid_phase"
// with a reason of two spaces trims to nothing and gets the "already being handled" text, while
// any real reason is shown as it came.
QString composeErrorMessage(const DecisionComposeError& error)
{
    const QString reason = error.reason.trimmed();
    if (!reason.isEmpty()) return reason;
    if (error.error == QLatin1String("channel_not_offered") || error.error == QLatin1String("channel_not_supported"))
        return QStringLiteral("That option isn't available anymore. Pick another.");
    if (error.error == QLatin1String("invalid_phase")) return QStringLiteral("This is already being handled. Refresh to see the latest.");
    return kSomethingWrong;
}

// Codes in the list are final: rowOf disables the channel that failed with one of them. A code not
// listed, an empty one included, counts as retryable and leaves the channel open for another tap.
bool composeRetryable(const QString& code)
{
    static const QStringList finalCodes{QStringLiteral("channel_not_offered"), QStringLiteral("channel_not_supported"), QStringLiteral("whatsapp_unavailable"),
                                        QStringLiteral("no_recipient_email"), QStringLiteral("invalid_phase")};
    return !finalCodes.contains(code);
}

QString connectLabel(const QString& channel)
{
    if (channel == QLatin1String("email")) return QStringLiteral("Connect an email account");
    if (channel == QLatin1String("whatsapp")) return QStringLiteral("Connect WhatsApp");
    if (channel == QLatin1String("voice")) return QStringLiteral("Connect a phone line");
    return QStringLiteral("Connect an account");
}

// An unknown channel gets the generic glyph, so a channel added on the server still shows as a
// usable option.
ActionQueueCardModel::ChannelGlyph glyphOf(const QString& channel)
{
    if (channel == QLatin1String("whatsapp")) return ActionQueueCardModel::WhatsAppGlyph;
    if (channel == QLatin1String("email")) return ActionQueueCardModel::MailGlyph;
    if (channel == QLatin1String("voice")) return ActionQueueCardModel::PhoneGlyph;
    return ActionQueueCardModel::GenericGlyph;
}

QVariantMap badge(const QString& text, ActionQueueCardModel::BadgeTone tone)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("tone"), int(tone)}};
}

// Reads a JSON list leniently: entries that are not objects, or that the reader rejects, are
// skipped and the rest survive. No list gives nullopt, which differs from an empty result. The
// limit counts accepted entries, not scanned ones: with max 3, a list of one bad and four good
// entries yields the first three good ones. A negative max means no limit.
template<typename T>
std::optional<QList<T>> readMapEntries(const Json* list, T (*reader)(const Json&), int max = -1)
{
    if (!list || !list->is_array()) return std::nullopt;
    QList<T> out;
    for (const Json& entry : *list) {
        if (max >= 0 && out.size() >= max) break;
        if (!entry.is_object()) continue;
        try {
            out.append(reader(entry));
        } catch (const json::TypeError&) {
            continue;
        }
    }
    return out;
}

} // namespace

ActionQueueCardModel::ActionQueueCardModel(AppServices& services, QObject* parent)
    : QAbstractListModel(parent)
    , m_services(services)
{
}

ActionQueueCardModel::~ActionQueueCardModel() = default;

// A flat list has no children, so a valid parent must report zero rows.
int ActionQueueCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant ActionQueueCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size()) return {};
    if (role == IdRole) return m_rowIds.at(index.row());
    if (role == RowRole) return m_rows.at(index.row());
    return {};
}

QHash<int, QByteArray> ActionQueueCardModel::roleNames() const { return {{IdRole, "itemId"}, {RowRole, "row"}}; }

// --- the queue ---

void ActionQueueCardModel::setWidgetId(const QString& id)
{
    if (id == m_widgetId) return;
    m_widgetId = id;
    // The first id set on a fresh model finds an empty key and resets nothing. After that, a new
    // id changes the key, and state gathered under the old widget is dropped before the rows are
    // rebuilt.
    if (!m_key.isEmpty() && queueKey() != m_key) resetState();
    m_key = queueKey();
    Q_EMIT queueChanged();
    rebuild();
}

// Replaces the whole queue, so pointers obtained from serverItem before this call are no longer
// valid after it. Source forms are refreshed before rebuild because effectiveItem compares against
// them there. State is reset when the queue key changes, and otherwise local progress on the items
// carries over.
void ActionQueueCardModel::setQueue(const Json& queue)
{
    try {
        m_queue = queue.is_object() ? ActionQueue::fromJson(queue, m_services.clock().now()) : ActionQueue{};
    } catch (const json::TypeError&) {
        // A queue that cannot be read becomes an empty one, so rows of the previous queue do not
        // linger.
        m_queue = ActionQueue{};
    }
    // The source forms come from the maps as the server sent them: an item read afresh would get
    // a reading time for a missing timestamp, and so a new form at every update.
    m_sourceForms.clear();
    if (const Json* items = queue.is_object() ? ex::listIf(queue, "items") : nullptr) {
        for (const Json& entry : *items) {
            if (!entry.is_object()) continue;
            const std::optional<QString> id = ex::textIf(entry, "id");
            // The raw text of each entry is its fingerprint. Entries without a text id get none,
            // since nothing could look them up.
            if (id) m_sourceForms.insert(*id, json::dumpQ(entry));
        }
    }
    const QString key = queueKey();
    if (key != m_key) {
        if (!m_key.isEmpty()) resetState();
        m_key = key;
        // Recording the suppressed id here makes the comparison below come out equal, so a key
        // change does not reset the reopen state a second time.
        m_lastSuppressedId = m_queue.suppressed ? std::optional<QString>(m_queue.suppressed->pendingActionId) : std::nullopt;
    }
    const std::optional<QString> suppressedId = m_queue.suppressed ? std::optional<QString>(m_queue.suppressed->pendingActionId) : std::nullopt;
    // The reopen state belongs to one suppressed item. When another takes its place, or it goes
    // away, the flags and error are cleared, and raising the generation makes a reopen request
    // still under way drop its answer.
    if (suppressedId != m_lastSuppressedId) {
        m_lastSuppressedId = suppressedId;
        m_reopening = false;
        m_reopened = false;
        m_reopenError.reset();
        ++m_reopenGeneration;
    }
    Q_EMIT queueChanged();
    rebuild();
}

// The key holds the widget id and the number of items, not their ids. Widget "w1" going from 3 to
// 2 items changes "action-queue-w1-3" to "action-queue-w1-2" and resets the state, while an update
// that keeps the count does not.
QString ActionQueueCardModel::queueKey() const
{
    return QStringLiteral("action-queue-") + m_widgetId + QLatin1Char('-') + QString::number(m_queue.items.size());
}

void ActionQueueCardModel::resetState()
{
    // Raising both generations first cuts off requests and hide timers that are under way: when
    // they resume they see a different number and leave the fresh state alone. That is also why
    // the busy ids and phases can be cleared here without waiting for those tasks.
    ++m_generation;
    ++m_reopenGeneration;
    m_handledHashes.clear();
    m_phases.clear();
    m_expandedIds.clear();
    m_composedItems.clear();
    m_composedSourceForms.clear();
    m_busyIds.clear();
    m_composeIssues.clear();
    m_editingIds.clear();
    m_editors.clear();
    m_sendErrors.clear();
    m_recipientNotes.clear();
    m_reopening = false;
    m_reopened = false;
    m_reopenError.reset();
    // An open question may refer to items of the old state, so it is withdrawn without running its
    // action. The signal goes out only if something was open. The rows are not rebuilt here, which
    // is left to the caller.
    if (m_confirm.kind != NoConfirm) {
        m_confirm = Confirm{};
        Q_EMIT confirmChanged();
    }
}

// The pointer leads into m_queue.items and lasts only until the queue is replaced, so it must not
// be held across a co_await.
const ActionItem* ActionQueueCardModel::serverItem(const QString& id) const
{
    for (const ActionItem& item : m_queue.items)
        if (item.id == id) return &item;
    return nullptr;
}

QString ActionQueueCardModel::serverSourceForm(const QString& id) const { return m_sourceForms.value(id); }

// Gives the item as the card should treat it: the composed version if there is a current one, else
// the server's. It is not a plain getter, as it also discards a composed version that has gone
// stale. The result is a copy, so tasks can keep it while the queue changes beneath them.
std::optional<ActionItem> ActionQueueCardModel::effectiveItem(const QString& id)
{
    const ActionItem* server = serverItem(id);
    if (!server) return std::nullopt;
    const auto composed = m_composedItems.constFind(id);
    if (composed == m_composedItems.constEnd()) return *server;
    // A composed item stored without a form has nothing to compare with and stays in use for as
    // long as the server lists the id.
    const std::optional<QString> form = m_composedSourceForms.value(id);
    if (form && *form != serverSourceForm(id)) {
        // The server changed the item since the compose: its view wins.
        m_composedItems.remove(id);
        m_composedSourceForms.remove(id);
        return *server;
    }
    return *composed;
}

QList<ActionItem> ActionQueueCardModel::effectiveItems()
{
    QList<ActionItem> out;
    for (const ActionItem& item : std::as_const(m_queue.items)) {
        if (std::optional<ActionItem> effective = effectiveItem(item.id)) out.append(*effective);
    }
    return out;
}

// Leaves out items already handled and those whose reply window is closed. A handled item is
// hidden by content and not by id alone: if hash A was handled and the item now hashes to B, it is
// shown again.
QList<ActionItem> ActionQueueCardModel::visibleItems()
{
    QList<ActionItem> out;
    for (const ActionItem& item : effectiveItems()) {
        const auto handled = m_handledHashes.constFind(item.id);
        if (handled != m_handledHashes.constEnd() && *handled == contentHash(item)) continue;
        if (messageModeOf(item) == QStringLiteral("window-closed")) continue;
        out.append(item);
    }
    return out;
}

// Identifies the content of an item by its texts, status, phase, rung and channel. Recipient
// fields and timestamps take no part, so a change in those alone does not bring a handled item
// back. The fixed seed gives equal text an equal hash on every call, which the comparison in
// visibleItems relies on.
QString ActionQueueCardModel::contentHash(const ActionItem& item)
{
    const QString text = item.draft.value_or(QString()) + item.context.value_or(QString()) + item.contextStatus.wire() + item.phase.value_or(QString())
        + item.situation.value_or(QString()) + (item.rung ? QString::number(*item.rung) : QString()) + item.chosenChannel.value_or(QString())
        + item.draftSubject.value_or(QString());
    return QString::number(qHash(text, 0));
}

// Items with a phase are never part of a bulk action, whatever the scope. Outside the "all" scope
// an item also needs sufficient context and either no mode or "freeform", so a template-required
// item is left out.
QList<ActionItem> ActionQueueCardModel::pickForOperator(const BulkOperator& op, const QList<ActionItem>& visible)
{
    QList<ActionItem> out;
    for (const ActionItem& item : visible) {
        if (item.phase) continue;
        if (op.appliesTo != BulkOperatorScope::all) {
            const std::optional<QString> mode = messageModeOf(item);
            if (item.contextStatus != ActionItemContextStatus::sufficient) continue;
            if (mode && *mode != QLatin1String("freeform")) continue;
        }
        out.append(item);
    }
    return out;
}

// Builds a new item from the compose reply and leaves the given one untouched. Fields are read one
// by one by type, so a missing or mistyped field does not spoil the others.
ActionItem ActionQueueCardModel::applyComposePayload(const ActionItem& item, const Json& reply)
{
    ActionItemChanges c;
    // The payload is copied before the mode is written, because the item holds it through a shared
    // pointer and other copies of the item may refer to the same object.
    Json payload = item.payload ? *item.payload : Json::object();
    if (const std::optional<QString> mode = ex::textIf(reply, "messageMode")) json::put(payload, "messageMode", *mode);
    c.payload = std::make_shared<const Json>(std::move(payload));
    const Json* recipient = ex::objectIf(reply, "recipient");
    const std::optional<QString> chosen = ex::textIf(reply, "chosenChannel");
    c.chosenChannel = chosen;
    const auto fromRecipient = [recipient](std::string_view key) { return recipient ? ex::textIf(*recipient, key) : std::nullopt; };
    c.recipientPhone = fromRecipient("phone");
    c.recipientEmail = fromRecipient("email");
    c.recipientName = fromRecipient("name");
    c.recipientContactId = fromRecipient("contactId");
    // Dispatch is decided afresh from the reply: the channel must be "voice" and the recipient
    // must have a dialable phone. A voice reply without a recipient object therefore gives false,
    // and rowOf offers "Mark done" instead of "Call".
    c.callDispatchAvailable = chosen == QStringLiteral("voice") && recipient && isDialablePhone(fromRecipient("phone"));
    c.recipientSuggestions = readMapEntries<RecipientSuggestion>(recipient ? ex::listIf(*recipient, "suggestions") : nullptr, &RecipientSuggestion::fromJson, 3);
    const std::optional<QString> phase = ex::textIf(reply, "phase");
    // Other phase names are not taken over, since rowOf has a layout for just these two.
    if (phase == QStringLiteral("options") || phase == QStringLiteral("drafted")) c.phase = phase;
    if (const std::optional<qint64> rung = ex::integerIf(reply, "rung")) c.rung = int(*rung);
    c.situation = ex::textIf(reply, "situation");
    c.draftSubject = ex::textIf(reply, "draftSubject");
    c.draft = ex::textIf(reply, "draftBody");
    c.missingInfo = ex::textIf(reply, "missingInfo");
    c.options = readMapEntries<ActionOption>(ex::listIf(reply, "options"), &ActionOption::fromJson);
    if (const Json* hint = ex::objectIf(reply, "connectHint")) {
        try {
            // A malformed hint is dropped on its own, and the rest of the reply still applies.
            c.connectHint = ActionConnectHint::fromJson(*hint);
        } catch (const json::TypeError&) {
        }
    }
    return item.copyWith(c);
}

// Integer division rounds down: 5400 seconds is "1h ago" and 3599 is "59m ago". A timestamp in the
// future gives negative seconds and reads "now". The text is computed when rows are built, so it
// does not advance until the next rebuild.
QString ActionQueueCardModel::relativeTime(const QDateTime& at, const QDateTime& now)
{
    const qint64 seconds = at.secsTo(now);
    if (seconds < 60) return QStringLiteral("now");
    if (seconds < 3600) return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400) return QString::number(seconds / 3600) + QStringLiteral("h ago");
    return QString::number(seconds / 86400) + QStringLiteral("d ago");
}

// --- what the card shows ---

QVariantList ActionQueueCardModel::bulkOperators() const
{
    QVariantList out;
    bool legacyShown = false;
    // Bulk actions pick only items without a phase, and those are the ones shown as legacy rows.
    // Without such a row the buttons would have nothing to act on, so none are offered.
    for (const QVariantMap& row : m_rows)
        legacyShown = legacyShown || row.value(QStringLiteral("kind")).toInt() == LegacyRow;
    if (!legacyShown) return out;
    for (const BulkOperator& op : m_queue.bulkOperators) {
        out.append(QVariantMap{{QStringLiteral("label"), op.label}, {QStringLiteral("count"), op.count}, {QStringLiteral("enabled"), op.count != 0}});
    }
    return out;
}

ActionQueueCardModel::EmptyView ActionQueueCardModel::emptyView() const
{
    // This looks at the rows and not at the queue: a queue whose items are all handled or filtered
    // out counts as empty here.
    if (!m_rows.isEmpty()) return ItemsShown;
    return m_queue.suppressed ? SuppressedShown : ClosingTextShown;
}

// An unknown id gives an empty map, whose values read as false, zero or empty. That is how
// toggleExpand ignores a tap on a row that has just gone.
QVariantMap ActionQueueCardModel::row(const QString& id)
{
    const int at = int(m_rowIds.indexOf(id));
    return at < 0 ? QVariantMap{} : m_rows.at(at);
}

// Derives everything a row shows from the item and the local state of its id. It changes nothing,
// and for unchanged input only the age text can differ, so rebuild can compare old and new maps to
// find the rows to update.
QVariantMap ActionQueueCardModel::rowOf(const ActionItem& item) const
{
    const QString& id = item.id;
    const ItemPhase phase = phaseOf(id);
    const bool open = m_expandedIds.contains(id);
    const QDateTime now = m_services.clock().now();
    const bool templateRequired = isTemplateRequired(item);
    QVariantMap row{
        {QStringLiteral("id"), id},
        {QStringLiteral("phase"), int(phase)},
        {QStringLiteral("open"), open},
        {QStringLiteral("timeText"), relativeTime(item.sourceTimestamp, now)},
        {QStringLiteral("sendError"), m_sendErrors.value(id)},
        {QStringLiteral("templateRequired"), templateRequired},
        {QStringLiteral("draft"), item.draft.value_or(QString())},
    };
    // An item without a phase takes the legacy layout and returns early. Its map lacks the keys
    // set further down, such as "channels" and "canEdit"-style flags, and readers get default
    // values for them.
    if (!item.phase) {
        const bool idle = phase == Idle;
        QVariantList badges;
        if (item.isVip()) badges << badge(QStringLiteral("VIP"), AccentTone);
        if (templateRequired) badges << badge(QStringLiteral("Template"), SecondaryTone);
        if (!templateRequired && !item.draft.value_or(QString()).isEmpty() && item.contextStatus == ActionItemContextStatus::sufficient)
            badges << badge(QStringLiteral("Reply drafted"), AccentTone);
        QString notice;
        if (templateRequired) {
            notice = QStringLiteral("Last inbound was over 24 hours ago. A template is required to reach out.");
        } else if (item.contextStatus == ActionItemContextStatus::coldStart) {
            notice = QStringLiteral("New contact. Say hello in your own words.");
        } else if (item.contextStatus == ActionItemContextStatus::insufficient) {
            notice = QStringLiteral("We don't have enough history on this thread.");
        }
        row.insert(QStringLiteral("kind"), int(LegacyRow));
        row.insert(QStringLiteral("title"), display_labels::sourceLabel(item.source));
        row.insert(QStringLiteral("context"), item.context.value_or(QString()));
        row.insert(QStringLiteral("badges"), badges);
        row.insert(QStringLiteral("headEnd"), int(phase == Sending ? EndSpinner : phase == Sent ? EndCheck : EndChevron));
        row.insert(QStringLiteral("canToggle"), idle);
        // An opened row folds while it is sending or sent, but its id stays in m_expandedIds, so
        // it unfolds again if the send fails.
        row.insert(QStringLiteral("expansion"), int(open && idle ? LegacyExpansion : NoExpansion));
        row.insert(QStringLiteral("notice"), notice);
        row.insert(QStringLiteral("primaryLabel"), item.primaryAction.label);
        return row;
    }

    const bool busy = m_busyIds.contains(id);
    const bool spinning = busy || phase == Sending;
    const bool hasOptions = item.options && !item.options->isEmpty();
    const bool optionsPhase = item.phase == QStringLiteral("options");
    const bool optionsShown = optionsPhase && !item.connectHint && hasOptions;
    // A row unfolds for a draft, a connect hint or an options phase without options. When there
    // are options to choose from, they appear in the row's head instead, so there is nothing to
    // unfold.
    const bool expandable = item.phase == QStringLiteral("drafted") || item.connectHint || (optionsPhase && !hasOptions);
    const bool callNote = isCallNote(item);
    const bool placeCall = canPlaceCall(item);
    const auto issue = m_composeIssues.constFind(id);
    const bool hasIssue = issue != m_composeIssues.constEnd();

    HeadEnd end = EndChevron;
    // The order sets the priority: work in progress hides everything else, then the sent state,
    // then the channel choices. A row that is busy composing thus shows a spinner and no channel
    // buttons.
    if (spinning) {
        end = EndSpinner;
    } else if (phase == Sent) {
        end = callNote && item.callDispatchAvailable ? EndCallingNow : EndCheck;
    } else if (optionsShown) {
        end = EndChannels;
    }
    QVariantList channels;
    if (item.options) {
        for (const ActionOption& option : *item.options) {
            // An issue marks two channels at most. If "email" failed with "no_recipient_email" and
            // the fallback is "whatsapp", email is disabled and WhatsApp highlighted. After a
            // retryable failure email stays enabled.
            channels.append(QVariantMap{
                {QStringLiteral("channel"), option.channel},
                {QStringLiteral("label"), option.label},
                {QStringLiteral("glyph"), int(glyphOf(option.channel))},
                {QStringLiteral("disabled"), hasIssue && issue->channel == option.channel && !issue->retryable},
                {QStringLiteral("highlighted"), hasIssue && issue->fallbackChannel == option.channel},
            });
        }
    }
    Expansion expansion = NoExpansion;
    if (open && phase == Idle && expandable) {
        // A connect hint comes first, even when there is a draft, and the draft is the case left
        // over once the options phase is ruled out.
        expansion = item.connectHint ? ConnectExpansion : optionsPhase ? NoOptionsExpansion : DraftedExpansion;
    }
    const QString missing = item.effectiveMissingInfo().value_or(QString());
    // The email address is preferred, and the phone is used when the email is blank. The "To:"
    // line below needs a name and an address, and it stays empty while recipient details are
    // missing, when the row asks for them instead.
    const QString address = !blank(item.recipientEmail) ? item.recipientEmail.value_or(QString()) : item.recipientPhone.value_or(QString());
    QString toLine;
    if (missing.isEmpty() && !item.recipientName.value_or(QString()).isEmpty() && !address.isEmpty())
        toLine = QStringLiteral("To: ") + *item.recipientName + QStringLiteral(" · ") + address;
    const bool editable = !callNote && !templateRequired;
    const bool editing = m_editingIds.contains(id);
    const QString situation = item.situation.value_or(QString());

    row.insert(QStringLiteral("kind"), int(ReconciledRow));
    row.insert(QStringLiteral("title"), situation.trimmed().isEmpty() ? display_labels::sourceLabel(item.source) : situation);
    row.insert(QStringLiteral("busy"), busy);
    row.insert(QStringLiteral("headEnd"), int(end));
    row.insert(QStringLiteral("readyBadge"), end == EndChevron && item.phase == QStringLiteral("drafted")
                                                 ? (callNote ? QStringLiteral("Ready to call") : QStringLiteral("Ready to send"))
                                                 : QString());
    row.insert(QStringLiteral("canToggle"), !spinning && phase == Idle && expandable);
    // pickOption reads the "disabled" flags back from this list, so its order must match
    // item.options. It is filled only while the choices are on show.
    row.insert(QStringLiteral("channels"), end == EndChannels ? channels : QVariantList{});
    row.insert(QStringLiteral("issueText"), hasIssue && optionsShown && !spinning ? issue->message : QString());
    row.insert(QStringLiteral("expansion"), int(expansion));
    row.insert(QStringLiteral("connectLabel"), item.connectHint ? connectLabel(item.connectHint->channel) : QString());
    row.insert(QStringLiteral("toLine"), toLine);
    row.insert(QStringLiteral("subject"), item.draftSubject.value_or(QString()));
    row.insert(QStringLiteral("callNote"), callNote);
    row.insert(QStringLiteral("editing"), editing && editable);
    row.insert(QStringLiteral("showEditAction"), editable);
    row.insert(QStringLiteral("editLabel"), editing ? QStringLiteral("Cancel") : QStringLiteral("Edit"));
    row.insert(QStringLiteral("askKind"), missing);
    row.insert(QStringLiteral("recipientName"), item.recipientName.value_or(QString()));
    row.insert(QStringLiteral("suggestions"), RecipientAskModel::suggestionsToVariant(item.recipientSuggestions.value_or(QList<RecipientSuggestion>{})));
    row.insert(QStringLiteral("recipientNote"), m_recipientNotes.value(id));
    row.insert(QStringLiteral("sendLabel"), placeCall ? QStringLiteral("Call") : callNote ? QStringLiteral("Mark done") : QStringLiteral("Send"));
    row.insert(QStringLiteral("sendIsCall"), placeCall);
    return row;
}

// With unchanged ids, only rows whose map differs are reported, so a view keeps its scroll
// position and delegates. A change in the ids or their order resets the model. Both lists are
// replaced inside the reset, since data() uses the same index into each. The changed signal
// follows in either case, for values that are not rows.
void ActionQueueCardModel::rebuild()
{
    QStringList ids;
    QList<QVariantMap> rows;
    for (const ActionItem& item : visibleItems()) {
        ids << item.id;
        rows << rowOf(item);
    }
    if (ids == m_rowIds) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i) == m_rows.at(i)) continue;
            m_rows[i] = rows.at(i);
            Q_EMIT dataChanged(index(i), index(i), {RowRole});
        }
    } else {
        beginResetModel();
        m_rowIds = ids;
        m_rows = rows;
        endResetModel();
    }
    Q_EMIT changed();
}

// --- taps ---

void ActionQueueCardModel::toggleExpand(const QString& id)
{
    if (!row(id).value(QStringLiteral("canToggle")).toBool()) return;
    // remove returns false when the id was not in the set, so this one line both closes an open
    // row and opens a closed one.
    if (!m_expandedIds.remove(id)) m_expandedIds.insert(id);
    rebuild();
}

void ActionQueueCardModel::toggleEdit(const QString& id)
{
    // Leaving the editor discards the typed text, and entering it again starts from the item's
    // draft.
    if (m_editingIds.remove(id)) {
        m_editors.remove(id);
    } else {
        const std::optional<ActionItem> item = effectiveItem(id);
        if (!item) return;
        m_editingIds.insert(id);
        m_editors.insert(id, item->draft.value_or(QString()));
    }
    rebuild();
}

void ActionQueueCardModel::setEditorText(const QString& id, const QString& text)
{
    // Text is taken only while the item is being edited, so a late change from a closing editor
    // cannot bring the entry back. No rebuild follows, because the rows do not carry the editor
    // text.
    if (m_editingIds.contains(id)) m_editors.insert(id, text);
}

void ActionQueueCardModel::pickOption(const QString& id, int option)
{
    const std::optional<ActionItem> item = effectiveItem(id);
    if (!item || !item->options || option < 0 || option >= item->options->size()) return;
    // The option is copied, because the task outlives this call and the queue may be replaced
    // while it waits.
    const ActionOption picked = item->options->at(option);
    const QVariantList channels = row(id).value(QStringLiteral("channels")).toList();
    // The tap is checked against the row as shown. For a busy item that list is empty and this
    // check passes, but pickOptionTask then refuses the busy id.
    if (option < channels.size() && channels.at(option).toMap().value(QStringLiteral("disabled")).toBool()) return;
    detach(pickOptionTask(id, picked), QStringLiteral("[ActionQueueCard] compose"));
}

void ActionQueueCardModel::sendTap(const QString& id)
{
    const std::optional<ActionItem> item = effectiveItem(id);
    if (!item) return;
    if (!canPlaceCall(*item)) {
        detach(sendDraftedTask(id), QStringLiteral("[ActionQueueCard] send"));
        return;
    }
    const QString name = item->recipientName.value_or(QString()).trimmed();
    const QString phone = item->recipientPhone.value_or(QString()).trimmed();
    ask(CallConfirm, QStringLiteral("Call ") + (name.isEmpty() ? QStringLiteral("this contact") : name) + QStringLiteral("?"),
        QStringLiteral("We will call ") + (phone.isEmpty() ? QStringLiteral("them") : phone)
            + QStringLiteral(" now and handle this follow-up. You will get the outcome when the call ends."),
        QStringLiteral("Call now"), QStringLiteral("Not now"), [this, id] {
            // The question can stay open while the queue is updated, so the row must still be
            // there when the answer comes. No call is placed for an item that has left the card.
            if (!m_rowIds.contains(id)) return;
            detach(sendDraftedTask(id), QStringLiteral("[ActionQueueCard] call"));
        });
}

void ActionQueueCardModel::approveLegacy(const QString& id) { detach(approveLegacyTask(id), QStringLiteral("[ActionQueueCard] approve")); }

void ActionQueueCardModel::requestDrop(const QString& id)
{
    if (id.isEmpty()) return;
    ask(DropConfirm, QStringLiteral("Drop this follow-up?"), QStringLiteral("I won't bring this up again unless the amount or the invoices change."),
        QStringLiteral("Drop it"), QStringLiteral("Not now"), [this, id] { detach(dropRequestTask(id), QStringLiteral("[ActionQueueCard] drop")); });
}

void ActionQueueCardModel::supplyRecipient(const QString& id, const QString& phone, const QString& email, const QString& adoptedFrom)
{
    // An empty string means the value was not given and becomes nullopt, which keeps "not
    // supplied" apart from real text in the update.
    const auto given = [](const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); };
    detach(supplyRecipientTask(id, given(phone), given(email), given(adoptedFrom)), QStringLiteral("[ActionQueueCard] recipient"));
}

void ActionQueueCardModel::confirmBulk(int operatorIndex)
{
    if (operatorIndex < 0 || operatorIndex >= m_queue.bulkOperators.size()) return;
    const BulkOperator op = m_queue.bulkOperators.at(operatorIndex);
    if (op.count == 0) return;
    // The items are chosen now and captured, so the number in the question is the number that gets
    // sent. The server's count only guards against zero: with a count of 5 but 3 eligible visible
    // items, the text says "3 drafts".
    const QList<ActionItem> picked = pickForOperator(op, visibleItems());
    if (picked.isEmpty()) return;
    const QString n = QString::number(picked.size());
    ask(BulkConfirm, op.label, n + QLatin1Char(' ') + (picked.size() == 1 ? QStringLiteral("draft") : QStringLiteral("drafts")) + QStringLiteral(" ready to send."),
        QStringLiteral("Send ") + n, QStringLiteral("Cancel"), [this, picked] { detach(bulkApproveTask(picked), QStringLiteral("[ActionQueueCard] bulk")); });
}

void ActionQueueCardModel::bringBack() { detach(reopenTask(), QStringLiteral("[ActionQueueCard] reopen")); }

void ActionQueueCardModel::openDetail(const QString& id)
{
    if (!id.isEmpty()) Q_EMIT openRouteRequested(QStringLiteral("/pending-action/") + pathSegment(id));
}

void ActionQueueCardModel::openConnect(const QString& id)
{
    const std::optional<ActionItem> item = effectiveItem(id);
    if (item && item->connectHint && !item->connectHint->connectRoute.isEmpty()) Q_EMIT openRouteRequested(item->connectHint->connectRoute);
}

// There is one question at a time. A new one replaces an open one, whose action is then dropped
// without running.
void ActionQueueCardModel::ask(ConfirmKind kind, QString title, QString body, QString confirm, QString cancel, std::function<void()> onYes)
{
    m_confirm = Confirm{kind, std::move(title), std::move(body), std::move(confirm), std::move(cancel), std::move(onYes)};
    Q_EMIT confirmChanged();
}

void ActionQueueCardModel::answerConfirm(bool confirmed)
{
    if (m_confirm.kind == NoConfirm) return;
    // The action is moved out and the question cleared before anything else runs. Listeners of the
    // signal then see no open question, a second answer does nothing, and the action may itself
    // call ask without its question being wiped.
    const std::function<void()> onYes = std::move(m_confirm.onYes);
    m_confirm = Confirm{};
    Q_EMIT confirmChanged();
    if (confirmed && onYes) onYes();
}

void ActionQueueCardModel::toast(const QString& title, const QString& message, int variant)
{
    m_services.toasts().show(title, message, ToastVariant(variant));
}

void ActionQueueCardModel::after(int ms, std::function<void()> then)
{
    // The current generation is passed along, so a delayed action started before a reset does not
    // run after it.
    detach(runAfter(ms, m_generation, std::move(then)), QStringLiteral("[ActionQueueCard] hide"));
}

QCoro::Task<void> ActionQueueCardModel::runAfter(int ms, int generation, std::function<void()> then)
{
    QPointer<ActionQueueCardModel> self(this);
    co_await m_services.clock().delay(std::chrono::milliseconds(ms), self.data());
    // The pointer is tested first because reading m_generation needs a living model. The same
    // order is used after the waits in the tasks below.
    if (!self || generation != m_generation) co_return;
    then();
}

// Hides a finished item by recording the hash of what was handled. The everything flag also drops
// editor, issue and composed state, which the drafted flow uses and the legacy approval does not
// clear.
void ActionQueueCardModel::forgetFinished(const QString& id, const QString& hash, bool everything)
{
    m_handledHashes.insert(id, hash);
    m_phases.remove(id);
    m_expandedIds.remove(id);
    if (everything) {
        m_editingIds.remove(id);
        m_editors.remove(id);
        m_composeIssues.remove(id);
        m_composedItems.remove(id);
        m_composedSourceForms.remove(id);
    }
    rebuild();
}

// --- requests ---

QCoro::Task<void> ActionQueueCardModel::pickOptionTask(QString id, ActionOption option)
{
    // Asks the server to compose the item for one channel and keeps the reply as the item's
    // composed version. The id and option are taken by value, since a coroutine's reference
    // parameters could dangle once the caller has returned. The busy mark is set before the wait
    // and turns away a second tap on the same item.
    const std::optional<ActionItem> item = effectiveItem(id);
    if (!item || m_busyIds.contains(id)) co_return;
    QPointer<ActionQueueCardModel> self(this);
    const int generation = m_generation;
    const auto gone = [&] { return !self || generation != m_generation; };
    m_busyIds.insert(id);
    m_composeIssues.remove(id);
    rebuild();
    std::optional<ComposeIssue> issue;
    try {
        const Json reply = co_await DecisionDraftActionApi(m_services.pendingActions()).compose(id, option.channel);
        // Stopping here leaves the busy mark alone: either the model is gone or resetState has
        // already cleared it. The same test after the catch blocks covers a request that failed.
        if (gone()) co_return;
        m_composedItems.insert(id, applyComposePayload(*item, reply));
        // Ties the composed version to the raw entry the server has for this id at this moment. As
        // soon as setQueue brings a different entry, effectiveItem falls back to the server's
        // item.
        m_composedSourceForms.insert(id, m_sourceForms.contains(id) ? std::optional<QString>(serverSourceForm(id)) : std::nullopt);
    } catch (const DecisionComposeError& e) {
        issue = ComposeIssue{option.channel, composeErrorMessage(e), composeRetryable(e.error), e.fallbackChannel};
    } catch (const std::exception&) {
        issue = ComposeIssue{option.channel, kSomethingWrong, true, std::nullopt};
    }
    if (gone()) co_return;
    m_busyIds.remove(id);
    if (issue) m_composeIssues.insert(id, *issue);
    rebuild();
}

// Sends the draft, or places the call, through the chosen channel. It needs a chosen channel and
// an idle item, and setting the phase to Sending before the wait keeps a double tap from sending
// twice.
QCoro::Task<void> ActionQueueCardModel::sendDraftedTask(QString id)
{
    const std::optional<ActionItem> item = effectiveItem(id);
    if (!item || phaseOf(id) != Idle || blank(item->chosenChannel)) co_return;
    const std::optional<ActionOption> chosen = item->chosenOption();
    const bool callDispatch = chosen && chosen->artifactKind == QLatin1String("call_note") && item->callDispatchAvailable;
    std::optional<QString> edited;
    if (m_editingIds.contains(id) && m_editors.contains(id)) {
        const QString text = m_editors.value(id).trimmed();
        // An edit is passed on only if it says something new. Both sides are trimmed, so a draft
        // "Hello" edited to "Hello " or to nothing is approved without replacement text.
        if (!text.isEmpty() && text != item->draft.value_or(QString()).trimmed()) edited = text;
    }
    QPointer<ActionQueueCardModel> self(this);
    const int generation = m_generation;
    const auto gone = [&] { return !self || generation != m_generation; };
    m_phases.insert(id, Sending);
    m_sendErrors.remove(id);
    rebuild();
    std::optional<QString> error;
    try {
        co_await DecisionDraftActionApi(m_services.pendingActions()).approve(id, *item->chosenChannel, edited);
    } catch (const DecisionApproveError& e) {
        error = e.message;
    } catch (const std::exception&) {
        error = kCouldNotSend;
    }
    if (gone()) co_return;
    if (error) {
        // The phase is cleared before the error is stored, so the row leaves its spinner and shows
        // the message. The editor text is kept for another attempt.
        m_phases.remove(id);
        m_sendErrors.insert(id, *error);
        rebuild();
        co_return;
    }
    m_phases.insert(id, Sent);
    rebuild();
    // A dispatched call keeps its "Calling now" for as long as the card lives.
    if (callDispatch) co_return;
    // The hash is taken from the item as it was when sending began, not as it is when the timer
    // fires. The sent mark stays visible for the delay before the row is hidden.
    const QString hash = contentHash(*item);
    after(kHideAfterSendMs, [this, id, hash] { forgetFinished(id, hash, true); });
}

QCoro::Task<void> ActionQueueCardModel::approveLegacyTask(QString id)
{
    const std::optional<ActionItem> item = effectiveItem(id);
    if (id.isEmpty() || !item || phaseOf(id) != Idle) co_return;
    QPointer<ActionQueueCardModel> self(this);
    const int generation = m_generation;
    m_phases.insert(id, Sending);
    m_sendErrors.remove(id);
    rebuild();
    // This request reports failure through its reply and not by a typed exception, so the outcome
    // is tested with ok() in place of a catch.
    const PendingActionReply reply = co_await m_services.pendingActions().approve(id);
    if (!self || generation != m_generation) co_return;
    if (!reply.ok()) {
        m_phases.remove(id);
        QString error = kCouldNotSend;
        if (reply.httpFailure) {
            // Status 501 gets its own text, saying the draft is saved. Other HTTP failures show
            // the server's message if there is one, and failures without an HTTP answer keep the
            // general text.
            error = reply.status == 501 ? QStringLiteral("Not ready to send yet. Your draft is saved.") : reply.serverMessage().value_or(kCouldNotSend);
        }
        m_sendErrors.insert(id, error);
        rebuild();
        co_return;
    }
    m_phases.insert(id, Sent);
    rebuild();
    const QString hash = contentHash(*item);
    after(kHideAfterSendMs, [this, id, hash] { forgetFinished(id, hash, false); });
}

// Declines an item for the user. The row does not change while the request runs and disappears
// only once the server has agreed, so a failure needs no rollback and is told by a toast.
QCoro::Task<void> ActionQueueCardModel::dropRequestTask(QString id)
{
    const std::optional<ActionItem> item = effectiveItem(id);
    if (id.isEmpty() || !item) co_return;
    QPointer<ActionQueueCardModel> self(this);
    const int generation = m_generation;
    Json body = Json::object();
    json::put(body, "reason", QStringLiteral("Declined from the action card"));
    const PendingActionReply reply = co_await m_services.pendingActions().reject(id, std::move(body));
    if (!self || generation != m_generation) co_return;
    if (!reply.ok()) {
        toast(QStringLiteral("Couldn't drop this"), reply.httpFailure ? reply.serverMessage().value_or(kPleaseTryAgain) : kPleaseTryAgain,
              int(ToastVariant::error));
        co_return;
    }
    // The decline is tied to the content the user saw, so different content under the same id can
    // appear as a new row.
    m_handledHashes.insert(id, contentHash(*item));
    m_expandedIds.remove(id);
    m_composeIssues.remove(id);
    m_recipientNotes.remove(id);
    m_composedItems.remove(id);
    m_composedSourceForms.remove(id);
    rebuild();
}

QCoro::Task<void> ActionQueueCardModel::supplyRecipientTask(QString id, std::optional<QString> phone, std::optional<QString> email, std::optional<QString> adoptedFrom)
{
    const std::optional<ActionItem> item = effectiveItem(id);
    // The details are saved on a contact, so without a contact id there is nothing to update.
    if (!item || m_busyIds.contains(id) || blank(item->recipientContactId)) co_return;
    QPointer<ActionQueueCardModel> self(this);
    const int generation = m_generation;
    const auto gone = [&] { return !self || generation != m_generation; };
    m_busyIds.insert(id);
    m_recipientNotes.remove(id);
    rebuild();
    ContactService::ContactUpdate update;
    update.email = email;
    update.phone = phone;
    if (adoptedFrom) {
        Json metadata = Json::object();
        json::put(metadata, "adoptedFrom", *adoptedFrom);
        update.metadata = std::move(metadata);
    }
    std::optional<QString> error;
    try {
        ContactService contacts(m_services.http());
        co_await contacts.updateContact(*item->recipientContactId, std::move(update));
    } catch (const std::exception& e) {
        const std::optional<RequestFailure> failure = requestFailureOf(e);
        // The server's wording is used when the exception carries a failed response with a
        // message. Everything else falls back to the general text.
        error = failure ? serverMessageOf(failure->body).value_or(kSomethingWrong) : kSomethingWrong;
    }
    if (gone()) co_return;
    // The busy mark has to go before pickOptionTask is awaited below, because that task returns at
    // once for a busy id and the item would not be composed again with the new details.
    m_busyIds.remove(id);
    if (error) {
        m_recipientNotes.insert(id, *error);
        rebuild();
        co_return;
    }
    if (const std::optional<ActionOption> chosen = item->chosenOption()) {
        rebuild();
        co_await pickOptionTask(id, *chosen);
        co_return;
    }
    // With no chosen option there is no channel to compose for, so the note asks the user to pick
    // one.
    m_recipientNotes.insert(id, QStringLiteral("Saved. Pick a channel again to refresh this item."));
    rebuild();
}

// Approves several items in one request and then settles each id by itself, as the server may
// accept only some of them. The copied items are kept to the end because their content hashes are
// needed for hiding.
QCoro::Task<void> ActionQueueCardModel::bulkApproveTask(QList<ActionItem> picked)
{
    QStringList ids;
    for (const ActionItem& item : picked)
        if (!item.id.isEmpty()) ids << item.id;
    if (ids.isEmpty()) co_return;
    QPointer<ActionQueueCardModel> self(this);
    const int generation = m_generation;
    for (const QString& id : ids) {
        m_phases.insert(id, Sending);
        m_sendErrors.remove(id);
    }
    rebuild();
    const PendingActionReply reply = co_await m_services.pendingActions().bulk(ids, true);
    if (!self || generation != m_generation) co_return;
    if (!reply.ok()) {
        for (const QString& id : ids) {
            m_phases.remove(id);
            m_sendErrors.insert(id, kCouldNotSend);
        }
        rebuild();
        toast(QStringLiteral("Could not send those replies"), kPleaseTryAgain, int(ToastVariant::error));
        co_return;
    }
    // An id counts as sent only if the reply names it. A successful reply without a readable list
    // therefore marks every item as failed, and ids that were not asked for have no effect.
    QSet<QString> approved;
    if (reply.body.is_object()) {
        if (const Json* data = ex::objectIf(reply.body, "data")) {
            if (const Json* list = ex::listIf(*data, "approvedActionIds")) {
                for (const Json& entry : *list)
                    if (entry.is_string()) approved.insert(json::toQt(entry.get<std::string>()));
            }
        }
    }
    int sent = 0;
    for (const QString& id : ids) {
        if (approved.contains(id)) {
            ++sent;
            m_phases.insert(id, Sent);
        } else {
            m_phases.remove(id);
            m_sendErrors.insert(id, kCouldNotSend);
        }
    }
    const int failed = int(ids.size()) - sent;
    rebuild();
    QStringList parts;
    if (sent > 0) parts << QString::number(sent) + QLatin1Char(' ') + (sent == 1 ? QStringLiteral("reply") : QStringLiteral("replies")) + QStringLiteral(" sent");
    if (failed > 0) parts << QString::number(failed) + QStringLiteral(" could not be sent");
    // With 3 ids of which 2 were approved, the toast is a warning reading "2 replies sent, 1 could
    // not be sent". All approved gives success, and none approved gives an error.
    const ToastVariant variant = sent == 0 ? ToastVariant::error : failed == 0 ? ToastVariant::success : ToastVariant::warning;
    toast(parts.join(QStringLiteral(", ")), QString(), int(variant));
    if (sent == 0) co_return;
    QList<QPair<QString, QString>> hide;
    // Only approved items are hidden. The failed ones stay in the list with their error and can be
    // sent again.
    for (const ActionItem& item : picked)
        if (approved.contains(item.id)) hide.append({item.id, contentHash(item)});
    after(kHideAfterBulkMs, [this, hide] {
        for (const auto& [id, hash] : hide) {
            m_handledHashes.insert(id, hash);
            m_phases.remove(id);
            m_expandedIds.remove(id);
        }
        rebuild();
    });
}

// Asks the server to bring the suppressed item back. After a success m_reopened blocks further
// requests until the suppressed id changes or the state is reset, while a failure leaves the way
// open for another try.
QCoro::Task<void> ActionQueueCardModel::reopenTask()
{
    if (m_reopening || m_reopened || !m_queue.suppressed) co_return;
    const QString id = m_queue.suppressed->pendingActionId;
    QPointer<ActionQueueCardModel> self(this);
    // Reopening has its own generation, so a new suppressed item cancels this answer without
    // disturbing sends and composes under way for the listed items.
    const int generation = m_reopenGeneration;
    m_reopening = true;
    m_reopenError.reset();
    // The reopen state is not part of a row, so the signal is enough and no rebuild is needed.
    Q_EMIT changed();
    std::optional<QString> error;
    try {
        co_await DecisionDraftActionApi(m_services.pendingActions()).reopen(id);
    } catch (const DecisionApproveError& e) {
        error = e.message;
    } catch (const std::exception&) {
        error = kCouldNotBringBack;
    }
    if (!self || generation != m_reopenGeneration) co_return;
    m_reopening = false;
    m_reopened = !error;
    m_reopenError = error;
    Q_EMIT changed();
}
