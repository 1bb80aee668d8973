/*
 * Keeps two progresses apart, one given by the page and one read from the server, and shows the
 * given one while it is set. Setters and the end of the read report through the single changed
 * signal, and the texts and the fill are computed when asked for, never stored. start() launches
 * the read as a detached coroutine, which comes back through readDone().
 */
#include "features/onboarding/walker/chrome/onboarding_progress_strip_controller.h"

#include "services/auth_service.h"
#include "features/onboarding/onboarding_log.h"
#include "features/onboarding/walker/chrome/onboarding_frame_layout.h"
#include "utils/async.h"

#include <QPointer>

OnboardingProgressStripController::OnboardingProgressStripController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

OnboardingProgressStripController::~OnboardingProgressStripController() = default;

void OnboardingProgressStripController::setProgress(WalkerProgress progress)
{
    m_givenCompleted = progress.completed;
    m_givenTotal = progress.total;
    m_given = progress;
    Q_EMIT changed();
}

void OnboardingProgressStripController::setProgressGiven(bool given)
{
    if (given == progressGiven()) return;
    // The two counts outlive m_given, so they can be set before or after this switch, and turning
    // it off and on brings them back.
    if (given) m_given = WalkerProgress{m_givenCompleted, m_givenTotal};
    else m_given.reset();
    Q_EMIT changed();
}

void OnboardingProgressStripController::setGivenCompleted(int completed)
{
    if (completed == m_givenCompleted) return;
    m_givenCompleted = completed;
    if (m_given) m_given->completed = completed;
    Q_EMIT changed();
}

void OnboardingProgressStripController::setGivenTotal(int total)
{
    if (total == m_givenTotal) return;
    m_givenTotal = total;
    if (m_given) m_given->total = total;
    Q_EMIT changed();
}

void OnboardingProgressStripController::setHint(const QString& hint)
{
    if (hint == m_hint) return;
    m_hint = hint;
    Q_EMIT changed();
}

double OnboardingProgressStripController::fraction() const { return OnboardingFrameLayout::fraction(completed(), total()); }

QString OnboardingProgressStripController::countText() const
{
    return QStringLiteral("%1 of %2").arg(completed()).arg(total());
}

QString OnboardingProgressStripController::greeting() const
{
    const QString sentence = QString::fromLatin1(kSentence);
    const std::optional<User>& user = m_services.auth().currentUser();
    // No user, no name and a name of blanks alike give the plain sentence; " Ann " gives "Hi, Ann.
    // Let's get you set up quickly."
    const QString name = user && user->name ? user->name->trimmed() : QString();
    return name.isEmpty() ? sentence : QStringLiteral("Hi, ") + name + QStringLiteral(". ") + sentence;
}

QString OnboardingProgressStripController::aside() const
{
    const QString hint = m_hint.trimmed();
    return hint.isEmpty() ? QString() : QStringLiteral("And btw, ") + hint;
}

void OnboardingProgressStripController::start()
{
    // Returning for a given progress leaves m_started unset, so a later call can still read once
    // that progress is taken away.
    if (m_started || m_given) return;
    m_started = true;
    if (!m_api) m_api = std::make_unique<OnboardingWalkerApi>(m_services);
    // What the coroutine needs comes as parameters, which live in its frame; captures would go
    // with the temporary lambda while the read is still waiting.
    detach(
        [](QPointer<OnboardingProgressStripController> self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            std::optional<WalkerProgress> progress;
            try {
                const WalkerState state = co_await api.getState();
                progress = state.progress;
            } catch (const std::exception& e) {
                qCDebug(lcOnboarding).noquote() << "[OnboardingProgressStrip] progress read failed:" << e.what();
            }
            // The strip may be gone by now: the answer is dropped with it.
            if (self) self->readDone(progress);
        }(QPointer<OnboardingProgressStripController>(this), *m_api),
        QStringLiteral("[OnboardingProgressStrip] read"));
}

void OnboardingProgressStripController::readDone(std::optional<WalkerProgress> progress)
{
    // After a failed read m_read keeps its starting counts, yet m_loaded still turns true.
    if (progress) m_read = *progress;
    m_loaded = true;
    Q_EMIT changed();
}
