#pragma once

// Behind the step-list onboarding page: one provider for the visit, made when the page opens and
// disposed when it goes; the body it shows (loading, error, content); the progress block, the
// card of the step that needs attention or the all-complete panel; the introduction's platforms
// and LinkedIn name; the step actions with their failure toasts; the options menu; and the move
// to the summary, once per visit, when the server reports the onboarding complete.

#include "features/onboarding/step_list/onboarding_provider.h"
#include "app/app_services.h"
#include "features/onboarding/step_list/onboarding_qa_card_controller.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace step_page {
// The step the page shows: the current step, else the first in order not in a final state.
std::optional<step_list::OnboardingStep> shownStep(const OnboardingProvider& provider);
// The kick-off data of a step's input.
Json submitData(const QString& stepId, const QString& text, const QStringList& platforms,
                const std::optional<QString>& linkedinUsername);
} // namespace step_page

class OnboardingPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    // The bar's fill, cut at the whole.
    Q_PROPERTY(double barFraction READ barFraction NOTIFY changed)
    // One map per step: title, number, tone, indicator, medium, current.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(bool allComplete READ allComplete NOTIFY changed)
    Q_PROPERTY(bool hasCard READ hasCard NOTIFY changed)
    // The shown step's card: stepId, title, description, glyphAsset, glyphName, glyphTone,
    // content, headerSkip, badgeKind, badgeTone, badgeMessage, retry, skip, substeps (title,
    // tone, glyph, error), introduction, inputLabel, inputHint, inputNote, formId, initialText.
    Q_PROPERTY(QVariantMap card READ card NOTIFY changed)
    // The text state of the step's input form.
    Q_PROPERTY(OnboardingInputFieldModel* stepField READ stepField CONSTANT)
    Q_PROPERTY(bool submitAllowed READ submitAllowed NOTIFY changed)
    Q_PROPERTY(bool twitterPicked READ twitterPicked NOTIFY changed)
    Q_PROPERTY(bool linkedinPicked READ linkedinPicked NOTIFY changed)
public:
    enum class View { Loading, Error, Content };
    Q_ENUM(View)

    explicit OnboardingPageController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingPageController() override;


    // Makes the provider and starts its load (once).
    Q_INVOKABLE void start();

    View view() const;
    QString errorText() const;
    bool busy() const;
    bool hasProgress() const;
    QString percentText() const;
    double barFraction() const;
    QVariantList chips() const;
    bool allComplete() const;
    bool hasCard() const;
    QVariantMap card() const;
    OnboardingInputFieldModel* stepField() const { return m_stepField; }
    bool submitAllowed() const;
    bool twitterPicked() const;
    bool linkedinPicked() const;
    OnboardingProvider* provider() const { return m_provider.get(); }

    Q_INVOKABLE void tryAgain();
    Q_INVOKABLE void submit(const QString& text);
    Q_INVOKABLE void retry();
    Q_INVOKABLE void skip();
    Q_INVOKABLE void togglePlatform(const QString& platform);
    Q_INVOKABLE void setLinkedinUsername(const QString& text);
    // "skip_now" or "dont_show".
    Q_INVOKABLE void chooseOption(const QString& value);

Q_SIGNALS:
    void changed();

private:
    void onProviderChanged();
    QCoro::Task<void> runStepAction(QString which, QString stepId, Json data, QString fallback);
    QCoro::Task<void> runDontShow();
    void toast(const QString& text);
    void leaveForHome();

    AppServices& m_services;
    std::unique_ptr<OnboardingProvider> m_provider;
    bool m_sentToSummary = false;
    bool m_left = false;
    OnboardingInputFieldModel* m_stepField;
};
