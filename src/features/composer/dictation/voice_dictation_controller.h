#pragma once

// Ties the transcription service to one text field: remembers the field's text when this
// controller starts dictation and rewrites the field as the live transcript grows, so the
// user's words appear after what they had typed.

#include "features/composer/dictation/transcription_service.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

// The text field a controller types into.
class DictationTextTarget {
public:
    virtual ~DictationTextTarget() = default;
    virtual QString dictationText() const = 0;
    // Sets the text and puts the collapsed caret at its end.
    virtual void setDictationText(const QString& text) = 0;
};

class VoiceDictationController : public QObject {
    Q_OBJECT
public:
    // The target must outlive the controller. Without a service there is nothing to dictate with:
    // the controller stays idle.
    explicit VoiceDictationController(DictationTextTarget* target, TranscriptionService* service,
                                      QObject* parent = nullptr);
    // A run this controller started is stopped: its field is going away, and the microphone
    // must not stay on without a control on screen.
    ~VoiceDictationController() override;

    // Stops an active dictation, or starts one that types into the field.
    void toggle();
    bool isActive() const;
    TranscriptionState state() const;
    std::optional<QString> error() const;
    QString baseText() const { return m_baseText; }
    // Whether the service's current run was started by this controller.
    bool ownsRun() const;
    TranscriptionService* service() const { return m_service; }

    // base + joiner + live: no joiner after an empty base or one ending in whitespace.
    static QString composeTarget(const QString& baseText, const QString& live);

Q_SIGNALS:
    void changed();

private:
    void onServiceChanged();

    DictationTextTarget* m_target;
    QPointer<TranscriptionService> m_service;
    QString m_baseText;
    quint64 m_runId = 0;
};
