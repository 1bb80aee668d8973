/*
 * Turns a message into the map of values a row delegate draws from, and keeps that map current for
 * one row. A message is reduced to a bubble input, decideBubbleRow picks the kind from it, and
 * describeChatRow adds the keys that kind needs. ChatRowDescription runs this path again when an
 * input is set, when the transcript changes at or around its row, or when the busy flags move, and
 * announces the map only if it differs. The card's component follows from the described kind, so
 * it is settled after the map.
 */
#include "features/chat/rows/chat_row_info.h"

#include "features/chat/rows/chat_card_rows.h"
#include "models/api_enums.h"
#include "features/chat/service/chat_service.h"
#include "features/chat/service/chat_transcript_model.h"
#include "utils/json.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonDocument>

#include <QMetaProperty>

#include <algorithm>

namespace {
// All a row's description reads of its message's text: none, only blanks, or some to show.
enum class TextShape { none, blank, visible };
TextShape textShapeOf(const QString& text)
{
    if (text.isEmpty()) return TextShape::none;
    // The first character that is not a blank ends the scan: a long reply is not copied, as
    // trimming it would.
    const bool visible = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return !c.isSpace(); });
    return visible ? TextShape::visible : TextShape::blank;
}
} // namespace

QVariantMap messageMetadataMap(const Message& m)
{
    if (!m.metadata || !m.metadata->is_object()) return {};
    // Dumped to text and parsed again by Qt, so nested objects and arrays become variant maps and
    // lists that QML can read. Metadata that is an array or a scalar gives an empty map, as
    // missing metadata does.
    return QJsonDocument::fromJson(QByteArray::fromStdString(json::dump(*m.metadata))).toVariant().toMap();
}

BubbleMessageInput bubbleInputOf(const Message& m)
{
    BubbleMessageInput in;
    in.id = m.id;
    in.role = m.role();
    in.content = m.content;
    // Absent optionals become empty strings here and below, so the row decision cannot tell a
    // missing value from an empty one.
    in.messageType = m.messageType.value_or(QString());
    in.interruptId = m.interruptId.value_or(QString());
    in.pending = m.status == Status::PENDING;
    in.isProgress = m.isProgress();
    in.multiItem = m.isMultiItemInterrupt();
    // Reasoning counts from two places: a round with text or at least one step, or the message's
    // own reasoning. An empty string counts in neither.
    for (const ThinkingRound& r : m.thinkingRounds()) {
        if ((r.reasoning && !r.reasoning->isEmpty()) || !r.steps.isEmpty()) in.hasReasoning = true;
    }
    if (m.reasoning && !m.reasoning->isEmpty()) in.hasReasoning = true;
    in.hasToolSources = !m.toolProgressSources().isEmpty();
    in.hasDurationLabel = m.thinkingDurationLabel().has_value();
    in.hasArtifacts = !m.artifacts().isEmpty();
    in.metadata = messageMetadataMap(m);
    in.createdAt = m.createdAt;
    in.sentBy = m.sentBy.value_or(QString());
    in.senderName = m.senderName.value_or(QString());
    return in;
}

// describeChatRow casts the decision's kind straight to a row kind, so the two enums must agree
// number by number. Moving a value in one alone stops the build here.
static_assert(int(BubbleRowDecision::resolvedBar) == ChatRowKind::ResolvedBar
              && int(BubbleRowDecision::multiItemCard) == ChatRowKind::MultiItemCard
              && int(BubbleRowDecision::interruptCard) == ChatRowKind::InterruptCard
              && int(BubbleRowDecision::questionCard) == ChatRowKind::QuestionCard
              && int(BubbleRowDecision::strategyDraftCard) == ChatRowKind::StrategyDraftCard
              && int(BubbleRowDecision::hitlCard) == ChatRowKind::HitlCard
              && int(BubbleRowDecision::nothing) == ChatRowKind::Nothing && int(BubbleRowDecision::user) == ChatRowKind::User
              && int(BubbleRowDecision::assistant) == ChatRowKind::Assistant);

