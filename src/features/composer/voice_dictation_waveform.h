#pragma once

// The bar meter of the live microphone level while dictation records: the newest 32 levels of
// the transcription service, redrawn whenever the service publishes a new list.

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class TranscriptionService;

class VoiceDictationWaveform : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit VoiceDictationWaveform(QQuickItem* parent = nullptr);
    // The service of its engine's composition root, unless a test gives another.
    void setService(TranscriptionService* service);
    void paint(QPainter* painter) override;

protected:
    void classBegin() override;

private:
    QPointer<TranscriptionService> m_service;
};
