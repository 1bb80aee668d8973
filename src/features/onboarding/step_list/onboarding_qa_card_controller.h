#pragma once

// Behind the onboarding question card: the server-led interview of one step and substep. It asks
// for the next question, publishes how it is answered (option chips, the text form or connecting
// an outside account), sends the answer and asks again, until the server says the interview is
// done; then it publishes the summary and the first rows of what was taken from the answers, and
// emits done() with the final response. Each card holds its own repository; a reply that comes
// after the card has gone, or after a newer fetch started, is dropped.

#include "features/onboarding/step_list/qa_next_response.h"
#include "features/onboarding/step_list/onboarding_repository.h"
#include "view_models/loaded.h"

#include <QObject>
#include <QQmlEngine>
#include <QPair>
#include <QStringList>
#include <QUrl>
#include <QVariantList>

#include <optional>

class DioClient;
class UrlOpener;

namespace qa_card {
// "businessName" gives "Business name"; an empty key stays empty.
QString humaniseKey(const QString& key);
// The rows of extracted data, in its order, at most `limit`: text, numbers and true/false as
// their text, a list of texts and numbers joined with ", "; any other value gives no row.
QList<QPair<QString, QString>> doneRows(const std::optional<Json>& extracted, int limit = 4);

struct Provider {
    QString name;
    QString tileColor;
    QString iconAsset;
    QString connectPath;
};
// By the lower-cased provider word; none for a provider outside the table.
std::optional<Provider> providerFor(const QString& word);
// The authentication service's base address followed by the path; none when that is no http(s)
// address with a host.
std::optional<QUrl> connectAddress(const QString& authBase, const QString& path);
} // namespace qa_card

// The text form of the question card and the step cards: its own text, and whether the trimmed
// text is non-empty, which changes (and notifies) only when the text turns empty or non-empty.
class OnboardingInputFieldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller of the page that shows the form")
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY hasTextChanged)
public:
    using QObject::QObject;
    QString text() const { return m_text; }
    void setText(const QString& text);
    bool hasText() const { return m_hasText; }
    Q_INVOKABLE QString trimmed() const { return m_text.trimmed(); }

Q_SIGNALS:
    void textChanged();
    void hasTextChanged();

private:
    QString m_text;
    bool m_hasText = false;
};

