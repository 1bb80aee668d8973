/*
 * Stores the last accepted composer height and signals when a new one replaces it.
 */
#include "state/floating_composer_metrics.h"

#include <cmath>

FloatingComposerMetrics::FloatingComposerMetrics(QObject* parent)
    : QObject(parent)
{
}

void FloatingComposerMetrics::setHeight(qreal height)
{
    // The comparison is with the accepted height, so small steps add up: from 60, 60.3 is ignored
    // but 60.6 is taken. NaN needs the explicit test, since its difference never compares below
    // 0.5.
    if (!std::isfinite(height) || std::abs(height - m_height) < 0.5) return;
    m_height = height;
    Q_EMIT heightChanged();
}
