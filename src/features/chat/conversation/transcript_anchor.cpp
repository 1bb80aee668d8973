/*
 * Holds the row at the top of the list as plain numbers, waits for the row count to change, then
 * scrolls so that the same row sits where it was. TranscriptPlace computes indices and offsets
 * without touching a view; TranscriptAnchor reads the list through its properties and invokable
 * methods and applies the results. A held row turns into an anchored one in restore(), and zero
 * timers put that work after the signals that caused it. The list must be set and holdTopRow()
 * called before the rows change, otherwise there is nothing to restore.
 */
#include "features/chat/conversation/transcript_anchor.h"

#include <QQuickItem>

#include <cmath>

void TranscriptPlace::hold(int index, qreal rowBottom, qreal contentY, int count)
{
    if (index < 0) return;
    m_anchoredIndex = -1;
    m_heldIndex = index;
    m_heldOffset = rowBottom - contentY;
    m_heldCount = count;
}

int TranscriptPlace::restore(int count)
{
    // An unchanged count keeps the hold waiting. With row 1 of 30 held and 50 rows now, the result
    // is 1 + 50 - 30 = 21.
    if (m_heldIndex < 0 || count == m_heldCount) return -1;
    const int index = m_heldIndex + count - m_heldCount;
    m_heldIndex = -1;
    if (index < 0 || index >= count) return -1;
    m_anchoredIndex = index;
    return index;
}

bool TranscriptPlace::loadEnded(int count)
{
    // A different count means rows did arrive, so the hold is left for restore(), whichever of the
    // two zero timers fires first.
    if (m_heldIndex < 0 || count != m_heldCount) return false;
    m_heldIndex = -1;
    return true;
}

std::optional<qreal> TranscriptPlace::keptContentY(qreal rowBottom, qreal contentY) const
{
    // A row held with its bottom at 140 while contentY was 100 has offset 40; once its bottom is
    // at 1840 the list must show 1800.
    const qreal target = rowBottom - m_heldOffset;
    if (std::abs(target - contentY) <= 0.5) return std::nullopt;
    return target;
}

TranscriptAnchor::TranscriptAnchor(QObject* parent)
    : QObject(parent)
{
    for (QTimer* timer : {&m_restoreTimer, &m_releaseTimer, &m_keepTimer, &m_anchorTimer}) timer->setSingleShot(true);
    m_restoreTimer.setInterval(0);
    m_releaseTimer.setInterval(0);
    m_keepTimer.setInterval(0);
    m_anchorTimer.setInterval(kAnchorMs);
    connect(&m_restoreTimer, &QTimer::timeout, this, &TranscriptAnchor::restore);
    connect(&m_releaseTimer, &QTimer::timeout, this, [this] {
        if (m_place.loadEnded(m_rowCount)) Q_EMIT placeChanged();
    });
    connect(&m_keepTimer, &QTimer::timeout, this, &TranscriptAnchor::keepAnchoredRow);
    connect(&m_anchorTimer, &QTimer::timeout, this, &TranscriptAnchor::releaseAnchor);
}

void TranscriptAnchor::setList(QQuickItem* list)
{
    if (list == m_list) return;
    if (m_list) disconnect(m_list, nullptr, this, nullptr);
    m_list = list;
    if (m_list) {
        // Flickable's and ListView's notifications, by name: their classes are not public.
        connect(m_list, SIGNAL(originYChanged()), this, SLOT(contentMoved()));
        connect(m_list, SIGNAL(contentHeightChanged()), this, SLOT(contentMoved()));
        connect(m_list, SIGNAL(movementStarted()), this, SLOT(userMoved()));
    }
    Q_EMIT listChanged();
}

void TranscriptAnchor::setRowCount(int count)
{
    if (count == m_rowCount) return;
    m_rowCount = count;
    Q_EMIT rowCountChanged();
    // Rows that change let go of a row put back before; a held row is put back once the list
    // has taken the change in.
    releaseAnchor();
    if (m_place.heldIndex() >= 0) m_restoreTimer.start();
}

void TranscriptAnchor::setLoadingOlder(bool loading)
{
    if (loading == m_loadingOlder) return;
    m_loadingOlder = loading;
    Q_EMIT loadingOlderChanged();
    Q_EMIT placeChanged();
    // After the page's rows (if any) have reached the model.
    if (!loading && m_place.heldIndex() >= 0) m_releaseTimer.start();
}

void TranscriptAnchor::holdTopRow()
{
    if (!m_list) return;
    // A list that has not yet taken in the model's rows would give an index that does not fit
    // m_rowCount.
    if (listCount() != m_rowCount) layOut();
    const qreal contentY = m_list->property("contentY").toReal();
    const qreal originY = m_list->property("originY").toReal();
    int index = -1;
    // Content dragged above its origin has no row at contentY, hence the larger of the two; one
    // pixel further down lies inside the row, not on its edge.
    QMetaObject::invokeMethod(m_list, "indexAt", Q_RETURN_ARG(int, index), Q_ARG(qreal, m_list->width() / 2),
                              Q_ARG(qreal, std::max(contentY, originY) + 1));
    const QQuickItem* top = rowItem(index);
    if (!top) return;
    // Timers started for an earlier hold would otherwise act on the new one.
    m_restoreTimer.stop();
    m_releaseTimer.stop();
    m_anchorTimer.stop();
    m_place.hold(index, top->y() + top->height(), contentY, m_rowCount);
    Q_EMIT placeChanged();
}

void TranscriptAnchor::restore()
{
    if (!m_list) return;
    layOut();
    const int index = m_place.restore(m_rowCount);
    if (index >= 0) {
        // ListView.Beginning
        QMetaObject::invokeMethod(m_list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 0));
        m_anchorTimer.start();
        keepAnchoredRow();
    }
    Q_EMIT placeChanged();
}

void TranscriptAnchor::keepAnchoredRow()
{
    if (!m_list || m_place.anchoredIndex() < 0) return;
    layOut();
    const QQuickItem* row = rowItem(m_place.anchoredIndex());
    if (!row) return;
    if (const auto y = m_place.keptContentY(row->y() + row->height(), m_list->property("contentY").toReal()))
        m_list->setProperty("contentY", *y);
}

void TranscriptAnchor::contentMoved()
{
    // The rows laid out around the restored one settle their heights over the next frames,
    // which moves it again.
    if (m_place.anchoredIndex() >= 0) m_keepTimer.start();
}

void TranscriptAnchor::userMoved() { releaseAnchor(); }

void TranscriptAnchor::releaseAnchor()
{
    m_anchorTimer.stop();
    m_keepTimer.stop();
    if (m_place.anchoredIndex() < 0) return;
    m_place.release();
    Q_EMIT placeChanged();
}

void TranscriptAnchor::layOut()
{
    QMetaObject::invokeMethod(m_list, "forceLayout");
}

int TranscriptAnchor::listCount() const
{
    return m_list ? m_list->property("count").toInt() : 0;
}

QQuickItem* TranscriptAnchor::rowItem(int index) const
{
    // Null also when the list has no item for the row at present. The list itself must be set,
    // which the callers check.
    if (index < 0) return nullptr;
    QQuickItem* row = nullptr;
    QMetaObject::invokeMethod(m_list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row;
}
