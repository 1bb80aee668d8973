#pragma once

// Behind the decision draft card of the pending action detail page. The card shows one of two
// views: the options view (the assistant needs a channel before it drafts) and the drafted view
// (the draft, a missing recipient detail, the call placed for it, a clarifying question, the
// rules behind it and the decision row). Everything shown comes from the payload the host
// hands in; the card's own state (busy flag, errors, the chosen answer, the transcript flag)
// lives here and survives the host's reloads. It is reset only when the action id changes.
//
// The card calls the compose action and the contact service itself, and asks the host to
// reload after each change it makes. Every step after an await checks that the card is still
// there and still on the same action.

#include "models/widget_action_queue.h"
#include "services/decision_draft_action_api.h"
#include "utils/clock.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

class DioClient;

class DecisionDraftDetailModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the decision draft content")
    Q_PROPERTY(QString actionId READ actionId NOTIFY changed)
    Q_PROPERTY(bool isOptionsPhase READ isOptionsPhase NOTIFY changed)
    Q_PROPERTY(bool isProcessing READ isProcessing NOTIFY changed)
    Q_PROPERTY(bool showActions READ showActions NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // Options view.
    Q_PROPERTY(QString situationText READ situationText NOTIFY changed)
    Q_PROPERTY(ChannelCard channelCard READ channelCard NOTIFY changed)
    Q_PROPERTY(bool showGoToSettings READ showGoToSettings NOTIFY changed)
    // {label, channel} per option, in payload order.
    Q_PROPERTY(QVariantList channelOptions READ channelOptions NOTIFY changed)
    Q_PROPERTY(bool channelsEnabled READ channelsEnabled NOTIFY changed)
    // Shown under the channel choices while not busy.
    Q_PROPERTY(QString composeError READ composeError NOTIFY changed)
    // Both views: {id, label} per rule.
    Q_PROPERTY(QVariantList ruleLinks READ ruleLinks NOTIFY changed)
    // Drafted view.
    Q_PROPERTY(QStringList draftChips READ draftChips NOTIFY changed)
    Q_PROPERTY(QString draftTitle READ draftTitle NOTIFY changed)
    Q_PROPERTY(QString draftBody READ draftBody NOTIFY changed)
    // What the recipient still lacks: Nothing, Phone or Email.
    Q_PROPERTY(Missing missing READ missing NOTIFY changed)
    // The same as its wire word ("phone", "email" or ""), for the recipient ask, which the action
    // queue configures with the word its items carry.
    Q_PROPERTY(QString missingKind READ missingKind NOTIFY changed)
    Q_PROPERTY(QString recipientName READ recipientName NOTIFY changed)
    // The first three suggestions of the recipient ({source, label, email, phone}), for the ask.
    Q_PROPERTY(QVariantList recipientSuggestions READ recipientSuggestions NOTIFY changed)
    Q_PROPERTY(QString recipientError READ recipientError NOTIFY changed)
    Q_PROPERTY(bool hasCall READ hasCall NOTIFY changed)
    // An ElegantTone: Info, Success, Warning or Critical.
    Q_PROPERTY(int callToneValue READ callToneValue NOTIFY changed)
    Q_PROPERTY(QString callHeading READ callHeading NOTIFY changed)
    Q_PROPERTY(QString callBody READ callBody NOTIFY changed)
    // A fresh dialing call: the progress ring shows.
    Q_PROPERTY(bool callInProgress READ callInProgress NOTIFY changed)
    Q_PROPERTY(QString callDiagnostic READ callDiagnostic NOTIFY changed)
    Q_PROPERTY(QString callTranscript READ callTranscript NOTIFY changed)
    Q_PROPERTY(bool transcriptOpen READ transcriptOpen NOTIFY changed)
    Q_PROPERTY(bool showAmbiguity READ showAmbiguity NOTIFY changed)
    Q_PROPERTY(QString ambiguityQuestion READ ambiguityQuestion NOTIFY changed)
    Q_PROPERTY(QStringList ambiguityOptions READ ambiguityOptions NOTIFY changed)
    Q_PROPERTY(QString chosenAnswer READ chosenAnswer NOTIFY changed)
    Q_PROPERTY(bool approveEnabled READ approveEnabled NOTIFY changed)

public:
    // The clock times a dialing call's turn to stale; the drafts are composed, sent and reopened
    // through pendingActions.
    DecisionDraftDetailModel(Clock& clock, PendingActionRepository& pendingActions, QObject* parent = nullptr);
    ~DecisionDraftDetailModel() override;

    // What the host hands in on every (re)build. A new action id resets the card's state.
    struct Inputs {
        QString actionId;
        Json payload = Json::object();
        QHash<QString, QString> decisionLabels;
        bool isProcessing = false;
        bool showActions = true;
    };
    void setInputs(Inputs inputs);

    // The host's operations. Each may be left empty (it then does nothing).
    struct Host {
        std::function<QCoro::Task<void>(std::optional<QString> chosenChannel)> approve;
        std::function<QCoro::Task<void>()> decline;
        std::function<QCoro::Task<void>()> refine;
        std::function<QCoro::Task<void>()> reload;
        // Opens a route on top of the current page; false when the router does not know it.
        std::function<bool(const QString& route)> openRoute;
    };
    void setHost(Host host) { m_host = std::move(host); }

    QString actionId() const { return m_inputs.actionId; }
    bool isOptionsPhase() const;
    bool isProcessing() const { return m_inputs.isProcessing; }
    bool showActions() const { return m_inputs.showActions; }
    bool busy() const { return m_busy; }
    QString situationText() const;
    enum class ChannelCard { Connect, Options, None };
    Q_ENUM(ChannelCard)
    enum class Missing { Nothing, Phone, Email };
    Q_ENUM(Missing)
    ChannelCard channelCard() const;
    Missing missing() const;
    int callToneValue() const;
    // "connect", "options" or "none", for logs and tests.
    QString channelCardMode() const;
    bool showGoToSettings() const;
    QVariantList channelOptions() const;
    bool channelsEnabled() const { return m_inputs.showActions && !m_inputs.isProcessing && !m_busy; }
    QString composeError() const { return m_composeError.value_or(QString()); }
    QVariantList ruleLinks() const;
    QStringList draftChips() const;
    QString draftTitle() const;
    QString draftBody() const;
    // "phone", "email" or "" when nothing is missing.
    QString missingKind() const { return deriveMissing().value_or(QString()); }
    QString recipientName() const;
    QVariantList recipientSuggestions() const;
    QString recipientError() const { return m_recipientError.value_or(QString()); }
    bool hasCall() const;
    // "info", "success", "warning" or "critical".
    QString callTone() const;
    QString callHeading() const;
    QString callBody() const;
    bool callInProgress() const;
    QString callDiagnostic() const;
    QString callTranscript() const;
    bool transcriptOpen() const { return m_transcriptOpen; }
    bool showAmbiguity() const;
    QString ambiguityQuestion() const;
    QStringList ambiguityOptions() const;
    QString chosenAnswer() const { return m_chosenAnswer.value_or(QString()); }
    bool approveEnabled() const;

    // Which recipient detail is missing: only for phase "drafted" with a contact to complete;
    // the server's word first, else what the resolved channel lacks.
    std::optional<QString> deriveMissing() const;
    // "chosenChannel", else "channel", trimmed; none when both are blank.
    std::optional<QString> resolvedChannel() const;
    // The call is dialing and nothing was heard for more than ten minutes.
    bool isStaleDialing() const;
    // "Talked for 62 seconds" and the like, for the answered and unanswered calls.
    std::optional<QString> callSummary() const;

    // The recipient step's value check: a dialable phone, or an e-mail address that can receive mail.
    Q_INVOKABLE bool isValidRecipientValue(const QString& kind, const QString& text) const;
    // The warning under the recipient field; "" while the text is empty or valid.
    Q_INVOKABLE QString recipientFieldWarning(const QString& kind, const QString& text) const;
    // The same for the kind the recipient lacks now.
    Q_INVOKABLE bool isValidMissingValue(const QString& text) const { return isValidRecipientValue(missingKind(), text); }
    Q_INVOKABLE QString missingFieldWarning(const QString& text) const { return recipientFieldWarning(missingKind(), text); }

    Q_INVOKABLE void pickChannel(int index);
    Q_INVOKABLE void openConnectRoute();
    Q_INVOKABLE void openRule(const QString& id);
    // The recipient step's save: the value of the missing kind, and the source of an accepted suggestion.
    Q_INVOKABLE void supplyRecipient(const QString& value, const QString& adoptedFrom = {});
    // The recipient ask's save: the one of phone and email that is set.
    Q_INVOKABLE void saveRecipient(const QString& phone, const QString& email, const QString& adoptedFrom);
    // "Not now" of the recipient step: asks first (dropConfirmRequested).
    Q_INVOKABLE void cancelRecipient();
    // The answer of that question: true only for "Drop it".
    Q_INVOKABLE void answerDrop(bool confirmed);
    Q_INVOKABLE void chooseAnswer(const QString& answer);
    Q_INVOKABLE void toggleTranscript();
    Q_INVOKABLE void approve();
    Q_INVOKABLE void decline();
    Q_INVOKABLE void refine();

    // The awaitable forms (tests wait on them).
    QCoro::Task<void> pickChannelTask(ActionOption option);
    QCoro::Task<void> supplyRecipientTask(std::optional<QString> phone, std::optional<QString> email, std::optional<QString> adoptedFrom);

    // The decision detail page of a rule.
    static QString ruleRoute(const QString& id);
    // The first 8 characters and "…" for a longer id.
    static QString shortId(const QString& id);

    // More than this without news turns a dialing call stale.
    static constexpr qint64 kStaleDialingSeconds = 600;

Q_SIGNALS:
    void changed();
    void dropConfirmRequested();
    // The host asks what to change in the draft.
    void refineRequested();

private:
    const Json& payload() const { return m_inputs.payload; }
    Json recipient() const;
    std::optional<QString> recipientContactId() const;
    std::optional<QDateTime> dialingSince() const;
    void armStaleTimer();
    QCoro::Task<void> staleTimer(int generation, qint64 waitMs);
    void setBusy(bool busy);
    void resetState();

    Clock& m_clock;
    Inputs m_inputs;
    Host m_host;
    DecisionDraftActionApi m_api;
    // The repository's client, which the recipient's contact is updated through.
    DioClient& m_http;
    bool m_busy = false;
    std::optional<QString> m_composeError;
    std::optional<QString> m_recipientError;
    std::optional<QString> m_chosenAnswer;
    bool m_transcriptOpen = false;
    // Rises with every new action id, so late results of the old one change nothing.
    int m_actionGeneration = 0;
    int m_timerGeneration = 0;
};
