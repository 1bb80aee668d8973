#pragma once

// The display records of the assistant's strategist moments outside the chat (one question
// with a recommended answer, a plan to ratify), the adapter that builds a plan from an
// onboarding strategy proposal, and the rules of the two primitives that draw them. A record
// is a value made for one draw; its `toVariant` is what `StrategistRenderer` takes. The
// callbacks stay with the caller: the renderer reports through its signals.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// Which primitive draws a display record (its "kind"); None for a record of neither form.
namespace StrategistDisplayKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { None, Question, Ratification };
Q_ENUM_NS(Value)
} // namespace StrategistDisplayKind

// What one accordion section of a plan holds (its "part").
namespace RatificationSection {
Q_NAMESPACE
QML_ELEMENT
enum Value { Track, Cadence, Actions, Narrative };
Q_ENUM_NS(Value)
} // namespace RatificationSection

struct QuestionCardDisplay {
    QString question;
    QStringList options;
    int recommendedIndex = 0;
    QString reasoning;
    QString reasoningSource;
    std::optional<QString> progressLabel;
    QString caption;
    bool busy = false;

    // { kind: StrategistDisplayKind::Question, ... }
    QVariantMap toVariant() const;
};

struct RatificationAccount {
    QString kind; // a platform word such as "linkedin", or a watch kind such as "keyword"
    QString label;
    bool operator==(const RatificationAccount&) const = default;
};

struct RatificationAccountGroup {
    QString label;
    QList<RatificationAccount> accounts;
    bool operator==(const RatificationAccountGroup&) const = default;
};

struct StrategyRatificationDisplay {
    QString title;
    QString summary;
    QList<RatificationAccountGroup> accountGroups;
    QString cadenceText;
    QStringList actions; // the labels of the actions
    QString body;
    QString primaryLabel;
    QString secondaryLabel;

    // { kind: StrategistDisplayKind::Ratification, ... }
    QVariantMap toVariant() const;
};

struct OnboardingCompetitionWarning {
    QString reason;
    QString strategyId;
};

// The parts of an onboarding strategy proposal the plan is built from.
struct OnboardingProposalParts {
    std::optional<int> cadenceMinutes;
    QList<OnboardingCompetitionWarning> warnings;
    QString name;
    QString narrative;
    std::optional<QString> advisory;
    std::optional<QStringList> routineDescriptions;
    std::optional<QStringList> subjectNames;
};

namespace strategist {

// "I'll check in nearly real-time." ... "I'll check in weekly."; halves round up.
QString humanizeCadenceMinutes(int minutes);
StrategyRatificationDisplay onboardingProposalToRatification(const OnboardingProposalParts& parts);

// One accordion section of a plan, in the order drawn: { key ("track", "cadence", "actions",
// "narrative"), part (the RatificationSection of the key), title, count (-1: none), icon }.
QVariantList ratificationSections(const QVariantMap& display);
// How a pill of one account looks: { brand (bool), color ("#RRGGBB" or empty), icon (kit icon
// name), providerIcon (asset path or empty) }.
QVariantMap chipStyle(const QString& kind);
// The open section after a tap on a header: closes the open one, else opens the tapped one.
inline int toggledSection(int open, int tapped) { return tapped == open ? -1 : tapped; }

} // namespace strategist

// The primitives' rules for QML.
class StrategistRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE static QVariantList sections(const QVariantMap& display) { return strategist::ratificationSections(display); }
    Q_INVOKABLE static QVariantMap chipStyle(const QString& kind) { return strategist::chipStyle(kind); }
    Q_INVOKABLE static int toggledSection(int open, int tapped) { return strategist::toggledSection(open, tapped); }
    // The chip the question shows as chosen: the tapped one, else the recommended one.
    Q_INVOKABLE static int effectiveSelection(int selected, int recommended) { return selected >= 0 ? selected : recommended; }
};
