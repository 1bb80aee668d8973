#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Topics of the help hub, in the order of its topic menu.
enum class HelpTopic {
    goalsStrategy, watching, dashboard, checkIns, messaging, office, publishing, teamSupporters, analytics, ads,
    personalizing, research, documents, creating, accounts,
};
constexpr int helpTopicCount = 15;

QString helpTopicName(HelpTopic topic);            // "goalsStrategy"
QString helpTopicText(HelpTopic topic);            // "HelpTopic.goalsStrategy"
std::optional<HelpTopic> helpTopicFromName(const QString& name); // exact member name

enum class HelpActionKind { supporterPdf };

struct HelpAction {
    QString label;
    HelpActionKind kind;
};

struct HelpPrompt {
    QString question;
    QStringList examples;
    QList<HelpTopic> topics;
    HelpTopic primaryTopic() const { return topics.constFirst(); }
};

struct HelpHowTo {
    QString title;
    QString summary;
    QStringList steps;
    QList<HelpTopic> topics;
    std::optional<HelpAction> action;
    HelpTopic primaryTopic() const { return topics.constFirst(); }
};

const QList<HelpPrompt>& helpPrompts();
const QList<HelpHowTo>& helpHowTos();

// The topic of the page at a route: a prefix matches the route itself, or the route followed
// by "/" or "?".
std::optional<HelpTopic> routeToHelpTopic(const QString& route);
