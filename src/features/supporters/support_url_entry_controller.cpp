/*
 * Takes a slug from pasted text, looks up its card and opens the join page for that card. submit()
 * ends at once with an error when no slug can be read; otherwise resolve() waits for the
 * repository and turns the outcome into navigation or one of three messages. m_resolving covers
 * the wait and keeps a second look-up from starting.
 */
#include "features/supporters/support_url_entry_controller.h"

#include "features/supporters/supporter_links.h"
#include "features/supporters/supporter_repository.h"
#include "utils/async.h"
#include "utils/path_segment.h"

#include <QPointer>

SupportUrlEntryController::SupportUrlEntryController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
}

void SupportUrlEntryController::setText(const QString& text)
{
    // Setting the same text again emits nothing, which stops a two-way binding from looping, and
    // leaves a shown error in place.
    if (text == m_text) return;
    m_text = text;
    m_error.clear();
    Q_EMIT changed();
}

QString SupportUrlEntryController::hint() const
{
    // Trailing slashes are dropped so that the hint has exactly one before "support".
    QString host = m_deps.publicWebUrl;
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    return host + QStringLiteral("/support/\u2026");
}

void SupportUrlEntryController::submit()
{
    if (m_resolving) return;
    const std::optional<QString> slug = supporter_links::extractSlug(m_text);
    if (!slug) {
        m_error = QStringLiteral("Please paste a support link or slug.");
        Q_EMIT changed();
        Q_EMIT settled();
        return;
    }
    detach(resolve(*slug), QStringLiteral("support link look-up"));
}

QCoro::Task<void> SupportUrlEntryController::resolve(QString slug)
{
    m_resolving = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<SupportUrlEntryController> self(this);
    SupporterRepository& repository = m_deps.repository;
    const ClientReply<MorvaneCard> reply = co_await repository.getMorvaneCardBySlug(slug);
    if (!self) co_return;
    m_resolving = false;
    if (reply.ok() && reply.value) {
        // The look-up is finished and announced before push(), so this page, which stays
        // underneath, is ready for another link when the user comes back.
        Q_EMIT changed();
        Q_EMIT settled();
        // The join page is addressed by the card's id, not by the slug that was typed.
        if (m_deps.push) m_deps.push(QStringLiteral("/support-join/") + pathSegment(reply.value->id));
        co_return;
    }
    if (reply.ok()) m_error = QStringLiteral("That link doesn't look right. Double-check it and try again.");
    else if (reply.notFound()) m_error = QStringLiteral("We couldn't find that support link. Make sure you copied it in full.");
    else m_error = QStringLiteral("Something went wrong. Please try again.");
    Q_EMIT changed();
    Q_EMIT settled();
}

void SupportUrlEntryController::leave()
{
    if (m_deps.back) m_deps.back();
}