class OnboardingQACardController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page's controller")
    Q_PROPERTY(QString stepId READ stepId WRITE setStepId NOTIFY idsChanged)
    Q_PROPERTY(QString substepId READ substepId WRITE setSubstepId NOTIFY idsChanged)
    Q_PROPERTY(QString textFormId READ textFormId NOTIFY idsChanged)
    Q_PROPERTY(OnboardingInputFieldModel* textField READ textField CONSTANT)
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool submitting READ submitting NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString rationale READ rationale NOTIFY changed)
    Q_PROPERTY(Answer answer READ answer NOTIFY changed)
    // One map per option: text, selected.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool freeTextShown READ freeTextShown NOTIFY changed)
    Q_PROPERTY(bool tellMeOpen READ tellMeOpen NOTIFY changed)
    Q_PROPERTY(QString tellMeText READ tellMeText WRITE setTellMeText NOTIFY tellMeTextChanged)
    Q_PROPERTY(bool canSend READ canSend NOTIFY tellMeTextChanged)
    Q_PROPERTY(bool footerShown READ footerShown NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    // The connection card.
    Q_PROPERTY(QString providerWord READ providerWord NOTIFY changed)
    Q_PROPERTY(bool providerKnown READ providerKnown NOTIFY changed)
    Q_PROPERTY(QString providerName READ providerName NOTIFY changed)
    Q_PROPERTY(QString providerColor READ providerColor NOTIFY changed)
    Q_PROPERTY(QString providerIcon READ providerIcon NOTIFY changed)
    // The white form of the icon, drawn on the tile.
    Q_PROPERTY(QString providerMark READ providerMark NOTIFY changed)
    Q_PROPERTY(QString connectLine READ connectLine NOTIFY changed)
    Q_PROPERTY(bool browserOpened READ browserOpened NOTIFY changed)
    Q_PROPERTY(QString connectError READ connectError NOTIFY changed)
    // The done view.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    // One map per row: label, value.
    Q_PROPERTY(QVariantList doneRows READ doneRows NOTIFY changed)
public:
    enum class View { Loading, Error, Done, Question };
    Q_ENUM(View)
    enum class Answer { Text, Chips, Connect };
    Q_ENUM(Answer)

    static constexpr const char* kFetchFailed = "Couldn't load the next question. Tap to retry.";
    static constexpr const char* kSubmitFailed = "Couldn't submit your answer. Try again.";
    static constexpr const char* kInvalidAuthUrl = "Invalid auth URL";
    static constexpr const char* kBrowserFailed = "Couldn't open your browser. Try again.";

    // http: the client the questions and answers go through; urls: what opens the connect page
    // in the browser.
    OnboardingQACardController(DioClient& http, const UrlOpener& urls, QObject* parent = nullptr);

    // Once the card shows: asks for its first question (its ids are set by then).
    Q_INVOKABLE void open();
    // The state of the text form.
    OnboardingInputFieldModel* textField() const { return m_textField; }

    QString stepId() const { return m_stepId; }
    void setStepId(const QString& id);
    QString substepId() const { return m_substepId; }
    void setSubstepId(const QString& id);
    QString textFormId() const { return QStringLiteral("qa-text-") + m_stepId + QLatin1Char('-') + m_substepId; }

    View view() const;
    QString errorText() const;
    bool submitting() const { return m_submitting; }
    QString question() const;
    QString rationale() const;
    Answer answer() const;
    QVariantList chips() const;
    bool freeTextShown() const;
    bool tellMeOpen() const { return m_tellMeOpen; }
    QString tellMeText() const { return m_tellMeText; }
    void setTellMeText(const QString& text);
    bool canSend() const { return !m_submitting && !m_tellMeText.trimmed().isEmpty(); }
    bool footerShown() const;
    bool canContinue() const;
    QString providerWord() const;
    bool providerKnown() const { return provider().has_value(); }
    QString providerName() const;
    QString providerColor() const;
    QString providerIcon() const;
    QString providerMark() const;
    QString connectLine() const;
    bool browserOpened() const { return m_browserOpened; }
    QString connectError() const { return m_connectError.value_or(QString()); }
    QString summary() const;
    QVariantList doneRows() const;
    const std::optional<step_list::QANextResponse>& response() const { return m_next.value(); }

    // Asks for the next question (the first, and "Retry").
    Q_INVOKABLE void fetchNext();
    // Taps the option at index: toggles it for a multi-select question, picks it for a single one.
    Q_INVOKABLE void tapChip(int index);
    // "Continue" under the chips: the single pick, or the picks in the order they were picked.
    Q_INVOKABLE void continueWithPicks();
    // The text form's submit: the trimmed text, mode "answer".
    Q_INVOKABLE void submitText(const QString& text);
    Q_INVOKABLE void openTellMe();
    // "Send": the trimmed free text, mode "tell-me", the same text as raw content.
    Q_INVOKABLE void sendTellMe();
    // "Connect" / "Open again": opens the provider's connect page in the browser.
    Q_INVOKABLE void openConnect();
    // "I've connected …": the connection answer.
    Q_INVOKABLE void confirmConnected();

Q_SIGNALS:
    void idsChanged();
    void changed();
    void tellMeTextChanged();
    // The server said the interview is done.
    void done();

private:
    std::optional<qa_card::Provider> provider() const;
    bool isSelectQuestion() const;
    void send(Json answer, QString mode, std::optional<QString> rawContent);
    // Each change of the question's read: a fetch began, failed, or brought the next question.
    void nextRead();
    QCoro::Task<void> runSubmit(Json answer, QString mode, std::optional<QString> rawContent);

    OnboardingRepository m_repository;
    QString m_stepId;
    QString m_substepId;
    const UrlOpener& m_urls;
    OnboardingInputFieldModel* m_textField;
    bool m_started = false;
    // The next question, or the interview's end; a reply a newer fetch overtook is dropped.
    Loaded<step_list::QANextResponse> m_next{this, QStringLiteral("OnboardingQACard"), [this] { nextRead(); }};
    bool m_submitting = false;
    // An answer the server did not take.
    std::optional<QString> m_submitError;
    std::optional<QString> m_singlePick;
    QStringList m_multiPicks;
    bool m_tellMeOpen = false;
    QString m_tellMeText;
    bool m_browserOpened = false;
    std::optional<QString> m_connectError;
};
