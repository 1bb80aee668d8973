/*
 * Formats an identity hint as label and value rows and drives the card from loading through
 * editing and submitting to done. The hint comes from setHint() or from the read in open(), and
 * the host's one wins whichever comes first. Both ways to finish, confirming directly or having
 * the context accepted, go through confirm(), the one place that sets m_done. The two server calls
 * run as detached coroutines, which check that the controller still exists before touching it.
 */
#include "features/onboarding/walker/identity_verify_card.h"

#include "utils/async.h"
#include "utils/display_labels.h"

#include <QPointer>
#include <QRegularExpression>

namespace identity_card {
QString shownHandle(const QString& handle)
{
    return handle.startsWith(QLatin1Char('@')) ? handle : QStringLiteral("@") + handle;
}

QString shownWebsite(const QString& website)
{
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    QString shown = website;
    shown.remove(scheme);
    // Only one slash goes: "shop//" becomes "shop/".
    if (shown.endsWith(QLatin1Char('/'))) shown.chop(1);
    return shown;
}

QList<HintRow> rowsOf(const IdentityHint& hint)
{
    QList<HintRow> rows;
    if (hint.name) rows << HintRow{QStringLiteral("Name"), *hint.name};
    for (const IdentityHintHandle& handle : hint.handles)
        rows << HintRow{display_labels::platformLabel(handle.platform), shownHandle(handle.handle)};
    if (hint.website) rows << HintRow{QStringLiteral("Website"), shownWebsite(*hint.website)};
    if (hint.roleLabel) rows << HintRow{QStringLiteral("Role"), *hint.roleLabel};
    return rows;
}
} // namespace identity_card

IdentityVerifyCardController::IdentityVerifyCardController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("identityCardController"));
}

OnboardingWalkerApi IdentityVerifyCardController::walker()
{
    if (!m_walker) m_walker.emplace(m_services);
    return *m_walker;
}

void IdentityVerifyCardController::setHint(std::optional<IdentityHint> hint)
{
    m_hintGiven = true;
    m_hint = std::move(hint);
    // Ends a wait begun by open(), whose answer is then dropped. m_done is not touched, so a
    // confirmed card stays hidden.
    m_loading = false;
    Q_EMIT changed();
}

bool IdentityVerifyCardController::shown() const
{
    return !m_done && !m_loading && m_hint && !m_hint->isEmpty();
}

QVariantList IdentityVerifyCardController::rows() const
{
    QVariantList out;
    if (!m_hint) return out;
    for (const identity_card::HintRow& row : identity_card::rowsOf(*m_hint))
        out << QVariantMap{{QStringLiteral("label"), row.label}, {QStringLiteral("value"), row.value}};
    return out;
}

void IdentityVerifyCardController::setContextText(const QString& text)
{
    if (text == m_contextText) return;
    m_contextText = text;
    Q_EMIT changed();
}

void IdentityVerifyCardController::open()
{
    // The flag is tested, not m_hint: a host that passed no hint has answered too, and nothing is
    // fetched.
    if (m_opened || m_hintGiven) return;
    m_opened = true;
    m_loading = true;
    Q_EMIT changed();
    detach(
        [](QPointer<IdentityVerifyCardController> self, OnboardingWalkerApi api) -> QCoro::Task<void> {
            auto task = api.getIdentityHint();
            std::optional<IdentityHint> hint = co_await std::move(task);
            // A hint the host gave meanwhile is the newer one.
            if (!self || self->m_hintGiven) co_return;
            self->m_hint = std::move(hint);
            self->m_loading = false;
            Q_EMIT self->changed();
        }(QPointer<IdentityVerifyCardController>(this), walker()),
        QStringLiteral("[IdentityVerifyCard] hint"));
}

void IdentityVerifyCardController::confirm()
{
    if (m_done || m_submitting) return;
    // Set and announced before confirmed(), so the host finds the card already hidden when it
    // reacts.
    m_done = true;
    Q_EMIT changed();
    Q_EMIT confirmed();
}

void IdentityVerifyCardController::addContext()
{
    if (m_done || m_editing) return;
    m_editing = true;
    Q_EMIT changed();
}

void IdentityVerifyCardController::cancelContext()
{
    // While a text is being sent the field stays open, because a refusal has to show its error
    // there.
    if (!m_editing || m_submitting) return;
    m_editing = false;
    m_contextError.clear();
    Q_EMIT changed();
}

void IdentityVerifyCardController::submitContext()
{
    // The trimmed copy is what gets sent; m_contextText keeps the user's typing, so a refusal
    // loses nothing.
    const QString context = m_contextText.trimmed();
    if (context.isEmpty() || m_submitting || m_done) return;
    m_submitting = true;
    m_contextError.clear();
    Q_EMIT changed();
    detach(
        [](QPointer<IdentityVerifyCardController> self, OnboardingWalkerApi api, QString context) -> QCoro::Task<void> {
            auto task = api.patchResearchContextIdentity(std::move(context));
            const bool saved = co_await std::move(task);
            if (!self) co_return;
            // Cleared before confirm(), which returns early while m_submitting is set and would
            // then leave the card open.
            self->m_submitting = false;
            if (!saved) {
                // Research on the wrong person costs more than a second try: the field stays open.
                self->m_contextError = QString::fromLatin1(kContextRefused);
                Q_EMIT self->changed();
                co_return;
            }
            Q_EMIT self->changed();
            self->confirm();
        }(QPointer<IdentityVerifyCardController>(this), walker(), context),
        QStringLiteral("[IdentityVerifyCard] context"));
}
