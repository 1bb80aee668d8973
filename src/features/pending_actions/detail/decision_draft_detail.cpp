#include "features/pending_actions/detail/decision_draft_detail.h"

#include "theme/ui/kit_enums.h"
#include "widgets/recipient_ask/recipient_ask_model.h"

#include "repositories/pending_action_repository.h"
#include "services/contact_service.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/contact_validation.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"
#include "utils/path_segment.h"
#include "widgets/recipient_ask/recipient_ask_model.h"

#include <QPointer>
#include <QUrl>

#include <cmath>

namespace {

const QString kSomethingWrong = QStringLiteral("Something went wrong. Try again.");

// A string value trimmed; none when the key is missing or holds another kind.
std::optional<QString> draftText(const Json& obj, std::string_view key)
{
    if (!obj.is_object()) return std::nullopt;
    const Json* v = json::findExact(obj, key);
    if (!v || !v->is_string()) return std::nullopt;
    return json::toQt(v->get<std::string>());
}

QString draftTrimmed(const Json& obj, std::string_view key) { return draftText(obj, key).value_or(QString()).trimmed(); }

const Json* draftObject(const Json& obj, std::string_view key)
{
    if (!obj.is_object()) return nullptr;
    const Json* v = json::findExact(obj, key);
    return v && v->is_object() ? v : nullptr;
}

QStringList draftStrings(const Json& obj, std::string_view key)
{
    QStringList out;
    if (!obj.is_object()) return out;
    const Json* v = json::findExact(obj, key);
    if (!v || !v->is_array()) return out;
    for (const Json& entry : *v) {
        if (entry.is_string()) out.append(json::toQt(entry.get<std::string>()));
    }
    return out;
}

std::optional<QString> dispositionLabel(const QString& outcome)
{
    static const QHash<QString, QString> labels = {
        {QStringLiteral("completed"), QStringLiteral("They answered")},
        {QStringLiteral("answered"), QStringLiteral("They answered")},
        {QStringLiteral("caller_hangup"), QStringLiteral("They ended the call")},
        {QStringLiteral("transferred"), QStringLiteral("They asked for a person")},
        {QStringLiteral("no_answer"), QStringLiteral("No answer")},
        {QStringLiteral("busy"), QStringLiteral("The line was busy")},
        {QStringLiteral("voicemail"), QStringLiteral("It went to voicemail")},
    };
    const auto it = labels.constFind(outcome);
    if (it == labels.constEnd()) return std::nullopt;
    return *it;
}

// The server's "message" of a failed request, trimmed; none when it has none.
std::optional<QString> dioMessage(const RequestFailure& failure)
{
    const QString message = draftTrimmed(failure.body, "message");
    if (message.isEmpty()) return std::nullopt;
    return message;
}

} // namespace

