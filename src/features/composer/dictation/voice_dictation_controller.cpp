/*
 * Feeds the live transcript of a shared service into one text field. Starting a run saves the
 * field's text and the run's id; each later service change rebuilds the whole field from that
 * saved text, as long as the run is still this controller's.
 */
#include "features/composer/dictation/voice_dictation_controller.h"

VoiceDictationController::VoiceDictationController(DictationTextTarget* target, TranscriptionService* service,
                                                   QObject* parent)
    : QObject(parent), m_target(target), m_service(service)
{
    if (m_service) connect(m_service, &TranscriptionService::changed, this, &VoiceDictationController::onServiceChanged);
}

VoiceDictationController::~VoiceDictationController()
{
    if (m_service && ownsRun() && m_service->isActive()) m_service->stop();
}

// Zero stands for no run. Comparing ids keeps a run started elsewhere on the same service out of
// this field.
bool VoiceDictationController::ownsRun() const { return m_service && m_runId != 0 && m_service->runId() == m_runId; }

void VoiceDictationController::toggle()
{
    if (!m_service) return;
    if (isActive()) {
        m_service->stop();
        return;
    }
    m_baseText = m_target ? m_target->dictationText() : QString();
    // The run id is the next one only when the service really starts.
    const quint64 before = m_service->runId();
    // The id is set before start(), so a change signalled during that call already counts as this
    // controller's run.
    m_runId = before + 1;
    m_service->start();
    if (m_service->runId() != m_runId) m_runId = 0;
}

bool VoiceDictationController::isActive() const { return m_service && m_service->isActive(); }

TranscriptionState VoiceDictationController::state() const
{
    return m_service ? m_service->state() : TranscriptionState::idle;
}

std::optional<QString> VoiceDictationController::error() const
{
    return m_service ? m_service->errorMessage() : std::nullopt;
}

QString VoiceDictationController::composeTarget(const QString& baseText, const QString& live)
{
    if (live.isEmpty()) return baseText;
    const bool noJoiner = baseText.isEmpty() || baseText.endsWith(QLatin1Char(' '))
                          || baseText.endsWith(QLatin1Char('\n')) || baseText.endsWith(QLatin1Char('\t'));
    return baseText + (noJoiner ? QString() : QStringLiteral(" ")) + live;
}

void VoiceDictationController::onServiceChanged()
{
    if (ownsRun() && m_target) {
        const QString target = composeTarget(m_baseText, m_service->liveTranscript());
        // Equal text is not written again, because setting it would move the caret to the end.
        if (m_target->dictationText() != target) m_target->setDictationText(target);
    }
    Q_EMIT changed();
}
