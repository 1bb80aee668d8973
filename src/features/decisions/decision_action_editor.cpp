/*
 * Holds the form's state between open() and either submit() or cancel(). Both ways out pass
 * through close(), which leaves the prose and relevance in place until the next open() overwrites
 * them.
 */
#include "features/decisions/decision_action_editor.h"

#include <algorithm>
#include <cmath>

QString DecisionActionEditor::title() const
{
    return m_index < 0 ? QStringLiteral("Add a response option") : QStringLiteral("Edit response option");
}

void DecisionActionEditor::setProse(const QString& prose)
{
    if (m_prose == prose) return;
    m_prose = prose;
    Q_EMIT changed();
}

void DecisionActionEditor::setRelevance(double relevance)
{
    // Clamped before the comparison, so a slider pushed past 10 while at 10 signals nothing.
    const double clamped = std::clamp(relevance, double(kMinRelevance), double(kMaxRelevance));
    if (m_relevance == clamped) return;
    m_relevance = clamped;
    Q_EMIT changed();
}

QString DecisionActionEditor::relevanceLabel() const { return QString::number(roundedRelevance(m_relevance)) + QStringLiteral("/10"); }

int DecisionActionEditor::roundedRelevance(double relevance)
{
    // 6.5 becomes 7, and 6.4 becomes 6.
    return std::clamp(static_cast<int>(std::lround(relevance)), kMinRelevance, kMaxRelevance);
}

void DecisionActionEditor::open(int index, const QString& prose, int relevance)
{
    m_index = index;
    m_prose = prose;
    m_relevance = std::clamp(relevance, kMinRelevance, kMaxRelevance);
    m_open = true;
    Q_EMIT changed();
    Q_EMIT openChanged();
}

void DecisionActionEditor::submit()
{
    if (!m_open || !canSave()) return;
    // The values are copied before close(), because a listener to openChanged could open the form
    // again for another option and overwrite them.
    const int index = m_index;
    const QString prose = m_prose.trimmed();
    const int relevance = roundedRelevance(m_relevance);
    close();
    Q_EMIT submitted(index, prose, relevance);
}

void DecisionActionEditor::cancel()
{
    if (m_open) close();
}

void DecisionActionEditor::close()
{
    m_open = false;
    Q_EMIT openChanged();
}
