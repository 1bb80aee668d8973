#include "features/onboarding/step_list/onboarding_qa_card_controller.h"

#include "config/env_config.h"
#include "utils/async.h"
#include "utils/url_opener.h"

#include <QPointer>
#include <QUrl>

using step_list::QAAnswerType;

namespace qa_card {

QString humaniseKey(const QString& key)
{
    if (key.isEmpty()) return key;
    QString spaced;
    for (const QChar c : key) {
        if (c.isUpper()) {
            spaced += QLatin1Char(' ');
            spaced += c.toLower();
        } else {
            spaced += c;
        }
    }
    spaced = spaced.trimmed();
    if (!spaced.isEmpty()) spaced[0] = spaced[0].toUpper();
    return spaced;
}

namespace {
std::optional<QString> qaRowValue(const Json& value)
{
    if (value.is_string() || value.is_number() || value.is_boolean()) return json::toText(value);
    if (value.is_array()) {
        QStringList parts;
        for (const Json& item : value) {
            if (!item.is_string() && !item.is_number()) return std::nullopt;
            parts << json::toText(item);
        }
        return parts.join(QStringLiteral(", "));
    }
    return std::nullopt;
}
} // namespace

QList<QPair<QString, QString>> doneRows(const std::optional<Json>& extracted, int limit)
{
    QList<QPair<QString, QString>> rows;
    if (!extracted || !extracted->is_object()) return rows;
    for (auto it = extracted->begin(); it != extracted->end() && rows.size() < limit; ++it) {
        if (const std::optional<QString> value = qaRowValue(it.value()))
            rows.append({humaniseKey(QString::fromStdString(it.key())), *value});
    }
    return rows;
}

std::optional<Provider> providerFor(const QString& word)
{
    const QString key = word.toLower();
    if (key == QLatin1String("twitter") || key == QLatin1String("x"))
        return Provider{QStringLiteral("X"), QStringLiteral("#000000"), QStringLiteral("assets/icons/x.svg"),
                        QStringLiteral("/auth/twitter/connect")};
    if (key == QLatin1String("linkedin"))
        return Provider{QStringLiteral("LinkedIn"), QStringLiteral("#0A66C2"), QStringLiteral("assets/icons/linkedin.svg"),
                        QStringLiteral("/auth/linkedin/connect")};
    if (key == QLatin1String("meta"))
        return Provider{QStringLiteral("Meta"), QStringLiteral("#0866FF"), QStringLiteral("assets/icons/facebook.svg"),
                        QStringLiteral("/auth/facebook/connect")};
    return std::nullopt;
}

std::optional<QUrl> connectAddress(const QString& authBase, const QString& path)
{
    const QUrl url(authBase + path, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return url;
}

} // namespace qa_card

OnboardingQACardController::OnboardingQACardController(DioClient& http, const UrlOpener& urls, QObject* parent)
    : QObject(parent)
    , m_repository(http)
    , m_urls(urls)
    , m_textField(new OnboardingInputFieldModel(this))
{
}

void OnboardingQACardController::open()
{
    if (!m_started) fetchNext();
}

void OnboardingQACardController::setStepId(const QString& id)
{
    if (id == m_stepId) return;
    m_stepId = id;
    Q_EMIT idsChanged();
    // Another interview: ask for its question (the older reply is dropped).
    if (m_started) fetchNext();
}

void OnboardingQACardController::setSubstepId(const QString& id)
{
    if (id == m_substepId) return;
    m_substepId = id;
    Q_EMIT idsChanged();
    if (m_started) fetchNext();
}

OnboardingQACardController::View OnboardingQACardController::view() const
{
    if (m_next.loading()) return View::Loading;
    if (m_next.failed() || m_submitError) return View::Error;
    if (m_next.value() && m_next.value()->done) return View::Done;
    if (m_next.value()) return View::Question;
    return View::Loading;
}

QString OnboardingQACardController::question() const
{
    return m_next.value() ? m_next.value()->question.value_or(QString()) : QString();
}

QString OnboardingQACardController::rationale() const
{
    return m_next.value() ? m_next.value()->rationale.value_or(QString()) : QString();
}

bool OnboardingQACardController::isSelectQuestion() const
{
    return m_next.value()
           && (m_next.value()->answerType == QAAnswerType::singleSelect || m_next.value()->answerType == QAAnswerType::multiSelect);
}

OnboardingQACardController::Answer OnboardingQACardController::answer() const
{
    if (!m_next.value()) return Answer::Text;
    if (m_next.value()->answerType == QAAnswerType::oauth && m_next.value()->requiredConnection) return Answer::Connect;
    if (isSelectQuestion() && m_next.value()->options && !m_next.value()->options->isEmpty()) return Answer::Chips;
    return Answer::Text;
}

QVariantList OnboardingQACardController::chips() const
{
    QVariantList out;
    if (answer() != Answer::Chips) return out;
    for (const QString& option : *m_next.value()->options) {
        const bool selected = m_singlePick == option || m_multiPicks.contains(option);
        out << QVariantMap{{QStringLiteral("text"), option}, {QStringLiteral("selected"), selected}};
    }
    return out;
}

bool OnboardingQACardController::freeTextShown() const { return isSelectQuestion() && m_next.value()->allowFreeText; }

bool OnboardingQACardController::footerShown() const { return isSelectQuestion(); }

bool OnboardingQACardController::canContinue() const
{
    if (m_submitting || !isSelectQuestion()) return false;
    if (m_next.value()->answerType == QAAnswerType::singleSelect) return m_singlePick.has_value();
    return !m_multiPicks.isEmpty();
}

void OnboardingQACardController::setTellMeText(const QString& text)
{
    if (text == m_tellMeText || m_submitting) return;
    m_tellMeText = text;
    Q_EMIT tellMeTextChanged();
}

std::optional<qa_card::Provider> OnboardingQACardController::provider() const
{
    return qa_card::providerFor(providerWord());
}

QString OnboardingQACardController::providerWord() const
{
    return m_next.value() ? m_next.value()->requiredConnection.value_or(QString()) : QString();
}

QString OnboardingQACardController::providerName() const
{
    const auto p = provider();
    return p ? p->name : QString();
}

QString OnboardingQACardController::providerColor() const
{
    const auto p = provider();
    return p ? p->tileColor : QString();
}

QString OnboardingQACardController::providerIcon() const
{
    const auto p = provider();
    return p ? p->iconAsset : QString();
}

QString OnboardingQACardController::providerMark() const
{
    QString icon = providerIcon();
    return icon.replace(QStringLiteral("assets/icons/"), QStringLiteral("assets/icons/marks/"));
}

QString OnboardingQACardController::connectLine() const
{
    if (m_browserOpened) return QStringLiteral("Authorize in your browser, then tap \"I've connected\" below.");
    return QStringLiteral("Opens ") + providerName() + QStringLiteral(" in your browser to authorize ") + BrandConfig::appName()
           + QLatin1Char('.');
}

QString OnboardingQACardController::summary() const
{
    return m_next.value() && m_next.value()->done ? m_next.value()->summary.value_or(QString()) : QString();
}

QVariantList OnboardingQACardController::doneRows() const
{
    QVariantList out;
    if (!m_next.value() || !m_next.value()->done) return out;
    for (const auto& [label, value] : qa_card::doneRows(m_next.value()->extractedData))
        out << QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}};
    return out;
}

