#pragma once

// The bar meter of the live microphone level while dictation records: the newest 32 levels of
// the transcription service its host hands in (the bar's or the card's), redrawn whenever the
// service publishes a new list. Without one it draws nothing.

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

class TranscriptionService;

class VoiceDictationWaveform : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // A TranscriptionService; anything else counts as none.
    Q_PROPERTY(QObject* service READ serviceObject WRITE setServiceObject NOTIFY serviceChanged)
public:
    explicit VoiceDictationWaveform(QQuickItem* parent = nullptr);
    void setService(TranscriptionService* service);
    QObject* serviceObject() const;
    void setServiceObject(QObject* service);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void serviceChanged();

private:
    QPointer<TranscriptionService> m_service;
};