DecisionDraftDetailModel::DecisionDraftDetailModel(Clock& clock, PendingActionRepository& pendingActions, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_api(pendingActions)
    , m_http(pendingActions.client())
{
}

DecisionDraftDetailModel::~DecisionDraftDetailModel() = default;

void DecisionDraftDetailModel::setInputs(Inputs inputs)
{
    if (inputs.actionId != m_inputs.actionId) resetState();
    if (!inputs.payload.is_object()) inputs.payload = Json::object();
    m_inputs = std::move(inputs);
    armStaleTimer();
    Q_EMIT changed();
}

void DecisionDraftDetailModel::resetState()
{
    ++m_actionGeneration;
    m_busy = false;
    m_composeError.reset();
    m_recipientError.reset();
    m_chosenAnswer.reset();
    m_transcriptOpen = false;
}

void DecisionDraftDetailModel::setBusy(bool busy)
{
    if (m_busy == busy) return;
    m_busy = busy;
    Q_EMIT changed();
}

// --- derived values ---

bool DecisionDraftDetailModel::isOptionsPhase() const
{
    return draftText(payload(), "phase").value_or(QStringLiteral("drafted")) == QLatin1String("options");
}

QString DecisionDraftDetailModel::situationText() const
{
    const QString situation = draftTrimmed(payload(), "situation");
    return situation.isEmpty() ? QStringLiteral("I need to know how you'd like to reach out before I can draft anything.") : situation;
}

DecisionDraftDetailModel::ChannelCard DecisionDraftDetailModel::channelCard() const
{
    const QString mode = channelCardMode();
    if (mode == QLatin1String("connect")) return ChannelCard::Connect;
    if (mode == QLatin1String("options")) return ChannelCard::Options;
    return ChannelCard::None;
}

DecisionDraftDetailModel::Missing DecisionDraftDetailModel::missing() const
{
    const QString kind = missingKind();
    if (kind == QLatin1String("phone")) return Missing::Phone;
    if (kind == QLatin1String("email")) return Missing::Email;
    return Missing::Nothing;
}

int DecisionDraftDetailModel::callToneValue() const
{
    const QString tone = callTone();
    if (tone == QLatin1String("warning")) return ElegantTone::Warning;
    if (tone == QLatin1String("success")) return ElegantTone::Success;
    if (tone == QLatin1String("critical")) return ElegantTone::Critical;
    return ElegantTone::Info;
}

QString DecisionDraftDetailModel::channelCardMode() const
{
    if (draftObject(payload(), "connectHint")) return QStringLiteral("connect");
    return channelOptions().isEmpty() ? QStringLiteral("none") : QStringLiteral("options");
}

bool DecisionDraftDetailModel::showGoToSettings() const
{
    const Json* hint = draftObject(payload(), "connectHint");
    return hint && !draftTrimmed(*hint, "connectRoute").isEmpty();
}

QVariantList DecisionDraftDetailModel::channelOptions() const
{
    QVariantList out;
    const Json* options = json::findExact(payload(), "options");
    if (!options || !options->is_array()) return out;
    for (const Json& entry : *options) {
        if (!entry.is_object()) continue;
        // The option's own texts of another kind count as empty here rather than failing the card.
        const QString channel = draftText(entry, "channel").value_or(QString());
        const QString label = draftText(entry, "label").value_or(QString());
        out.append(QVariantMap{{QStringLiteral("label"), label.isEmpty() ? channel : label}, {QStringLiteral("channel"), channel}});
    }
    return out;
}

QVariantList DecisionDraftDetailModel::ruleLinks() const
{
    QStringList ids;
    const std::optional<QString> primary = draftText(payload(), "decisionId");
    if (primary && !primary->trimmed().isEmpty()) ids.append(*primary);
    for (const QString& id : draftStrings(payload(), "contributingDecisionIds")) {
        if (!ids.contains(id)) ids.append(id);
    }
    QVariantList out;
    for (const QString& id : ids) {
        const QString label = m_inputs.decisionLabels.value(id).trimmed();
        out.append(QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("label"), label.isEmpty() ? shortId(id) : label}});
    }
    return out;
}

QString DecisionDraftDetailModel::shortId(const QString& id) { return id.size() > 8 ? id.left(8) + QStringLiteral("…") : id; }

QString DecisionDraftDetailModel::ruleRoute(const QString& id)
{
    return QStringLiteral("/decisions/") + pathSegment(id);
}

QStringList DecisionDraftDetailModel::draftChips() const
{
    QStringList out;
    const QString channel = draftTrimmed(payload(), "channel");
    const QString kind = draftTrimmed(payload(), "artifactKind");
    if (!channel.isEmpty()) out.append(channel.toUpper());
    if (!kind.isEmpty()) out.append(kind);
    return out;
}

QString DecisionDraftDetailModel::draftBody() const { return draftText(payload(), "draftBody").value_or(QString()); }

QString DecisionDraftDetailModel::draftTitle() const
{
    return draftBody().isEmpty() ? QStringLiteral("No draft available yet") : QStringLiteral("Draft ready for your review");
}

Json DecisionDraftDetailModel::recipient() const
{
    const Json* r = draftObject(payload(), "recipient");
    return r ? *r : Json::object();
}

QString DecisionDraftDetailModel::recipientName() const
{
    const std::optional<QString> name = draftText(recipient(), "name");
    return name && !name->isEmpty() ? *name : QString();
}

std::optional<QString> DecisionDraftDetailModel::recipientContactId() const
{
    const std::optional<QString> id = draftText(recipient(), "contactId");
    if (!id || id->isEmpty()) return std::nullopt;
    return id;
}

std::optional<QString> DecisionDraftDetailModel::resolvedChannel() const
{
    const QString chosen = draftTrimmed(payload(), "chosenChannel");
    if (!chosen.isEmpty()) return chosen;
    const QString channel = draftTrimmed(payload(), "channel");
    if (!channel.isEmpty()) return channel;
    return std::nullopt;
}

std::optional<QString> DecisionDraftDetailModel::deriveMissing() const
{
    if (draftText(payload(), "phase") != QStringLiteral("drafted") || !recipientContactId()) return std::nullopt;
    const QString missing = draftTrimmed(payload(), "missingInfo");
    if (missing == QLatin1String("phone") || missing == QLatin1String("email")) return missing;
    const std::optional<QString> channel = resolvedChannel();
    if (!channel) return std::nullopt;
    const Json r = recipient();
    const QString phone = draftTrimmed(r, "phone");
    if (*channel == QLatin1String("voice")) {
        if (!isDialablePhone(phone)) return QStringLiteral("phone");
    } else if (*channel == QLatin1String("whatsapp")) {
        if (phone.isEmpty()) return QStringLiteral("phone");
    } else if (*channel == QLatin1String("email")) {
        if (draftTrimmed(r, "email").isEmpty()) return QStringLiteral("email");
    }
    return std::nullopt;
}

