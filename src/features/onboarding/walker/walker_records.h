#pragma once

// The records of the onboarding walker's replies, read strictly. Every reading gives the whole
// record or throws json::TypeError; it never gives a part of one. The shared rules:
// - text: a JSON string or absent (null is absent); a required text must be a string;
// - flag: a JSON boolean or absent; number: any JSON number or absent;
// - whole number: any JSON number with its fraction cut (3.7 -> 3), absent 0;
// - list of records: a list or absent; its map elements read in order, every other one skipped;
// - a key "accepted, not held" is checked for its kind and dropped.
// PendingCategoryReview alone gives nothing (not a failure) without its goal or category.

#include "features/onboarding/research/operates_candidates.h"
#include "utils/json.h"

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// How a substep is answered: on the walker page through a card (module), as a research piece
// (research), or on a page of its own / the introduction (meta, also for every unknown word).
enum class WalkerSubstepKind { module, research, meta };
WalkerSubstepKind walkerSubstepKindFromWire(const std::optional<QString>& word);

struct WalkerProgress {
    int completed = 0;
    int total = 0;
    static WalkerProgress fromJson(const Json& json);
};

struct WalkerCurrentSubstep {
    QString moduleId;
    QString substepId;
    WalkerSubstepKind kind = WalkerSubstepKind::meta;
    // The answer type's wire word; only read for kind module.
    QString answerType = QStringLiteral("text");
    std::optional<QString> title;
    std::optional<QString> description;
    // Always an object.
    Json config = Json::object();

    static WalkerCurrentSubstep fromJson(const Json& json);
};

struct ResearchPieceStatus {
    QString status;
    std::optional<QString> source;
    std::optional<QString> content;

    bool isTerminal() const { return status == QLatin1String("COMPLETED") || status == QLatin1String("SKIPPED"); }
    bool isAnsweredViaInterview() const { return source == QStringLiteral("qa_interview"); }
    static ResearchPieceStatus fromJson(const Json& json);
};

struct WalkerState {
    // Absent: every substep is done and onboarding can be completed.
    std::optional<WalkerCurrentSubstep> currentSubstep;
    WalkerProgress progress;
    // Research substep id to its status, in the reply's order; values that are no map skipped.
    QList<QPair<QString, ResearchPieceStatus>> researchStatuses;
    bool personaSet = true;

    static WalkerState fromJson(const Json& json);
};

// What completing onboarding set going; handed to the completion page.
struct WalkerCompletion {
    QStringList modulesActivated;
    int mandatesCount = 0;
    int subjectsCount = 0;
    int streamsCount = 0;
    int connectionsCount = 0;
    std::optional<QString> firstBriefingAt;

    static WalkerCompletion fromJson(const Json& json);
};
Q_DECLARE_METATYPE(WalkerCompletion)

// Any value; a number is a fraction held within 0..1, everything else 0.
double walkerConfidence(const Json* value);

struct SubstepCandidate {
    QString id;
    QString label;
    double confidence = 0;
    static SubstepCandidate fromJson(const Json& json);
};

struct SubstepGenerateResult {
    QList<SubstepCandidate> candidates;
    // The raw elements of "pamperingHooks", read by the strip that shows them.
    Json pamperingHooks = Json::array();
    std::optional<OperatesCandidates> operatesCandidates;
    std::optional<QString> summary;
    QString source = QStringLiteral("catalog-defaults");
    bool autoSkipped = false;

    static SubstepGenerateResult fromJson(const Json& json);
};

struct SubstepGenerateGenerating { };
struct SubstepGenerateReady {
    SubstepGenerateResult result;
};
struct SubstepGenerateFailed {
    QString message;
};
using SubstepGenerateAsyncResult = std::variant<SubstepGenerateGenerating, SubstepGenerateReady, SubstepGenerateFailed>;

struct ConditionalConnectionGap {
    QString provider;
    QStringList achievementTypes;
    QString rationale;
    QString mode = QStringLiteral("native");
    std::optional<QString> category;
    std::optional<QString> satisfyGroup;
    bool requested = false;
    std::optional<QString> displayName;

    bool isAssisted() const { return mode == QLatin1String("assisted"); }
    static ConditionalConnectionGap fromJson(const Json& json);
};

struct PersonaConnectionEntry {
    QString provider;
    bool recommended = false;
    std::optional<QString> rationale;
    // A text held as it came, or an object; anything else absent (null).
    Json requirement;

    bool isRequired() const { return requirement.is_string() && requirement.get<std::string>() == "required"; }
    std::optional<QString> atLeastOneOfGroup() const;
    static PersonaConnectionEntry fromJson(const Json& json);
};

struct LinkedInCompanyOption {
    QString slug;
    QString displayName;
    bool isCompany = false;
    std::optional<QString> logoUrl;
    static LinkedInCompanyOption fromJson(const Json& json);
};

struct LinkedInCompanyAnchor {
    QList<LinkedInCompanyOption> options;
    bool needsSelection = false;
    std::optional<QString> target;
    static LinkedInCompanyAnchor fromJson(const Json& json);
};

struct IdentityHintHandle {
    QString platform;
    QString handle;
    static IdentityHintHandle fromJson(const Json& json);
};

// Read from the reply's "data" (absent or null reads as empty; another kind fails).
struct IdentityHint {
    std::optional<QString> name;
    QList<IdentityHintHandle> handles;
    std::optional<QString> website;
    std::optional<QString> roleLabel;

    bool isEmpty() const { return !name && handles.isEmpty() && !website && !roleLabel; }
    static IdentityHint fromJson(const Json& json);
};

struct ResearchSubstepEntry {
    QString id;
    QString title;
    std::optional<QString> description;
    static ResearchSubstepEntry fromJson(const Json& json);
};

struct AchievementProposalEntry {
    QString title;
    QString type;
    double confidence = 0;
    QString rationale;
    static AchievementProposalEntry fromJson(const Json& json);
};

// A goal whose inferred category the user is asked to confirm.
struct PendingCategoryReview {
    QString goalId;
    // Trimmed; "this Goal" when absent or blank.
    QString goalName;
    // Upper-cased.
    QString category;
    double confidence = 0;
    std::optional<QString> reasoning;

    // Nothing without a goal id or a category; a field of the wrong kind throws.
    static std::optional<PendingCategoryReview> fromJson(const Json& json);
};

// The reviews a commit reply asks for: the map elements of its "categoryInferences" list whose
// "needsConfirmation" is the JSON true, read with PendingCategoryReview::fromJson, those that
// give nothing dropped. No list there gives none; an element with a field of the wrong kind
// throws json::TypeError.
QList<PendingCategoryReview> pendingCategoryReviews(const Json& reply);