QString OnboardingQACardController::errorText() const
{
    if (m_submitError) return *m_submitError;
    return m_next.failed() ? m_next.error() : QString();
}

namespace {
QCoro::Task<ClientReply<step_list::QANextResponse>> readNextQuestion(OnboardingRepository repository, QString stepId,
                                                                      QString substepId)
{
    try {
        auto call = repository.getQANext(std::move(stepId), std::move(substepId));
        step_list::QANextResponse next = co_await std::move(call);
        co_return ClientReply<step_list::QANextResponse>::success(std::move(next));
    } catch (const std::exception& e) {
        co_return ClientReply<step_list::QANextResponse>::failure(QString::fromUtf8(e.what()));
    } catch (...) {
        co_return ClientReply<step_list::QANextResponse>::failure(QStringLiteral("the next question could not be read"));
    }
}
} // namespace

void OnboardingQACardController::fetchNext()
{
    m_started = true;
    m_submitError.reset();
    // The read tells the view when a fetch begins, unless one is already on its way.
    if (m_next.loading()) Q_EMIT changed();
    detach(m_next.load([repository = m_repository, step = m_stepId, substep = m_substepId] {
        return readNextQuestion(repository, step, substep);
    }, QString::fromLatin1(kFetchFailed)),
           QStringLiteral("OnboardingQACard.fetch"));
}