QVariantList DecisionDraftDetailModel::recipientSuggestions() const
{
    QList<RecipientSuggestion> out;
    if (missingKind().isEmpty()) return {};
    const Json who = recipient();
    const Json* list = json::findExact(who, "suggestions");
    if (!list || !list->is_array()) return {};
    int taken = 0;
    for (const Json& entry : *list) {
        if (!entry.is_object()) continue;
        if (taken++ >= 3) break; // the card reads the first three suggestions only
        try {
            out.append(RecipientSuggestion::fromJson(entry));
        } catch (const json::TypeError&) {
            continue;
        }
    }
    return RecipientAskModel::suggestionsToVariant(out);
}

bool DecisionDraftDetailModel::isValidRecipientValue(const QString& kind, const QString& text) const
{
    return RecipientAskModel::isValidValue(kind == QLatin1String("phone") ? RecipientAskModel::Phone : RecipientAskModel::Email, text.trimmed());
}

QString DecisionDraftDetailModel::recipientFieldWarning(const QString& kind, const QString& text) const
{
    if (text.trimmed().isEmpty()) return {};
    return RecipientAskModel::fieldErrorFor(kind == QLatin1String("phone") ? RecipientAskModel::Phone : RecipientAskModel::Email, text.trimmed());
}

// --- call ---

bool DecisionDraftDetailModel::hasCall() const { return draftObject(payload(), "call") != nullptr; }

std::optional<QDateTime> DecisionDraftDetailModel::dialingSince() const
{
    const Json* call = draftObject(payload(), "call");
    if (!call || draftTrimmed(*call, "status") != QLatin1String("dialing")) return std::nullopt;
    // "requestedAt" stands in only when "dispatchedAt" is absent or null, not when it is empty.
    const Json* dispatched = json::findExact(*call, "dispatchedAt");
    const std::optional<QString> text = dispatched ? draftText(*call, "dispatchedAt") : draftText(*call, "requestedAt");
    if (!text || text->isEmpty()) return std::nullopt;
    return json::parseIsoTime(*text);
}

bool DecisionDraftDetailModel::isStaleDialing() const
{
    const std::optional<QDateTime> since = dialingSince();
    if (!since) return false;
    return since->toUTC().msecsTo(m_clock.now().toUTC()) > kStaleDialingSeconds * 1000;
}

void DecisionDraftDetailModel::armStaleTimer()
{
    const int generation = ++m_timerGeneration;
    const std::optional<QDateTime> since = dialingSince();
    if (!since || isStaleDialing()) return;
    // One millisecond past the mark: exactly ten minutes is still fresh.
    const qint64 waitMs = m_clock.now().toUTC().msecsTo(since->toUTC()) + kStaleDialingSeconds * 1000 + 1;
    detach(staleTimer(generation, std::max<qint64>(waitMs, 1)), QStringLiteral("[DecisionDraftDetail] stale call timer"));
}

QCoro::Task<void> DecisionDraftDetailModel::staleTimer(int generation, qint64 waitMs)
{
    QPointer<DecisionDraftDetailModel> self(this);
    co_await m_clock.delay(std::chrono::milliseconds(waitMs), self.data());
    if (!self || generation != m_timerGeneration) co_return;
    Q_EMIT changed();
}

QString DecisionDraftDetailModel::callTone() const
{
    const Json* call = draftObject(payload(), "call");
    if (!call) return QStringLiteral("info");
    if (isStaleDialing()) return QStringLiteral("warning");
    const QString status = draftTrimmed(*call, "status");
    if (status == QLatin1String("answered")) return QStringLiteral("success");
    if (status == QLatin1String("no_answer")) return QStringLiteral("warning");
    if (status == QLatin1String("failed") || status == QLatin1String("blocked")) return QStringLiteral("critical");
    return QStringLiteral("info");
}

bool DecisionDraftDetailModel::callInProgress() const
{
    const Json* call = draftObject(payload(), "call");
    return call && draftTrimmed(*call, "status") == QLatin1String("dialing") && !isStaleDialing();
}

QString DecisionDraftDetailModel::callHeading() const
{
    return callInProgress() ? QStringLiteral("Calling now…") : QStringLiteral("How the call went");
}

