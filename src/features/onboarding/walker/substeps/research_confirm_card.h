#pragma once

// The walker's card for a research substep: asks the walker what a quick web look-up found,
// shows the findings as chips (those of confidence 0.6 and more kept at first), takes free text
// typed or dictated, and commits {"pickedCandidates": the kept labels in the result's order,
// "freeText": the trimmed text when there is any}. Load and commit share one error slot: a
// failed commit shows the error view, whose Retry loads again (the picks go back to the
// pre-selection, the text stays). One toast per distinct dictation error.

#include "features/composer/dictation/voice_dictation_controller.h"
#include "features/onboarding/walker/onboarding_walker_api.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class ToastQueue;

// What the mic at the end of the free-text box shows.
namespace ResearchMicState {
Q_NAMESPACE
QML_ELEMENT
enum Value { Idle, Busy, Recording };
Q_ENUM_NS(Value)
} // namespace ResearchMicState

class ResearchConfirmCardState : public QObject, public DictationTextTarget {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the walker page")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    // The summary (italic) when it has text, else the description; empty: no line.
    Q_PROPERTY(QString introLine READ introLine NOTIFY changed)
    Q_PROPERTY(bool noSignal READ noSignal NOTIFY changed)
    // [{id, label, picked}] in the result's order.
    Q_PROPERTY(QVariantList candidates READ candidates NOTIFY changed)
    Q_PROPERTY(bool hasCandidates READ hasCandidates NOTIFY changed)
    Q_PROPERTY(QString freeText READ freeText WRITE setFreeText NOTIFY freeTextChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QVariantList hookPills READ hookPills NOTIFY changed)
    Q_PROPERTY(QStringList flavorLines READ flavorLines CONSTANT)
    Q_PROPERTY(ResearchMicState::Value micState READ micState NOTIFY changed)
    // The transcription service the card dictates through (its meter draws its levels).
    Q_PROPERTY(QObject* dictationService READ dictationService CONSTANT)
public:
    enum class View { Loading, Error, Ready };
    Q_ENUM(View)

    struct Inputs {
        QString moduleId;
        QString substepId;
        QString title;
        std::optional<QString> description;
        // The lines of the persona role's flavour strip; empty when the role is unknown.
        QStringList flavorLines;
    };

    static constexpr double kPreselect = 0.6;

    // Nothing is sent before load(). Without a transcription service the process-wide one is used.
    ResearchConfirmCardState(OnboardingWalkerApi api, Inputs inputs, std::function<void()> onComplete,
                             ToastQueue& toasts, TranscriptionService* transcription, QObject* parent = nullptr);
    ~ResearchConfirmCardState() override;

    View view() const;
    QString title() const { return m_inputs.title; }
    QObject* dictationService() const;
    QString errorText() const { return m_error.value_or(QString()); }
    QString introLine() const;
    bool summaryShown() const;
    bool noSignal() const;
    QVariantList candidates() const;
    bool hasCandidates() const { return m_result && !m_result->candidates.isEmpty(); }
    QString freeText() const { return m_text; }
    void setFreeText(const QString& text);
    bool saving() const { return m_saving; }
    QVariantList hookPills() const;
    QStringList flavorLines() const { return m_inputs.flavorLines; }
    ResearchMicState::Value micState() const;
    QStringList pickedIds() const { return m_picked; }
    // The edited outputs Continue would commit now.
    Json payload() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void retry() { load(); }
    Q_INVOKABLE void toggleCandidate(const QString& id);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void toggleMic();

    // DictationTextTarget
    QString dictationText() const override { return m_text; }
    void setDictationText(const QString& text) override { setFreeText(text); }

Q_SIGNALS:
    void changed();
    void freeTextChanged();

private:
    void onVoiceChanged();

    OnboardingWalkerApi m_api;
    Inputs m_inputs;
    std::function<void()> m_onComplete;
    ToastQueue& m_toasts;
    std::unique_ptr<VoiceDictationController> m_voice;
    QString m_text;
    QStringList m_picked;
    std::optional<SubstepGenerateResult> m_result;
    bool m_loading = true;
    std::optional<QString> m_error;
    bool m_saving = false;
    std::optional<QString> m_lastVoiceError;
    int m_generation = 0;
};
