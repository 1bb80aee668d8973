#pragma once

// What the strategy draft cards derive from a draft: the accounts, topics, cadence and bullets
// of a first-generation plan, the blocks and lock-in values of a second-generation sheet, and
// the labels of a source's check cadence. Pure functions, so every rule is tested on its own.

#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

struct StrategyDraftPayloadV1;
struct StrategyDraftPayloadV2;

namespace strategy_draft {

// --- First generation ---

struct TrackedAccount {
    QString handle;
    QString platform; // "twitter", "linkedin", "youtube" or "website"
    bool operator==(const TrackedAccount&) const = default;
};

struct PlanBullet {
    int index = 0; // its place in the combined list, from 0
    QString title;
    QString fullText;
    std::optional<QString> cadence;
    bool expandable = false;
    bool operator==(const PlanBullet&) const = default;
};

// A text or a list of texts as trimmed, non-empty texts; anything else gives none.
QStringList coerceList(const Json& value);
// Handles per subject in the order twitter, linkedin, youtube, website; duplicates kept.
QList<TrackedAccount> trackedAccounts(const StrategyDraftPayloadV1& draft);
// Subject keywords, then "keyword:<text>" bindings of the decisions; exact duplicates dropped.
QStringList trackedTopics(const StrategyDraftPayloadV1& draft);
std::optional<QString> accountsReasoning(const StrategyDraftPayloadV1& draft);
std::optional<QString> topicsReasoning(const StrategyDraftPayloadV1& draft);
// The smallest positive decision cadence; 0 when there is none.
int minCadenceMinutes(const StrategyDraftPayloadV1& draft);
// "in near real-time" ... "occasionally", for a positive number of minutes.
QString cadenceWord(int minutes);
QString cadenceObjectPhrase(bool hasAccounts, bool hasTopics);
// "I can check <object> <b>word</b>." in styled text, the word in the dark accent.
QString cadenceSentence(int minutes, bool hasAccounts, bool hasTopics);
// The one-line title of an action's prose.
QString actionSummary(const QString& prose);
// The decisions' actions, then the routines, numbered across both.
QList<PlanBullet> planBullets(const StrategyDraftPayloadV1& draft);
// "@" + handle for linkedin and twitter (also when it has one already), else the handle.
QString displayHandle(const QString& handle, const QString& platform);
// The platform's brand colour as "#RRGGBB"; empty for the website (the secondary text colour).
QString accountBrandColor(const QString& platform);
QString heroTitle(const StrategyDraftPayloadV1& draft);
// Who drafted it and when, under the ribbon's title: the brand's product name and "just now".
QString ribbonByline();
// Everything the ratification card draws, for QML.
QVariantMap ratificationView(const StrategyDraftPayloadV1& draft);

// --- Second generation ---

struct LockInValues {
    QString name;
    QString narrative;
    bool operator==(const LockInValues&) const = default;
};

// The fields' texts trimmed; a blank one gives the draft's own, trimmed.
LockInValues lockInValues(const QString& nameField, const QString& noteField, const QString& proposedName,
                          const QString& proposedNarrative);
// The text of the "Folds into" notice; empty without an attached strategy.
QString attachNoticeText(const StrategyDraftPayloadV2& draft);
// Everything the sheet draws, for QML.
QVariantMap sheetView(const StrategyDraftPayloadV2& draft);

// --- Check cadence of one source ---

struct CadencePreset {
    QString label;
    int minutes = 0;
};
const QList<CadencePreset>& cadencePresets();
// A stream without a cadence is checked once a day.
constexpr int kDefaultCadenceMinutes = 1440;
QString displayLabelForMinutes(int minutes);

// --- Tweak note ---

// The note of the tweak dialog: the trimmed text when the dialog was confirmed (true) and the
// text is not blank; nothing for cancel (false), a tap outside (undefined) or a blank text.
std::optional<QString> refinementNote(const QVariant& dialogResult, const QString& text);

} // namespace strategy_draft