std::optional<QString> DecisionDraftDetailModel::callSummary() const
{
    const Json* call = draftObject(payload(), "call");
    if (!call) return std::nullopt;
    const QString status = draftTrimmed(*call, "status");
    const QString outcome = draftTrimmed(*call, "callOutcome");
    if (status == QLatin1String("answered")) {
        QStringList parts;
        if (const std::optional<QString> label = dispositionLabel(outcome)) parts.append(*label);
        const Json* talk = json::findExact(*call, "talkMs");
        if (talk && talk->is_number() && std::trunc(talk->get<double>()) > 0) {
            const qint64 seconds = std::llround(talk->get<double>() / 1000.0);
            parts.append(QStringLiteral("Talked for ") + QString::number(seconds) + QStringLiteral(" seconds"));
        }
        return parts.isEmpty() ? QStringLiteral("The call finished.") : parts.join(QStringLiteral(" · "));
    }
    if (status == QLatin1String("no_answer")) {
        if (outcome == QLatin1String("busy")) return QStringLiteral("The line was busy. You can try again later.");
        if (outcome == QLatin1String("voicemail")) return QStringLiteral("It went to voicemail. You can try again later.");
        return QStringLiteral("No answer. You can try again later.");
    }
    if (status == QLatin1String("failed")) return QStringLiteral("The call could not be placed. You can try again.");
    if (status == QLatin1String("blocked")) return QStringLiteral("The call was not placed.");
    return std::nullopt;
}

QString DecisionDraftDetailModel::callBody() const
{
    if (callInProgress()) return QStringLiteral("We're calling now. You'll see the outcome here once the call ends.");
    if (isStaleDialing()) return QStringLiteral("We have not heard back about this call.");
    return callSummary().value_or(QString());
}

QString DecisionDraftDetailModel::callDiagnostic() const
{
    const Json* call = draftObject(payload(), "call");
    if (!call || isStaleDialing()) return {};
    const QString status = draftTrimmed(*call, "status");
    if (status == QLatin1String("failed")) return draftTrimmed(*call, "failureReason");
    if (status == QLatin1String("blocked")) return draftTrimmed(*call, "blockedReason");
    return {};
}

QString DecisionDraftDetailModel::callTranscript() const
{
    const Json* call = draftObject(payload(), "call");
    return call ? draftTrimmed(*call, "transcriptSnippet") : QString();
}

// --- ambiguity ---

bool DecisionDraftDetailModel::showAmbiguity() const { return draftObject(payload(), "ambiguity") && !ambiguityQuestion().isEmpty(); }

QString DecisionDraftDetailModel::ambiguityQuestion() const
{
    const Json* a = draftObject(payload(), "ambiguity");
    return a ? draftTrimmed(*a, "question") : QString();
}

QStringList DecisionDraftDetailModel::ambiguityOptions() const
{
    const Json* a = draftObject(payload(), "ambiguity");
    return a ? draftStrings(*a, "options") : QStringList();
}

bool DecisionDraftDetailModel::approveEnabled() const
{
    const bool resolved = !draftObject(payload(), "ambiguity") || m_chosenAnswer.has_value();
    return m_inputs.showActions && !m_inputs.isProcessing && resolved && !draftBody().isEmpty();
}

// --- actions ---

void DecisionDraftDetailModel::pickChannel(int index)
{
    const QVariantList options = channelOptions();
    if (index < 0 || index >= options.size() || !channelsEnabled()) return;
    const QVariantMap chosen = options.at(index).toMap();
    ActionOption option;
    option.channel = chosen.value(QStringLiteral("channel")).toString();
    option.label = chosen.value(QStringLiteral("label")).toString();
    detach(pickChannelTask(std::move(option)), QStringLiteral("[DecisionDraftDetail] compose"));
}

QCoro::Task<void> DecisionDraftDetailModel::pickChannelTask(ActionOption option)
{
    if (m_busy) co_return;
    QPointer<DecisionDraftDetailModel> self(this);
    const int generation = m_actionGeneration;
    const auto gone = [&] { return !self || generation != m_actionGeneration; };
    m_composeError.reset();
    setBusy(true);
    std::optional<QString> error;
    try {
        const QString id = m_inputs.actionId;
        const QString channel = option.channel;
        co_await m_api.compose(id, channel);
        if (gone()) co_return;
        if (m_host.reload) co_await m_host.reload();
        if (gone()) co_return;
    } catch (const DecisionComposeError& e) {
        const QString reason = e.reason.trimmed();
        error = reason.isEmpty() ? QStringLiteral("That didn't work. Try again.") : reason;
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << "[DecisionDraftDetail] compose failed:" << e.what();
        error = kSomethingWrong;
    }
    if (gone()) co_return;
    m_composeError = error;
    m_busy = false;
    Q_EMIT changed();
}

