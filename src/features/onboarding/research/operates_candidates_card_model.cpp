/*
 * Holds the ticked state of the proposed candidates and adds the ticked ones to the user's scope.
 * Ticks are kept as positions in the candidate list, which does not change after construction.
 * Tracking sets the saving flag, which blocks further input, then runs a detached coroutine that
 * ends in either the committed signal or a failure line with the card usable again.
 */
#include "features/onboarding/research/operates_candidates_card_model.h"

#include "utils/async.h"
#include "view_models/scope_context_view_model.h"

#include <QPointer>

OperatesCandidatesCardModel::OperatesCandidatesCardModel(OperatesCandidates candidates, ScopeSource scope, QObject* parent)
    : QObject(parent)
    , m_candidates(std::move(candidates))
    , m_scope(std::move(scope))
{
    for (int i = 0; i < m_candidates.candidates.size(); ++i) m_selected << i;
}

QString OperatesCandidatesCardModel::personaNoun(const QString& categoryHint)
{
    return categoryHint == QLatin1String("REGION") ? QStringLiteral("constituencies") : QStringLiteral("places");
}

QString OperatesCandidatesCardModel::personaNounSingular(const QString& categoryHint)
{
    return categoryHint == QLatin1String("REGION") ? QStringLiteral("constituency") : QStringLiteral("place");
}

QString OperatesCandidatesCardModel::headingFor(const OperatesCandidates& c)
{
    const QString noun = personaNoun(c.categoryHint);
    if (c.isCanonical()) {
        if (c.state && !c.state->isEmpty())
            return QStringLiteral("Got it — ") + *c.state + QStringLiteral(". Which ") + noun + QLatin1Char('?');
        return QStringLiteral("Which ") + noun + QLatin1Char('?');
    }
    const qsizetype n = c.candidates.size();
    // Zero candidates also take this branch, so first() below runs only when exactly one exists.
    if (n != 1)
        return QStringLiteral("I noticed you run %1 %2. Should I track each one for you?").arg(n).arg(noun);
    return QStringLiteral("I see ") + c.candidates.first().name + QStringLiteral(". Is that your only ")
           + personaNounSingular(c.categoryHint) + QLatin1Char('?');
}

QVariantList OperatesCandidatesCardModel::chips() const
{
    QVariantList out;
    for (int i = 0; i < m_candidates.candidates.size(); ++i)
        out << QVariantMap{{QStringLiteral("name"), m_candidates.candidates.at(i).name},
                           {QStringLiteral("ticked"), m_selected.contains(i)}};
    return out;
}

void OperatesCandidatesCardModel::toggle(int position)
{
    if (m_saving || position < 0 || position >= m_candidates.candidates.size()) return;
    // removeOne returns false when the position was not ticked, which makes this a toggle: from 0,
    // 1, 2, toggling 0 twice gives 1, 2 and then 1, 2, 0.
    if (!m_selected.removeOne(position)) m_selected << position;
    Q_EMIT changed();
}

void OperatesCandidatesCardModel::decideLater()
{
    if (m_saving) return;
    Q_EMIT dismissed();
}

void OperatesCandidatesCardModel::trackThese()
{
    if (!canTrack()) return;
    m_saving = true;
    m_failure.clear();
    Q_EMIT changed();
    QList<OperatesCandidate> ticked;
    for (int position : std::as_const(m_selected)) ticked << m_candidates.candidates.at(position);
    // The lambda captures nothing because its closure is gone once this call returns, while the
    // coroutine may still be suspended; parameters live on in the coroutine's frame. The QPointer
    // shows whether the card was destroyed during a wait.
    detach(
        [](QPointer<OperatesCandidatesCardModel> self, QList<OperatesCandidate> ticked, QString category) -> QCoro::Task<void> {
            bool failed = !self || !self->m_scope || !self->m_scope();
            for (const OperatesCandidate& candidate : ticked) {
                if (failed || !self) break;
                // Fetched afresh for each candidate, since the scope may have gone while the
                // previous addition was awaited.
                ScopeContextViewModel* scope = self->m_scope();
                if (!scope) {
                    failed = true;
                    break;
                }
                try {
                    // An empty id counts as none, so that candidate is added by category and name.
                    const bool byId = candidate.canonicalId && !candidate.canonicalId->isEmpty();
                    auto adding = byId ? scope->addOperates(candidate.canonicalId, std::nullopt, std::nullopt)
                                       : scope->addOperates(std::nullopt, category, candidate.name);
                    co_await std::move(adding);
                } catch (const std::exception&) {
                    failed = true;
                }
            }
            if (!self) co_return;
            // Saving stays set after success, so the card takes no more input.
            if (!failed) {
                Q_EMIT self->committed();
                co_return;
            }
            self->m_saving = false;
            self->m_failure = QString::fromUtf8(kFailed);
            Q_EMIT self->changed();
        }(QPointer<OperatesCandidatesCardModel>(this), ticked, m_candidates.categoryHint),
        QStringLiteral("[OperatesCandidatesCard] track"));
}
