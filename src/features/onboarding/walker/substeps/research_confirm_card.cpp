/*
 * Presents the generated candidates of one substep, takes ticks and typed text, and commits them.
 * load() fetches the result and ticks the confident candidates, payload() turns the ticks and text
 * into the outputs, and submit() posts those and then calls the completion callback. Both requests
 * report failure through m_error, from which view() derives the error view, so a failed commit
 * looks the same as a failed load. Dictation is left to a controller whose changes are relayed by
 * onVoiceChanged().
 */
#include "features/onboarding/walker/substeps/research_confirm_card.h"

#include "app/toast_queue.h"
#include "features/onboarding/onboarding_log.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "features/onboarding/walker/substeps/module_picker_card.h"

#include <QPointer>

namespace {

// Prefers the message carried by a request failure; an error of another kind, or one with an empty
// message, falls back to what().
QString researchFailureText(const std::exception& error)
{
    if (const auto failure = requestFailureOf(error); failure && !failure->message.isEmpty()) return failure->message;
    return QString::fromUtf8(error.what());
}

} // namespace

ResearchConfirmCardState::ResearchConfirmCardState(OnboardingWalkerApi api, Inputs inputs,
                                                   std::function<void()> onComplete, ToastQueue& toasts,
                                                   TranscriptionService* transcription, QObject* parent)
    : QObject(parent)
    , m_api(std::move(api))
    , m_inputs(std::move(inputs))
    , m_onComplete(std::move(onComplete))
    , m_toasts(toasts)
    , m_voice(std::make_unique<VoiceDictationController>(this, transcription))
{
    connect(m_voice.get(), &VoiceDictationController::changed, this, &ResearchConfirmCardState::onVoiceChanged);
}

// The dictation controller stops a run it started while the field still exists.
ResearchConfirmCardState::~ResearchConfirmCardState() { m_voice.reset(); }

// The null check covers reads made after the destructor has reset m_voice.
QObject* ResearchConfirmCardState::dictationService() const { return m_voice ? m_voice->service() : nullptr; }

ResearchConfirmCardState::View ResearchConfirmCardState::view() const
{
    if (m_loading) return View::Loading;
    // Tests whether an error is set, not whether it has text, so a failure with an empty message
    // still shows the error view.
    return m_error ? View::Error : View::Ready;
}

bool ResearchConfirmCardState::summaryShown() const { return m_result && m_result->summary && !m_result->summary->isEmpty(); }

// Falls back from a non-empty summary to the configured description, then to an empty string.
QString ResearchConfirmCardState::introLine() const
{
    if (summaryShown()) return *m_result->summary;
    return m_inputs.description.value_or(QString());
}

bool ResearchConfirmCardState::noSignal() const
{
    // Matches the phrase anywhere and in any case, so a summary of "No signal found" counts.
    // Without a summary the answer is false.
    return m_result && m_result->summary && m_result->summary->toLower().contains(QLatin1String("no signal"));
}

QVariantList ResearchConfirmCardState::candidates() const
{
    QVariantList out;
    if (!m_result) return out;
    for (const SubstepCandidate& candidate : m_result->candidates) {
        out << QVariantMap{{QStringLiteral("id"), candidate.id},
                           {QStringLiteral("label"), candidate.label},
                           {QStringLiteral("picked"), m_picked.contains(candidate.id)}};
    }
    return out;
}

QVariantList ResearchConfirmCardState::hookPills() const
{
    // The pills come from the loaded result, so there are none until a load has succeeded.
    return m_result ? pamperingHookPillsOf(&m_result->pamperingHooks) : QVariantList();
}

void ResearchConfirmCardState::setFreeText(const QString& text)
{
    // Stops the echo when a bound field writes back the text it has just been given.
    if (text == m_text) return;
    m_text = text;
    Q_EMIT freeTextChanged();
}

ResearchMicState::Value ResearchConfirmCardState::micState() const
{
    // A run that this card's controller does not own leaves the button Idle, whatever state the
    // service reports.
    if (!m_voice->ownsRun()) return ResearchMicState::Idle;
    switch (m_voice->state()) {
    case TranscriptionState::recording:
        return ResearchMicState::Recording;
    case TranscriptionState::connecting:
    case TranscriptionState::stopping:
    case TranscriptionState::transcribing:
        return ResearchMicState::Busy;
    default:
        return ResearchMicState::Idle;
    }
}

