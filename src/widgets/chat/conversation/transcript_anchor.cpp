/*
 * Carries a row through two states, held and then anchored, which are not in force together.
 * hold() records the row's place, rowsChanged() schedules restore() for after the list's own pass,
 * and restore() turns the hold into an anchor. From then on contentMoved() leads to keep requests,
 * answered through keptContentY(), until setAnchored(-1) ends it.
 */
#include "widgets/chat/conversation/transcript_anchor.h"

#include <cmath>
#include <limits>

TranscriptAnchor::TranscriptAnchor(QObject* parent)
    : QObject(parent)
{
    for (QTimer* timer : {&m_restoreTimer, &m_releaseTimer, &m_keepTimer, &m_anchorTimer}) timer->setSingleShot(true);
    m_restoreTimer.setInterval(0);
    m_releaseTimer.setInterval(0);
    m_keepTimer.setInterval(0);
    m_anchorTimer.setInterval(kAnchorMs);
    connect(&m_restoreTimer, &QTimer::timeout, this, &TranscriptAnchor::restore);
    // An older load that brought no rows lets go of the hold, so that a later change of the
    // rows (a new message below) does not put the view back to the held row.
    connect(&m_releaseTimer, &QTimer::timeout, this, [this] {
        if (m_heldIndex >= 0 && m_rowCount == m_heldCount) {
            m_heldIndex = -1;
            Q_EMIT anchorChanged();
        }
    });
    connect(&m_keepTimer, &QTimer::timeout, this, [this] {
        if (m_anchoredIndex >= 0) Q_EMIT keepRequested();
    });
    connect(&m_anchorTimer, &QTimer::timeout, this, [this] { setAnchored(-1); });
}

void TranscriptAnchor::setRowCount(int count)
{
    if (count == m_rowCount) return;
    m_rowCount = count;
    Q_EMIT rowCountChanged();
}

void TranscriptAnchor::setLoadingOlder(bool loading)
{
    if (loading == m_loadingOlder) return;
    m_loadingOlder = loading;
    Q_EMIT loadingOlderChanged();
    // The zero wait lets rows that arrive along with the end of loading be counted before the hold
    // is dropped.
    if (!loading && m_heldIndex >= 0) m_releaseTimer.start();
}

void TranscriptAnchor::hold(int index, qreal rowBottom, qreal contentY)
{
    if (index < 0) return;
    m_restoreTimer.stop();
    m_releaseTimer.stop();
    m_anchoredIndex = -1;
    m_heldIndex = index;
    // The bottom edge's distance from the top of the view: an edge at 340 with contentY 300 gives
    // 40. If that edge later lies at 1240, keptContentY() answers 1200.
    m_heldOffset = rowBottom - contentY;
    m_heldCount = m_rowCount;
    Q_EMIT anchorChanged();
}

void TranscriptAnchor::rowsChanged()
{
    setAnchored(-1);
    if (m_heldIndex >= 0) m_restoreTimer.start();
}

void TranscriptAnchor::userMoved() { setAnchored(-1); }

void TranscriptAnchor::contentMoved()
{
    if (m_anchoredIndex >= 0) m_keepTimer.start();
}

qreal TranscriptAnchor::keptContentY(qreal rowBottom, qreal contentY) const
{
    const qreal target = rowBottom - m_heldOffset;
    return std::abs(target - contentY) > 0.5 ? target : std::numeric_limits<qreal>::quiet_NaN();
}

int TranscriptAnchor::restoredIndex(int heldIndex, int heldCount, int count)
{
    // Row 0 held among 20 rows becomes row 30 once there are 50.
    const int index = heldIndex + count - heldCount;
    return index >= 0 && index < count ? index : -1;
}

void TranscriptAnchor::restore()
{
    if (m_heldIndex < 0 || m_rowCount == m_heldCount) return;
    const int index = restoredIndex(m_heldIndex, m_heldCount, m_rowCount);
    m_heldIndex = -1;
    if (index < 0) {
        Q_EMIT anchorChanged();
        return;
    }
    Q_EMIT positionRequested(index);
    // Set only after the positioning request, so content moves reported during that jump start no
    // keep timer. The direct keep request below then corrects the jump to the held offset.
    m_anchoredIndex = index;
    Q_EMIT anchorChanged();
    m_anchorTimer.start();
    Q_EMIT keepRequested();
}

void TranscriptAnchor::setAnchored(int index)
{
    if (index == m_anchoredIndex) return;
    m_anchoredIndex = index;
    if (index < 0) m_anchorTimer.stop();
    Q_EMIT anchorChanged();
}