void OnboardingQACardController::nextRead()
{
    if (m_next.loading() || m_next.failed()) {
        Q_EMIT changed();
        return;
    }
    m_singlePick.reset();
    m_multiPicks.clear();
    m_tellMeOpen = false;
    m_browserOpened = false;
    m_connectError.reset();
    const bool textWasSet = !m_tellMeText.isEmpty();
    m_tellMeText.clear();
    Q_EMIT changed();
    if (textWasSet) Q_EMIT tellMeTextChanged();
    if (m_next.value()->done) Q_EMIT done();
}

void OnboardingQACardController::tapChip(int index)
{
    if (m_submitting || answer() != Answer::Chips || index < 0 || index >= m_next.value()->options->size()) return;
    const QString option = m_next.value()->options->at(index);
    if (m_next.value()->answerType == QAAnswerType::multiSelect) {
        if (m_multiPicks.contains(option)) m_multiPicks.removeAll(option);
        else m_multiPicks << option;
    } else {
        m_singlePick = option;
    }
    Q_EMIT changed();
}

void OnboardingQACardController::continueWithPicks()
{
    if (!canContinue()) return;
    if (m_next.value()->answerType == QAAnswerType::singleSelect) {
        send(Json(m_singlePick->toStdString()), QStringLiteral("answer"), std::nullopt);
        return;
    }
    send(json::fromStringList(m_multiPicks), QStringLiteral("answer"), std::nullopt);
}

void OnboardingQACardController::submitText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return;
    send(Json(trimmed.toStdString()), QStringLiteral("answer"), std::nullopt);
}

void OnboardingQACardController::openTellMe()
{
    if (m_submitting || m_tellMeOpen || !freeTextShown()) return;
    m_tellMeOpen = true;
    Q_EMIT changed();
}

void OnboardingQACardController::sendTellMe()
{
    if (!m_tellMeOpen || !canSend()) return;
    const QString trimmed = m_tellMeText.trimmed();
    send(Json(trimmed.toStdString()), QStringLiteral("tell-me"), trimmed);
}

void OnboardingQACardController::openConnect()
{
    const auto p = provider();
    if (m_submitting || answer() != Answer::Connect || !p) return;
    const std::optional<QUrl> url = qa_card::connectAddress(EnvConfig::authBaseUrl(), p->connectPath);
    if (!url) {
        m_connectError = QString::fromLatin1(kInvalidAuthUrl);
    } else if (!m_urls.openExternal(*url)) {
        m_connectError = QString::fromLatin1(kBrowserFailed);
    } else {
        m_browserOpened = true;
    }
    Q_EMIT changed();
}

void OnboardingQACardController::confirmConnected()
{
    if (answer() != Answer::Connect || !m_browserOpened || !provider()) return;
    const QString word = providerWord();
    Json connection = Json::object();
    connection["provider"] = word.toStdString();
    connection["connected"] = true;
    send(std::move(connection), QStringLiteral("answer"), QStringLiteral("Connected ") + word);
}

void OnboardingQACardController::send(Json answer, QString mode, std::optional<QString> rawContent)
{
    if (m_submitting || view() != View::Question) return;
    m_submitting = true;
    Q_EMIT changed();
    detach(runSubmit(std::move(answer), std::move(mode), std::move(rawContent)), QStringLiteral("OnboardingQACard.submit"));
}

QCoro::Task<void> OnboardingQACardController::runSubmit(Json answer, QString mode, std::optional<QString> rawContent)
{
    QPointer<OnboardingQACardController> self(this);
    bool ok = true;
    try {
        auto call = m_repository.submitQAAnswer(std::move(answer), mode, rawContent, m_stepId, m_substepId);
        co_await std::move(call);
    } catch (...) {
        ok = false;
    }
    if (!self) co_return;
    self->m_submitting = false;
    if (!ok) {
        self->m_submitError = QString::fromLatin1(kSubmitFailed);
        Q_EMIT self->changed();
        co_return;
    }
    self->fetchNext();
}

void OnboardingInputFieldModel::setText(const QString& text)
{
    if (text == m_text) return;
    m_text = text;
    Q_EMIT textChanged();
    const bool has = !m_text.trimmed().isEmpty();
    if (has == m_hasText) return;
    m_hasText = has;
    Q_EMIT hasTextChanged();
}
