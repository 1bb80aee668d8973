/*
 * Holds the user's edits to one proposed goal and turns them into a single JSON answer. The
 * constructor copies the proposal's spec and seeds three texts from it; the setters change only
 * those texts, while the choose methods replace the spec copy. The two meet again in commitWith,
 * which lays the trimmed and parsed texts over the edited spec and passes the result to the base
 * class's commit. The proposal itself stays as it came, so its questions, prerequisites and tree
 * id are read from it directly.
 */
#include "features/onboarding/proposals/goals/onboarding_goal_proposal_state.h"

#include "features/onboarding/onboarding_log.h"
#include "utils/json.h"

#include <charconv>
#include <cmath>

// The initialisers depend on the order in which the members are declared: m_edited is copied from
// m_proposal, and the texts are taken from m_edited. Reordering the fields would read members that
// are not built yet.
OnboardingGoalProposalState::OnboardingGoalProposalState(SubstepDescriptor descriptor, SubstepCommit onCommit,
                                                         GoalProposal proposal, QObject* parent)
    : SubstepCardState(std::move(descriptor), std::move(onCommit), parent)
    , m_proposal(std::move(proposal))
    , m_edited(m_proposal.proposal)
    , m_name(m_edited.name)
    , m_value(m_edited.targetValue ? valueText(*m_edited.targetValue) : QString())
    , m_description(m_edited.targetDescription.value_or(QString()))
{
}

std::optional<GoalProposal> OnboardingGoalProposalState::readProposal(const SubstepDescriptor& descriptor)
{
    // Only json::TypeError becomes "no proposal"; another exception type passes on to the caller.
    try {
        return GoalProposal::fromJson(descriptor.config);
    } catch (const json::TypeError& e) {
        qCDebug(lcOnboarding).noquote() << "[GoalProposalCard] payload unreadable: " + QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

QString OnboardingGoalProposalState::valueText(double value)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return QString::number(value);
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(end - buffer));
    // A whole number comes out of to_chars without a point, so 168 becomes "168" and then "168.0".
    // 0.5 has its point already, 1e+30 is left alone because of the "e", and "inf" or "nan" must
    // not get a suffix.
    if (std::isfinite(value) && !text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
        text += QStringLiteral(".0");
    return text;
}

void OnboardingGoalProposalState::setNameText(const QString& text)
{
    // An unchanged text emits nothing, so a field that writes back the value it was just given
    // starts no new round of notifications.
    if (m_name == text) return;
    m_name = text;
    Q_EMIT textsChanged();
}

void OnboardingGoalProposalState::setTargetValueText(const QString& text)
{
    if (m_value == text) return;
    m_value = text;
    Q_EMIT textsChanged();
}

void OnboardingGoalProposalState::setTargetDescriptionText(const QString& text)
{
    if (m_description == text) return;
    m_description = text;
    Q_EMIT textsChanged();
}

OnboardingGoalProposalState::TargetKind OnboardingGoalProposalState::targetKind() const
{
    return m_edited.targetKind == GoalTargetKind::qualitative ? TargetKind::Qualitative : TargetKind::Numeric;
}

OnboardingGoalProposalState::HorizonKind OnboardingGoalProposalState::horizonKind() const
{
    switch (m_edited.horizonKind.value()) {
    case GoalHorizonKind::window: return HorizonKind::Window;
    case GoalHorizonKind::lifespanOfAnchor: return HorizonKind::LifespanOfAnchor;
    case GoalHorizonKind::ongoing: break;
    }
    // Ongoing gets here by leaving the switch.
    return HorizonKind::Ongoing;
}

QString OnboardingGoalProposalState::metricName() const
{
    return m_edited.metricName.isEmpty() ? QStringLiteral("—") : m_edited.metricName;
}

QStringList OnboardingGoalProposalState::ambiguities() const
{
    QStringList out;
    for (const GoalProposalAmbiguity& a : m_proposal.ambiguities) out << a.question;
    return out;
}

QStringList OnboardingGoalProposalState::prerequisites() const
{
    QStringList out;
    // A subject of kind "Vehicle" named "Van" gives: Add vehicle "Van". Subjects come before
    // sources in the list.
    for (const GoalProposal::SubjectToCreate& s : m_proposal.subjectsToCreate)
        out << QStringLiteral("Add ") + s.kind.toLower() + QStringLiteral(" \"") + s.name + QLatin1Char('"');
    for (const GoalProposal::SourceToDiscover& s : m_proposal.sourceAdaptersToDiscover)
        out << QStringLiteral("Connect a source for: ") + s.intent;
    return out;
}

void OnboardingGoalProposalState::chooseTargetKind(TargetKind kind)
{
    GoalSpec::Changes changes;
    changes.targetKind = kind == TargetKind::Qualitative ? GoalTargetKind::qualitative : GoalTargetKind::numeric;
    // The typed texts are not part of this copy. They are merged only on commit, so switching the
    // kind loses nothing the user typed.
    m_edited = m_edited.copyWith(changes);
    Q_EMIT specChanged();
}

void OnboardingGoalProposalState::chooseHorizonKind(HorizonKind kind)
{
    GoalSpec::Changes changes;
    changes.horizonKind = kind == HorizonKind::Window ? GoalHorizonKind::window
        : kind == HorizonKind::LifespanOfAnchor     ? GoalHorizonKind::lifespanOfAnchor
                                                    : GoalHorizonKind::ongoing;
    m_edited = m_edited.copyWith(changes);
    Q_EMIT specChanged();
}

void OnboardingGoalProposalState::submit(const QVariantMap& response)
{
    commitWith(response.value(QStringLiteral("confirmed")).toBool());
}

void OnboardingGoalProposalState::commitWith(bool accepted)
{
    // A missing value keeps the current one: an emptied or unreadable target keeps the proposed
    // one, while an emptied name gives an empty name.
    GoalSpec::Changes changes;
    changes.name = m_name.trimmed();
    bool ok = false;
    const double value = m_value.trimmed().toDouble(&ok);
    if (ok && std::isfinite(value)) changes.targetValue = value;
    // An emptied description is not passed on either, so clearing the field leaves the spec's own
    // description in place.
    if (const QString description = m_description.trimmed(); !description.isEmpty()) changes.targetDescription = description;
    const GoalSpec spec = m_edited.copyWith(changes);

    Json outputs = Json::object();
    outputs["goalSpec"] = spec.toJson();
    // A skip sends the edited spec just as a save does; only this flag tells them apart.
    outputs["accepted"] = accepted;
    if (m_proposal.treeId) outputs["treeId"] = json::toStd(*m_proposal.treeId);
    commit(std::move(outputs));
}
