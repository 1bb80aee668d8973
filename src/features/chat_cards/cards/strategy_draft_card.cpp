/*
 * Turns the message's metadata into one of two view maps, or a fallback reason, and sends the
 * user's answer to the chat service. New metadata is parsed at once, and the resulting form
 * decides which answers are accepted. Both ways of answering pass the same busy flag, which is
 * raised before the coroutine starts and dropped when the chat call returns. Cadence rows are kept
 * apart from the parsed state, so new metadata doesn't touch them.
 */
#include "features/chat_cards/cards/strategy_draft_card.h"

#include "features/chat/chat_payloads/strategy_draft_payloads.h"
#include "features/chat/service/chat_service.h"
#include "utils/async.h"
#include "utils/json.h"
#include "features/chat_cards/cards/source_cadence_row.h"
#include "features/chat_cards/cards/strategy_draft_rules.h"

#include <QJSEngine>

#include <algorithm>

// The toast queue is kept by reference and handed to rows made later, so it must outlive this
// card's use of it.
StrategyDraftCardState::StrategyDraftCardState(InputStreamRepository streams, ToastQueue& toasts, QObject* parent)
    : QObject(parent)
    , m_streams(streams)
    , m_toasts(toasts)
{
}

SourceCadenceRowState* StrategyDraftCardState::cadenceRow(const QString& streamId, int initialMinutes)
{
    // For a known stream the initial minutes are ignored: the row may already hold a newer pick.
    if (SourceCadenceRowState* row = m_cadenceRows.value(streamId)) return row;
    auto* row = new SourceCadenceRowState(m_streams, m_toasts, this);
    // The row is returned to QML from an invokable; without this the engine's garbage collector
    // could claim it while the hash still points to it. The parent passed to the constructor
    // deletes it with the card.
    QJSEngine::setObjectOwnership(row, QJSEngine::CppOwnership);
    row->setStreamId(streamId);
    row->setInitialMinutes(initialMinutes);
    m_cadenceRows.insert(streamId, row);
    return row;
}

StrategyDraftCardState::~StrategyDraftCardState() = default;

QObject* StrategyDraftCardState::chat() const { return m_chat.data(); }

void StrategyDraftCardState::setChat(QObject* chat)
{
    // An object of another type casts to null, which leaves the card without a chat, and answers
    // are then ignored.
    auto* service = qobject_cast<ChatService*>(chat);
    if (service == m_chat) return;
    m_chat = service;
    Q_EMIT chatChanged();
}

void StrategyDraftCardState::setMessageId(const QString& id)
{
    if (id == m_messageId) return;
    m_messageId = id;
    // Also refreshes answerId, which falls back to the message id. The payload doesn't depend on
    // the ids, so nothing is parsed again.
    Q_EMIT inputChanged();
}

void StrategyDraftCardState::setInterruptId(const QString& id)
{
    if (id == m_interruptId) return;
    m_interruptId = id;
    Q_EMIT inputChanged();
}

void StrategyDraftCardState::setMetadataJson(const QString& json)
{
    if (json == m_metadataJson) return;
    m_metadataJson = json;
    parse();
    Q_EMIT inputChanged();
}

// Starts from the fallback state, so each early return leaves a complete result and nothing of the
// previous payload. The reason tells how far it got: "no payload" when the metadata is not an
// object or holds no payload object, "invalid payload" when the draft itself can't be read.
void StrategyDraftCardState::parse()
{
    m_form = QStringLiteral("fallback");
    m_fallbackReason = QStringLiteral("no payload");
    m_ratification.clear();
    m_sheet.clear();
    const std::optional<Json> metadata = json::parse(m_metadataJson.toUtf8());
    if (!metadata || !metadata->is_object()) return;
    const auto payload = metadata->find("payload");
    if (payload == metadata->end() || !payload->is_object()) return;
    const auto kind = metadata->find("payloadKind");
    // A missing, non-string or different kind counts as first generation.
    const bool secondGeneration = kind != metadata->end() && kind->is_string() && kind->get<std::string>() == "strategy-draft-v2";
    m_fallbackReason = QStringLiteral("invalid payload");
    try {
        // A second-generation draft that does not parse is never read as a first-generation one.
        if (secondGeneration) {
            if (const auto draft = StrategyDraftPayloadV2::fromJson(*payload)) {
                // The view is stored before the form is named, so an exception while building it
                // leaves the form at fallback.
                m_sheet = strategy_draft::sheetView(*draft);
                m_form = QStringLiteral("sheet");
            }
        } else if (const auto draft = StrategyDraftPayloadV1::fromJson(*payload)) {
            m_ratification = strategy_draft::ratificationView(*draft);
            m_form = QStringLiteral("ratification");
        }
    } catch (const std::exception&) {
        m_form = QStringLiteral("fallback");
    }
    if (m_form != QLatin1String("fallback")) m_fallbackReason.clear();
}

