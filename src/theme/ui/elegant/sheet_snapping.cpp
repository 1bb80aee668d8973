/*
 * Decides where a dragged sheet settles and who owns a drag, and holds the sheet's size within its
 * bounds. Drags enter through dragBy(), which uses setSize() and so can itself request a close;
 * release() picks a snap and either requests a close or emits the target to animate to. Closing
 * stays latched until closeRefused() or reset(), and meanwhile drags and releases change nothing.
 */
#include "theme/ui/elegant/sheet_snapping.h"

#include <algorithm>
#include <cmath>

namespace sheet {

std::vector<double> snapSizes(double initialSize, double maxSize)
{
    std::vector<double> out{kMinSize};
    if (initialSize > kMinSize && initialSize < maxSize) out.push_back(initialSize);
    if (maxSize > kMinSize) out.push_back(maxSize);
    return out;
}

double releaseTarget(double size, double velocity, const std::vector<double>& snaps, double maxSize)
{
    if (snaps.empty()) return kMinSize;
    if (velocity > kFlingSpeed) {
        double best = kMinSize;
        bool found = false;
        for (double s : snaps) {
            // The 0.001 margin skips the snap the sheet already rests on: flung down from 0.55, it
            // goes to 0.35 instead of staying.
            if (s < size - 0.001 && (!found || s > best)) best = s, found = true;
        }
        return found ? best : kMinSize;
    }
    if (velocity < -kFlingSpeed) {
        double best = maxSize;
        bool found = false;
        for (double s : snaps) {
            if (s > size + 0.001 && (!found || s < best)) best = s, found = true;
        }
        return found ? best : maxSize;
    }
    // With snaps 0.35, 0.55 and 0.93, a slow release at 0.7 is 0.15 from 0.55 and 0.23 from 0.93,
    // so it settles at 0.55.
    double best = snaps.front();
    for (double s : snaps) {
        const double d = std::abs(s - size);
        const double bd = std::abs(best - size);
        // Ties (within rounding) go to the smaller size.
        if (d < bd - 1e-9 || (std::abs(d - bd) <= 1e-9 && s < best)) best = s;
    }
    return best;
}

DragOwner dragOwner(double size, double maxSize, double dy, bool listAtStart)
{
    if (!atTop(size, maxSize)) return DragOwner::Sheet;
    return dy > 0 && listAtStart ? DragOwner::Sheet : DragOwner::List;
}

} // namespace sheet

void DragVelocityTracker::reset() { m_samples.clear(); }

void DragVelocityTracker::add(qreal y, qreal timeMs)
{
    // The last two samples stay however old they are, since velocity() needs a pair.
    m_samples.append({y, timeMs});
    while (m_samples.size() > 2 && timeMs - m_samples.constFirst().t > 100) m_samples.removeFirst();
}

qreal DragVelocityTracker::velocity() const
{
    if (m_samples.size() < 2) return 0;
    const Sample& a = m_samples.constFirst();
    const Sample& b = m_samples.constLast();
    const qreal dt = b.t - a.t;
    return dt > 0 ? (b.y - a.y) / dt * 1000.0 : 0;
}

void DraggableSheetModel::setInitialSize(qreal v)
{
    v = std::clamp<qreal>(v, sheet::kMinSize, m_max);
    if (qFuzzyCompare(v, m_initial)) return;
    m_initial = v;
    Q_EMIT configChanged();
}

void DraggableSheetModel::setMaxSize(qreal v)
{
    v = std::clamp<qreal>(v, sheet::kMinSize, 1.0);
    if (qFuzzyCompare(v, m_max)) return;
    // Read before m_max changes, because raising the maximum from 0.93 to 1.0 takes a sheet at
    // 0.93 off the top without changing its size.
    const bool wasTop = atTop();
    m_max = v;
    if (m_initial > m_max) m_initial = m_max;
    Q_EMIT configChanged();
    if (m_size > m_max) {
        m_size = m_max;
        Q_EMIT sizeChanged();
    }
    if (wasTop != atTop()) Q_EMIT atTopChanged();
}

QList<qreal> DraggableSheetModel::snaps() const
{
    QList<qreal> out;
    for (double s : sheet::snapSizes(m_initial, m_max)) out.append(s);
    return out;
}

void DraggableSheetModel::changeSize(qreal v)
{
    if (qFuzzyCompare(v, m_size)) return;
    const bool wasTop = atTop();
    m_size = v;
    Q_EMIT sizeChanged();
    if (wasTop != atTop()) Q_EMIT atTopChanged();
}

void DraggableSheetModel::setSize(qreal v)
{
    changeSize(std::clamp<qreal>(v, sheet::kMinSize, m_max));
    if (sheet::sizeCloses(m_size)) requestClose();
}

void DraggableSheetModel::reset()
{
    m_closing = false;
    // Bypasses setSize(), so an initial size at the closing height does not request a close at
    // once.
    changeSize(m_initial);
    Q_EMIT closingChanged();
}

qreal DraggableSheetModel::dragBy(qreal dy, qreal height)
{
    if (m_closing || height <= 0) return dy;
    const qreal before = m_size;
    setSize(m_size - dy / height);
    // In a 1000 px window with maximum 0.93, dragging by -50 from 0.90 takes 30 px and returns
    // -20.
    return dy + (m_size - before) * height;
}

void DraggableSheetModel::release(qreal velocity)
{
    if (m_closing) return;
    const double target = sheet::releaseTarget(m_size, velocity, sheet::snapSizes(m_initial, m_max), m_max);
    if (sheet::targetCloses(target)) {
        requestClose();
    } else {
        Q_EMIT animateTo(target);
    }
}

void DraggableSheetModel::requestClose()
{
    if (m_closing) return;
    // Set before the signals, so a handler that calls requestClose() again gets no second request.
    m_closing = true;
    Q_EMIT closingChanged();
    Q_EMIT closeRequested();
}

void DraggableSheetModel::closeRefused()
{
    if (!m_closing) return;
    m_closing = false;
    Q_EMIT closingChanged();
}