void ResearchConfirmCardState::load()
{
    // Marks this load as the current one; a reply that finds a higher number when it returns is
    // dropped.
    const int generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    Q_EMIT changed();
    detach(
        [](QPointer<ResearchConfirmCardState> self, int generation, OnboardingWalkerApi api, QString moduleId,
           QString substepId) -> QCoro::Task<void> {
            std::optional<SubstepGenerateResult> result;
            QString failure;
            try {
                auto generating = api.generateSubstep(moduleId, substepId);
                result = co_await std::move(generating);
            } catch (const std::exception& e) {
                failure = researchFailureText(e);
            }
            if (!self || self->m_generation != generation) co_return;
            self->m_loading = false;
            if (result) {
                // Replaced only on success; after a failed reload the earlier result and ticks
                // remain behind the error view.
                self->m_result = std::move(result);
                // A reload starts the ticks over from the confidences, so ticks made by hand are
                // lost, while the free text is kept.
                self->m_picked.clear();
                for (const SubstepCandidate& candidate : self->m_result->candidates) {
                    // A confidence exactly equal to kPreselect is ticked too. The duplicate check
                    // is needed because toggleCandidate() removes only one copy of an id.
                    if (candidate.confidence >= kPreselect && !self->m_picked.contains(candidate.id))
                        self->m_picked << candidate.id;
                }
            } else {
                self->m_error = failure;
            }
            Q_EMIT self->changed();
        }(QPointer<ResearchConfirmCardState>(this), generation, m_api, m_inputs.moduleId, m_inputs.substepId),
        QStringLiteral("[ResearchConfirmCard] load"));
}

void ResearchConfirmCardState::toggleCandidate(const QString& id)
{
    if (!m_picked.removeOne(id)) m_picked << id;
    Q_EMIT changed();
}

// Sends labels rather than ids, in the order of the candidates, not of the ticks: with A, B, C
// listed and C ticked before A, the list is A, C.
Json ResearchConfirmCardState::payload() const
{
    QStringList labels;
    if (m_result) {
        for (const SubstepCandidate& candidate : m_result->candidates) {
            if (m_picked.contains(candidate.id)) labels << candidate.label;
        }
    }
    Json outputs{{"pickedCandidates", json::fromStringList(labels)}};
    const QString text = m_text.trimmed();
    // Text of nothing but spaces leaves the freeText key out instead of sending an empty string.
    if (!text.isEmpty()) outputs["freeText"] = json::toStd(text);
    return outputs;
}

void ResearchConfirmCardState::submit()
{
    // m_saving turns away a second press while the first is being posted; the view check keeps a
    // commit from going out during a load or from the error view.
    if (m_saving || view() != View::Ready) return;
    m_saving = true;
    Q_EMIT changed();
    const int generation = m_generation;
    // payload() is evaluated at this call, so ticks or text changed while the request is under way
    // are not part of it.
    detach(
        [](QPointer<ResearchConfirmCardState> self, int generation, OnboardingWalkerApi api, Json outputs,
           QString moduleId, QString substepId) -> QCoro::Task<void> {
            std::optional<QString> failure;
            try {
                auto committing = api.commitSubstep(std::move(outputs), moduleId, substepId);
                co_await std::move(committing);
            } catch (const std::exception& e) {
                failure = researchFailureText(e);
            }
            if (!self || self->m_generation != generation) co_return;
            if (!failure) {
                // Saving stays set: the walker replaces the card.
                if (self->m_onComplete) self->m_onComplete();
                co_return;
            }
            // Moves the card to the error view, where submit() refuses until a new load() has
            // cleared the error and succeeded.
            self->m_error = failure;
            self->m_saving = false;
            Q_EMIT self->changed();
        }(QPointer<ResearchConfirmCardState>(this), generation, m_api, payload(), m_inputs.moduleId,
                                                m_inputs.substepId),
        QStringLiteral("[ResearchConfirmCard] commit"));
}

void ResearchConfirmCardState::toggleMic() { m_voice->toggle(); }

void ResearchConfirmCardState::onVoiceChanged()
{
    // The controller may signal several times while in the same error state; remembering the last
    // text shows one toast per error.
    if (m_voice->state() == TranscriptionState::error) {
        const std::optional<QString> error = m_voice->error();
        if (error && error != m_lastVoiceError) {
            m_lastVoiceError = error;
            m_toasts.show(*error, {}, ToastVariant::error);
        }
    } else {
        // Forgetting the text on leaving the error state lets the same message be shown again when
        // a later run fails in the same way.
        m_lastVoiceError.reset();
    }
    // Emitted for each change of the controller, because micState() is computed from it and has no
    // stored copy here.
    Q_EMIT changed();
}
