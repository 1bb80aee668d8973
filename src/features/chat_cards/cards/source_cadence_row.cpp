/*
 * Shows a picked check cadence at once and settles it when the server replies. The cadence is
 * seeded once and afterwards changes only through a pick, which raises the saving flag and starts
 * a coroutine that keeps, replaces or puts back the value. The label and preset rows are worked
 * out from the same minutes on each read, so one changed signal refreshes them all.
 */
#include "features/chat_cards/cards/source_cadence_row.h"

#include "app/toast_queue.h"
#include "utils/async.h"
#include "utils/log_categories.h"
#include "features/chat_cards/cards/strategy_draft_rules.h"

namespace {
const QString kCadenceRetryText = QStringLiteral("Could not update — please try again.");
constexpr int kCadenceToastMs = 3000;
} // namespace

SourceCadenceRowState::SourceCadenceRowState(InputStreamRepository streams, ToastQueue& toasts, QObject* parent)
    : QObject(parent)
    , m_streams(streams)
    , m_toasts(&toasts)
    , m_minutes(strategy_draft::kDefaultCadenceMinutes)
{
}

SourceCadenceRowState::~SourceCadenceRowState() = default;

void SourceCadenceRowState::setStreamId(const QString& id)
{
    if (id == m_streamId) return;
    m_streamId = id;
    Q_EMIT streamIdChanged();
}

void SourceCadenceRowState::setInitialMinutes(int minutes)
{
    // The first call wins, so a later write from the view can't overwrite a cadence picked since.
    if (m_initialSet) return;
    m_initialSet = true;
    m_minutes = minutes;
    Q_EMIT changed();
}

QString SourceCadenceRowState::label() const { return strategy_draft::displayLabelForMinutes(m_minutes); }

QVariantList SourceCadenceRowState::presets() const
{
    QVariantList out;
    for (const strategy_draft::CadencePreset& preset : strategy_draft::cadencePresets()) {
        // A cadence outside the presets, such as 120, leaves every row unselected.
        out << QVariantMap{{QStringLiteral("value"), preset.minutes},
                           {QStringLiteral("label"), preset.label},
                           {QStringLiteral("icon"), QStringLiteral("clock")},
                           {QStringLiteral("selected"), preset.minutes == m_minutes}};
    }
    return out;
}

void SourceCadenceRowState::pick(int minutes)
{
    // One save at a time: a second pick would take an unconfirmed cadence as the one to go back
    // to.
    if (m_saving) return;
    if (minutes == m_minutes) {
        // Picking the current cadence again sends nothing and just clears the server's note.
        if (m_adjustment) {
            m_adjustment.reset();
            Q_EMIT changed();
        }
        return;
    }
    const int previous = m_minutes;
    m_minutes = minutes;
    m_saving = true;
    m_adjustment.reset();
    Q_EMIT changed();
    // Values are passed as parameters, not captures: parameters are copied into the coroutine
    // frame, while the lambda is a temporary.
    detach([](QPointer<SourceCadenceRowState> self, InputStreamRepository streams, QString streamId, int minutes,
              int previous) -> QCoro::Task<void> {
        const CadenceChange change = co_await streams.setCadence(streamId, minutes);
        // The row may have been destroyed during the wait.
        if (!self) co_return;
        switch (change.outcome) {
        case CadenceChange::Outcome::failed:
            self->m_minutes = previous;
            if (self->m_toasts) {
                self->m_toasts->show(change.serverMessage.value_or(kCadenceRetryText), {}, ToastVariant::error, {},
                                     kCadenceToastMs);
            }
            break;
        case CadenceChange::Outcome::applied:
            // If 15 was picked and the server applied 60, the row shows 60; without an applied
            // value it keeps 15.
            if (change.appliedMinutes) self->m_minutes = *change.appliedMinutes;
            self->m_adjustment = change.adjustmentMessage && !change.adjustmentMessage->isEmpty()
                                     ? change.adjustmentMessage
                                     : std::nullopt;
            break;
        case CadenceChange::Outcome::unreadable:
            // The pick stays on display, since the reply gives nothing to replace it with.
            qCDebug(lcChat).noquote() << "[SourceCadenceRow] PATCH " + streamId
                                             + " returned an unexpected body shape; could not reconcile cadenceMinutes.";
            break;
        }
        self->m_saving = false;
        Q_EMIT self->changed();
    }(QPointer(this), m_streams, m_streamId, minutes, previous),
           QStringLiteral("[SourceCadenceRow] cadence change"));
}