QString StrategyDraftCardState::fallbackText() const
{
    if (m_fallbackReason.isEmpty()) return {};
    return QStringLiteral("(strategy draft could not be rendered — ") + m_fallbackReason + QStringLiteral(")");
}

QVariantList StrategyDraftCardState::expandedBullets() const
{
    QVariantList out;
    for (int index : m_expanded) out << index;
    return out;
}

void StrategyDraftCardState::toggleBullet(int index)
{
    // removeOne returns false when the index was not open, and then it is added. The list
    // therefore holds each index at most once, in the order of opening.
    if (!m_expanded.removeOne(index)) m_expanded.append(index);
    Q_EMIT expandedChanged();
}

void StrategyDraftCardState::setBusy(bool busy)
{
    if (busy == m_busy) return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void StrategyDraftCardState::lockIn()
{
    if (m_form != QLatin1String("ratification")) return;
    finalize(std::nullopt, std::nullopt);
}

void StrategyDraftCardState::lockInSheet(const QString& nameField, const QString& noteField)
{
    if (m_form != QLatin1String("sheet")) return;
    // The draft's own texts come from the sheet map, so these keys must match those written by
    // sheetView.
    const strategy_draft::LockInValues values = strategy_draft::lockInValues(
        nameField, noteField, m_sheet.value(QStringLiteral("proposedName")).toString(),
        m_sheet.value(QStringLiteral("proposedNarrative")).toString());
    finalize(values.name, values.narrative);
}

// Shared end of both lock-ins. The answer id is taken when the coroutine is started, so a later
// change of the message doesn't redirect an answer on its way.
void StrategyDraftCardState::finalize(std::optional<QString> name, std::optional<QString> narrative)
{
    if (m_busy || !m_chat) return;
    setBusy(true);
    detach([](QPointer<StrategyDraftCardState> self, QPointer<ChatService> chat, QString id, std::optional<QString> name,
              std::optional<QString> narrative) -> QCoro::Task<void> {
        bool sent = false;
        if (chat) sent = co_await chat->finalizeStrategyDraft(id, name, narrative);
        Q_UNUSED(sent);
        // Busy ends whether or not the chat reports the draft as sent, so the user can answer
        // again.
        if (self) self->setBusy(false);
    }(QPointer(this), m_chat, answerId(), std::move(name), std::move(narrative)),
           QStringLiteral("[StrategyDraftCardMessage] lock in"));
}

void StrategyDraftCardState::refine(const QVariant& dialogResult, const QString& note)
{
    if (m_busy || !m_chat || m_form == QLatin1String("fallback")) return;
    // Checked before busy is raised: a cancelled dialog or blank note leaves the card as it was.
    const std::optional<QString> text = strategy_draft::refinementNote(dialogResult, note);
    if (!text) return;
    setBusy(true);
    detach([](QPointer<StrategyDraftCardState> self, QPointer<ChatService> chat, QString id, QString note) -> QCoro::Task<void> {
        bool sent = false;
        if (chat) sent = co_await chat->refineStrategyDraft(id, note);
        Q_UNUSED(sent);
        if (self) self->setBusy(false);
    }(QPointer(this), m_chat, answerId(), *text),
           QStringLiteral("[StrategyDraftCardMessage] tweak"));
}