QVariantMap describeChatRow(const Message& m, int index, int total, const QString& statusMessage,
                            const BubbleHostState& host)
{
    const BubbleMessageInput in = bubbleInputOf(m);
    const BubbleRowDecision d = decideBubbleRow(in, index, total);
    const bool spaced = d.kind == BubbleRowDecision::user || d.kind == BubbleRowDecision::assistant;
    // Only user and assistant rows collapse for having nothing to show; a card keeps its kind
    // whatever its text. An empty assistant row (8) goes out as Nothing (6) with all four spacings
    // at 0, so it leaves no gap.
    const bool empty = spaced && bubbleContentIsEmpty(in, statusMessage);
    const int kind = empty ? ChatRowKind::Nothing : int(d.kind);
    QVariantMap out{{"kind", kind},
                    {"withReasoning", d.withReasoning},
                    {"interruptId", d.interruptId},
                    {"spacingLeft", spaced && !empty ? d.spacing.left() : 0.0},
                    {"spacingTop", spaced && !empty ? d.spacing.top() : 0.0},
                    {"spacingRight", spaced && !empty ? d.spacing.right() : 0.0},
                    {"spacingBottom", spaced && !empty ? d.spacing.bottom() : 0.0},
                    {"pending", in.pending},
                    {"hasContent", !in.content.isEmpty()}};
    // Chosen by the decision, not by the kind sent out, so a collapsed bubble still carries the
    // keys of its side.
    if (d.kind == BubbleRowDecision::user) {
        out.insert("canEdit", bubbleCanEdit(in, host));
        out.insert("timeLabel", bubbleUserTimeLabel(in, host));
    } else if (d.kind == BubbleRowDecision::assistant) {
        out.insert("showsReasoning", bubbleShowsReasoning(in, statusMessage));
        out.insert("hasCardData", bubbleHasCardData(in.metadata));
        out.insert("stopped", !in.pending && in.metadata.value(QStringLiteral("stoppedByUser")).toBool());
        // A finished reply of only spaces or newlines gets no copy action, in line with copyText,
        // which ignores blank text.
        out.insert("showsCopy", !in.pending && textShapeOf(in.content) == TextShape::visible);
        out.insert("showsFooter", !in.pending);
        out.insert("timeText", bubbleTimeText(in.createdAt));
    }
    return out;
}

namespace {
QVariantMap describeRowOf(QObject* chat, int row, int index, int total, const QString& statusMessage, const QString& currentUserId)
{
    auto* service = qobject_cast<ChatService*>(chat);
    // The range is checked before at() is called. A null or foreign chat, or a row outside 0 to
    // count - 1, gives a map that holds the kind and no other key.
    if (!service || row < 0 || row >= service->transcriptModel()->count()) return {{"kind", int(ChatRowKind::Nothing)}};
    BubbleHostState host;
    host.currentUserId = currentUserId;
    host.streaming = service->isStreaming();
    host.sending = service->isSending();
    return describeChatRow(service->transcriptModel()->at(row), index, total, statusMessage, host);
}
} // namespace

QVariantMap ChatRows::describe(QObject* chat, int row, int index, int total, const QString& statusMessage,
                               const QString& currentUserId, const QVariantList& watched) const
{
    Q_UNUSED(watched)
    return describeRowOf(chat, row, index, total, statusMessage, currentUserId);
}

void ChatRows::copyText(const QString& text) const
{
    // Blank text leaves the clipboard as it was; other text is copied without its outer blanks.
    if (!text.trimmed().isEmpty()) QGuiApplication::clipboard()->setText(text.trimmed());
}

ChatRowDescription::ChatRowDescription(const ChatCardRowRegistry* cards, QObject* parent)
    : QObject(parent)
    , m_cards(cards)
{
    // No chat is set yet, so this fills the map with the Nothing kind; info is never an empty map
    // for a reader.
    describe();
}

