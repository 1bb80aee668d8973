/*
 * Draws the current levels of a transcription service as rounded bars and repaints when the
 * service reports new ones. It stores no levels: paint() asks the service each time and leaves the
 * bar geometry to dictation_levels::bars().
 */
#include "features/composer/voice_dictation_waveform.h"

#include "features/composer/dictation/dictation_levels.h"
#include "features/composer/dictation/transcription_service.h"

#include <QPainter>
#include <QPainterPath>

VoiceDictationWaveform::VoiceDictationWaveform(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void VoiceDictationWaveform::setService(TranscriptionService* service)
{
    if (service == m_service) return;
    // Without this the previous service would go on triggering repaints after the switch.
    if (m_service) disconnect(m_service, nullptr, this, nullptr);
    m_service = service;
    if (m_service) connect(m_service, &TranscriptionService::levelsChanged, this, [this] { update(); });
    update();
    Q_EMIT serviceChanged();
}

QObject* VoiceDictationWaveform::serviceObject() const { return m_service.data(); }
void VoiceDictationWaveform::setServiceObject(QObject* service) { setService(qobject_cast<TranscriptionService*>(service)); }

void VoiceDictationWaveform::paint(QPainter* painter)
{
    // The QPointer reads as null once the service is deleted, and the list is then empty.
    const QList<double> levels = m_service ? m_service->levels() : QList<double>{};
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(0xFF6A3D94u));
    for (const QRectF& bar : dictation_levels::bars(levels, width(), height())) painter->drawRoundedRect(bar, 1.5, 1.5);
}
