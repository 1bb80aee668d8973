/*
 * Polls the ingestion status and decides when the strip goes away. start() sends the first poll;
 * received() takes each reply and either books the next poll, while a connector is active, or lets
 * the strip linger and fade. The next poll is booked only after a reply, so the requests of this
 * chain do not overlap. The waits run on the given clock, and the coroutines check that the strip
 * still exists before going on.
 */
#include "features/onboarding/walker/ingestion_progress_strip.h"

#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

#include <chrono>

IngestionProgressStripState::IngestionProgressStripState(OnboardingWalkerApi api, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_api(std::move(api))
    , m_clock(clock)
{
}

IngestionProgressStripState::~IngestionProgressStripState() = default;

IngestionProgressStripState::Mark IngestionProgressStripState::markOf(const IngestionConnectorStatus& status)
{
    // A state that is neither active nor done, such as "not_started", gets no mark.
    if (status.isActive()) return Mark::Spinner;
    if (status.isDone()) return Mark::Check;
    return Mark::Blank;
}

QVariantList IngestionProgressStripState::connectors() const
{
    QVariantList out;
    for (const IngestionConnectorStatus& c : m_connectors) {
        out.append(QVariantMap{{QStringLiteral("connector"), c.connector},
                               {QStringLiteral("text"), c.label.isEmpty() ? c.connector : c.label},
                               {QStringLiteral("mark"), QVariant::fromValue(static_cast<int>(markOf(c)))},
                               {QStringLiteral("active"), c.isActive()},
                               {QStringLiteral("done"), c.isDone()}});
    }
    return out;
}

bool IngestionProgressStripState::allSettled() const
{
    // An empty list is not settled, so it starts no fade. A list of "done" and "not_started" is
    // settled, since only active connectors hold it open.
    if (m_connectors.isEmpty()) return false;
    for (const IngestionConnectorStatus& c : m_connectors) {
        if (c.isActive()) return false;
    }
    return true;
}

void IngestionProgressStripState::setExpanded(bool expanded)
{
    if (m_expanded == expanded) return;
    m_expanded = expanded;
    syncShimmer();
    Q_EMIT changed();
}

void IngestionProgressStripState::start()
{
    if (m_started) return;
    m_started = true;
    poll();
}

void IngestionProgressStripState::close()
{
    if (!closable() || m_dismissed) return;
    m_dismissed = true;
    syncShimmer();
    Q_EMIT changed();
}

void IngestionProgressStripState::poll()
{
    // Stays true through the pause between polls; received() clears it when no further poll is
    // booked.
    m_polling = true;
    ++m_polls;
    detach(
        [](QPointer<IngestionProgressStripState> self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            auto reading = api.getIngestionStatus();
            QList<IngestionConnectorStatus> connectors = co_await std::move(reading);
            if (!self) co_return;
            self->received(std::move(connectors));
        }(QPointer<IngestionProgressStripState>(this), m_api),
        QStringLiteral("[IngestionProgressStrip] poll"));
}

void IngestionProgressStripState::received(QList<IngestionConnectorStatus> connectors)
{
    m_connectors = std::move(connectors);
    ++m_replies;
    // Runs after the new list is in and before changed(), so listeners read a shimmer that fits
    // the connectors.
    syncShimmer();
    const bool settled = allSettled();
    // The flag lets the linger, and the fade after it, start once in the strip's life.
    if (settled && !m_settleRecorded) {
        m_settleRecorded = true;
        detach(
            [](QPointer<IngestionProgressStripState> self, Clock* clock) -> QCoro::Task<void> {
                co_await clock->delay(std::chrono::milliseconds(kLingerMs), self.data());
                if (self) self->fadeOut();
            }(QPointer<IngestionProgressStripState>(this), &m_clock),
            QStringLiteral("[IngestionProgressStrip] linger"));
    }
    // With "learning" and "done" another poll follows after kPollMs; an empty or a settled list
    // ends the chain.
    if (!settled && !m_connectors.isEmpty()) {
        detach(
            [](QPointer<IngestionProgressStripState> self, Clock* clock) -> QCoro::Task<void> {
                co_await clock->delay(std::chrono::milliseconds(kPollMs), self.data());
                if (self) self->poll();
            }(QPointer<IngestionProgressStripState>(this), &m_clock),
            QStringLiteral("[IngestionProgressStrip] next poll"));
    } else {
        m_polling = false;
    }
    Q_EMIT changed();
}

void IngestionProgressStripState::fadeOut()
{
    // m_fading is announced first and m_faded follows kFadeMs later, which gives the view that
    // time to fade.
    m_fading = true;
    Q_EMIT changed();
    detach(
        [](QPointer<IngestionProgressStripState> self, Clock* clock) -> QCoro::Task<void> {
            co_await clock->delay(std::chrono::milliseconds(kFadeMs), self.data());
            if (!self) co_return;
            self->m_faded = true;
            self->syncShimmer();
            Q_EMIT self->changed();
        }(QPointer<IngestionProgressStripState>(this), &m_clock),
        QStringLiteral("[IngestionProgressStrip] fade"));
}

void IngestionProgressStripState::syncShimmer()
{
    bool anyActive = false;
    // Computed afresh from the list, m_expanded and shown(), so code that changes one of these
    // must call this method afterwards.
    for (const IngestionConnectorStatus& c : m_connectors) anyActive = anyActive || c.isActive();
    m_shimmering = m_expanded && anyActive && shown();
}