void DecisionDraftDetailModel::supplyRecipient(const QString& value, const QString& adoptedFrom)
{
    const QString kind = missingKind();
    if (kind.isEmpty()) return;
    const QString trimmed = value.trimmed();
    std::optional<QString> phone;
    std::optional<QString> email;
    (kind == QLatin1String("phone") ? phone : email) = trimmed;
    detach(supplyRecipientTask(phone, email, adoptedFrom.isEmpty() ? std::nullopt : std::optional<QString>(adoptedFrom)), QStringLiteral("[DecisionDraftDetail] recipient save"));
}

void DecisionDraftDetailModel::saveRecipient(const QString& phone, const QString& email, const QString& adoptedFrom)
{
    supplyRecipient(phone.isEmpty() ? email : phone, adoptedFrom);
}

QCoro::Task<void> DecisionDraftDetailModel::supplyRecipientTask(std::optional<QString> phone, std::optional<QString> email,
                                                                 std::optional<QString> adoptedFrom)
{
    const std::optional<QString> contactId = recipientContactId();
    if (m_busy || !contactId) co_return;
    QPointer<DecisionDraftDetailModel> self(this);
    const int generation = m_actionGeneration;
    m_recipientError.reset();
    setBusy(true);
    ContactService::ContactUpdate update;
    update.email = email;
    update.phone = phone;
    if (adoptedFrom) update.metadata = Json{{"adoptedFrom", adoptedFrom->toStdString()}};
    std::optional<QString> error;
    try {
        ContactService contacts(m_http);
        const QString id = *contactId;
        co_await contacts.updateContact(id, std::move(update));
    } catch (const std::exception& e) {
        const std::optional<RequestFailure> failure = requestFailureOf(e);
        error = failure ? dioMessage(*failure).value_or(kSomethingWrong) : kSomethingWrong;
    }
    if (!self || generation != m_actionGeneration) co_return;
    m_busy = false;
    if (error) {
        m_recipientError = error;
        Q_EMIT changed();
        co_return;
    }
    Q_EMIT changed();
    // Compose again for the now complete recipient; the result lands in the compose error.
    if (const std::optional<QString> channel = resolvedChannel()) {
        ActionOption option;
        option.channel = *channel;
        option.label = *channel;
        option.artifactKind = draftTrimmed(payload(), "artifactKind");
        co_await pickChannelTask(std::move(option));
    }
}

void DecisionDraftDetailModel::cancelRecipient()
{
    if (m_busy) return;
    Q_EMIT dropConfirmRequested();
}

void DecisionDraftDetailModel::answerDrop(bool confirmed)
{
    if (!confirmed || !m_host.decline) return;
    detach(m_host.decline(), QStringLiteral("[DecisionDraftDetail] decline"));
}

void DecisionDraftDetailModel::chooseAnswer(const QString& answer)
{
    if (m_inputs.isProcessing || !ambiguityOptions().contains(answer)) return;
    m_chosenAnswer = answer;
    Q_EMIT changed();
}

void DecisionDraftDetailModel::toggleTranscript()
{
    m_transcriptOpen = !m_transcriptOpen;
    Q_EMIT changed();
}

void DecisionDraftDetailModel::approve()
{
    if (!approveEnabled() || !m_host.approve) return;
    detach(m_host.approve(m_chosenAnswer), QStringLiteral("[DecisionDraftDetail] approve"));
}

void DecisionDraftDetailModel::decline()
{
    if (!m_inputs.showActions || m_inputs.isProcessing || !m_host.decline) return;
    detach(m_host.decline(), QStringLiteral("[DecisionDraftDetail] decline"));
}

void DecisionDraftDetailModel::refine()
{
    if (!m_inputs.showActions || m_inputs.isProcessing || !m_host.refine) return;
    detach(m_host.refine(), QStringLiteral("[DecisionDraftDetail] refine"));
}

void DecisionDraftDetailModel::openConnectRoute()
{
    const Json* hint = draftObject(payload(), "connectHint");
    const QString route = hint ? draftTrimmed(*hint, "connectRoute") : QString();
    if (route.isEmpty() || !m_host.openRoute) return;
    if (!m_host.openRoute(route)) qCDebug(lcUi).noquote() << "[DecisionDraftDetail] connect route not known to the router";
}

void DecisionDraftDetailModel::openRule(const QString& id)
{
    if (id.isEmpty() || !m_host.openRoute) return;
    m_host.openRoute(ruleRoute(id));
}