void ChatRowDescription::setChat(QObject* chat)
{
    if (chat == m_chat) return;
    // Cut by their handles: left in place, the previous chat's transcript would go on describing a
    // row that no longer belongs to it.
    for (const auto& c : std::as_const(m_connections)) disconnect(c);
    m_connections.clear();
    m_chat = chat;
    if (auto* service = qobject_cast<ChatService*>(chat)) {
        // The busy flags, and every change of the row's message or of the rows around it. The
        // controller announces every change (each streamed token): the row is described again
        // only when its busy flags moved, its message's changes come through the transcript.
        m_connections << connect(service, &ChatService::changed, this, [this, service] {
            // Compared with the flags describe() last recorded, so a token that moves neither ends
            // here.
            if (service->isStreaming() != m_describedStreaming || service->isSending() != m_describedSending) describe();
        });
        ChatTranscriptModel* model = service->transcriptModel();
        m_connections << connect(model, &QAbstractItemModel::dataChanged, this,
                                 [this](const QModelIndex& from, const QModelIndex& to, const QList<int>& roles) {
                                     // Both ends are inclusive: a change of rows 3 to 5 concerns
                                     // this description when m_row is 3, 4 or 5.
                                     if (m_row < from.row() || m_row > to.row()) return;
                                     // A streamed reply's growth changes only its text: the row
                                     // is described again when the text's shape moved.
                                     const bool textOnly = !roles.isEmpty() && std::all_of(roles.cbegin(), roles.cend(), [](int role) {
                                         return role == ChatTranscriptModel::ContentRole || role == Qt::DisplayRole;
                                     });
                                     const Message* m = message();
                                     // An empty role list means in Qt that anything may have
                                     // changed, so it does not count as text only. For text alone
                                     // the shape decides: "" growing to "Hi" goes from none to
                                     // visible and describes again, while "Hi" growing to "Hi
                                     // there" stays visible and does not.
                                     if (!textOnly || !m || int(textShapeOf(m->content)) != m_describedText) describe();
                                     // Sent even when describe() was skipped: the description can
                                     // stay the same while the text grows.
                                     if (roles.isEmpty() || roles.contains(ChatTranscriptModel::ContentRole)) Q_EMIT contentChanged();
                                 });
        // Rows added or removed above put another message under the same m_row, so the row is
        // looked at again although its number did not change.
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
            m_connections << connect(model, signal, this, &ChatRowDescription::rowsMoved);
        }
        m_connections << connect(model, &QAbstractItemModel::modelReset, this, [this] {
            // A reset can bring back the same id with other text, so the announced id is dropped
            // and rowsMoved is bound to emit contentChanged.
            m_announced = false;
            rowsMoved();
        });
    }
    Q_EMIT inputChanged();
    // Old and new chat may both have no message here, or one with the same id; clearing the flag
    // announces the content regardless.
    m_announced = false;
    rowsMoved();
}

// Looked up on each call and not stored, since the transcript can change under the pointer. Null
// without a chat or while m_row is out of range, as its starting value of -1 is.
const Message* ChatRowDescription::message() const
{
    auto* service = qobject_cast<ChatService*>(m_chat.data());
    const ChatTranscriptModel* model = service ? service->transcriptModel() : nullptr;
    return model && m_row >= 0 && m_row < model->count() ? &model->at(m_row) : nullptr;
}

QString ChatRowDescription::content() const
{
    const Message* m = message();
    return m ? m->content : QString();
}

void ChatRowDescription::rowsMoved()
{
    describe();
    // Rows added or taken away elsewhere leave this row's text as it was.
    const Message* m = message();
    const QString id = m ? m->id : QString();
    // A message appended below leaves the same id here and returns; one removed above brings
    // another id and announces. No message counts as an empty id, so a row that falls out of range
    // announces once, not on each later move.
    if (m_announced && id == m_announcedId) return;
    m_announced = true;
    m_announcedId = id;
    Q_EMIT contentChanged();
}

// Goes through rowsMoved, not describe() alone, because another row number means another message
// and so other text.
void ChatRowDescription::setRow(int row)
{
    if (row == m_row) return;
    m_row = row;
    Q_EMIT inputChanged();
    m_announced = false;
    rowsMoved();
}

// This setter and the three after it feed the description but not the text, so they describe again
// without announcing content.
void ChatRowDescription::setIndex(int index)
{
    if (index == m_index) return;
    m_index = index;
    Q_EMIT inputChanged();
    describe();
}

void ChatRowDescription::setTotal(int total)
{
    if (total == m_total) return;
    m_total = total;
    Q_EMIT inputChanged();
    describe();
}

void ChatRowDescription::setStatusMessage(const QString& text)
{
    if (text == m_statusMessage) return;
    m_statusMessage = text;
    Q_EMIT inputChanged();
    describe();
}

void ChatRowDescription::setCurrentUserId(const QString& id)
{
    if (id == m_currentUserId) return;
    m_currentUserId = id;
    Q_EMIT inputChanged();
    describe();
}

namespace {
// follow() connects to these names and readRow() reads the same six, so a new input has to be
// added in both places.
constexpr const char* kRowInputs[] = {"row", "index", "total", "statusMessage", "currentUserId", "chat"};
} // namespace

void ChatRowDescription::follow(QObject* row)
{
    m_followed = row;
    if (!row) return;
    const QMetaObject* meta = row->metaObject();
    // Connected by index, as the item's type and notify signals are known only at run time. The
    // string must match the slot's signature exactly, or the lookup gives -1.
    const int slot = metaObject()->indexOfSlot("readRow()");
    for (const char* name : kRowInputs) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(name));
        // A name the item lacks yields an invalid property, which has no notify signal, so it is
        // passed over.
        if (property.hasNotifySignal()) QMetaObject::connect(row, property.notifySignalIndex(), this, slot);
    }
    // The signals tell only of later changes, so the present values are read once here.
    readRow();
}

// Any one signal reads all six inputs again; the setters return at once on an equal value, so only
// what moved costs a description.
void ChatRowDescription::readRow()
{
    QObject* row = m_followed.data();
    if (!row) return;
    // The chat last: without it the row describes as nothing at no cost, so the values that
    // come together at the start describe it once.
    setRow(row->property("row").toInt());
    setIndex(row->property("index").toInt());
    setTotal(row->property("total").toInt());
    setStatusMessage(row->property("statusMessage").toString());
    setCurrentUserId(row->property("currentUserId").toString());
    setChat(row->property("chat").value<QObject*>());
}

void ChatRowDescription::describe()
{
    const auto* service = qobject_cast<const ChatService*>(m_chat.data());
    // Flags and text shape are recorded even when the map comes out equal, since the handlers in
    // setChat compare with what was last looked at.
    m_describedStreaming = service && service->isStreaming();
    m_describedSending = service && service->isSending();
    const Message* m = message();
    m_describedText = m ? int(textShapeOf(m->content)) : -1;
    QVariantMap info = describeRowOf(m_chat.data(), m_row, m_index, m_total, m_statusMessage, m_currentUserId);
    // An equal map also skips the component lookup, so a kind's card must be in the registry
    // before a row of that kind is described.
    if (info == m_info) return;
    m_info = std::move(info);
    Q_EMIT infoChanged();
    // Looked up after m_info is replaced, because kind() reads it from there.
    QUrl source = m_cards ? m_cards->component(kind()) : QUrl();
    if (source == m_cardSource) return;
    m_cardSource = std::move(source);
    Q_EMIT cardSourceChanged();
}

int ChatRowDescription::kind() const { return m_info.value(QStringLiteral("kind"), int(ChatRowKind::Nothing)).toInt(); }

QObject* ChatRowDescription::makeCardState(QObject* owner) const { return m_cards ? m_cards->makeState(kind(), owner) : nullptr; }

void ChatRowDescription::releaseCardState(QObject* state) const { ChatCardRowRegistry::release(state); }
