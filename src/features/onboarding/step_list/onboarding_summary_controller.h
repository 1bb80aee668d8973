#pragma once

// Behind the onboarding summary page: the summary fetched once when the page opens, once more
// four seconds later when it has no supporter card yet, and again on "Retry"; the badges, the
// steps list and the supporter card it shows; the way home. A refetch that fails keeps what was
// loaded (and logs); only a failure with nothing loaded shows the error view.

#include "features/onboarding/step_list/onboarding_summary.h"
#include "features/onboarding/step_list/onboarding_repository.h"
#include "app/app_services.h"
#include "view_models/loaded.h"

#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QVariantList>

#include <chrono>
#include <optional>

namespace summary_look {
// (completed + skipped) / total × 100; 0 without steps.
double successRate(const step_list::OnboardingSummary& summary);
// The rate rounded half away from zero, and "% success".
QString rateText(double rate);
// 0 error, 1 warning, 2 success (the kit's tone numbers), on the unrounded rate.
int rateTone(double rate);
// "1m 15s", "45s"; empty without a duration.
QString durationText(const std::optional<qint64>& ms);
// "Pending", "Done", "Failed", "Skipped".
QString stateLabel(step_list::OnboardingStepState state);
// The image of a QR text: Base64 after its last comma (a data URL) or the whole text; null when
// it does not decode, or is longer than the cap.
QImage decodeQr(const QString& text);
constexpr qsizetype kQrTextCap = 4 * 1024 * 1024;
} // namespace summary_look

class OnboardingSummaryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed)
    Q_PROPERTY(QString rateText READ rateText NOTIFY changed)
    Q_PROPERTY(int rateTone READ rateTone NOTIFY changed)
    Q_PROPERTY(QString stepsText READ stepsText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    // One map per step: title, message, label, state (StepListLook tones via the view).
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)
    Q_PROPERTY(bool hasSupporterCard READ hasSupporterCard NOTIFY changed)
    Q_PROPERTY(QString supportLink READ supportLink NOTIFY changed)
    Q_PROPERTY(bool hasQr READ hasQr NOTIFY changed)
    Q_PROPERTY(QString qrText READ qrText NOTIFY changed)
public:
    enum class View { Loading, Error, Content };
    Q_ENUM(View)
    enum class StepState { Pending, Done, Failed, Skipped };
    Q_ENUM(StepState)
    static constexpr std::chrono::seconds kRefetchDelay{4};

    explicit OnboardingSummaryController(AppServices& services, QObject* parent = nullptr);


    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    // The support link on the clipboard, and "Link copied".
    Q_INVOKABLE void copyLink();
    // "Continue to Dashboard" and "Continue Anyway": the home of the user's role.
    Q_INVOKABLE void goHome();

    View view() const;
    QString errorText() const;
    bool hasSummary() const { return m_summary.hasValue(); }
    QString rateText() const;
    int rateTone() const;
    QString stepsText() const;
    QString durationText() const;
    QVariantList steps() const;
    bool hasSupporterCard() const { return m_summary.hasValue() && m_summary.value()->supporterCard; }
    QString supportLink() const;
    bool hasQr() const { return hasSupporterCard() && m_summary.value()->supporterCard->qrCodeDataUrl.has_value(); }
    QString qrText() const;
    int fetchCount() const { return m_fetches; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetch(bool delayed);
    QCoro::Task<void> refetchLater();

    AppServices& m_services;
    OnboardingRepository m_repository;
    // The summary, its load and its failure; a refetch that fails keeps what was loaded.
    Loaded<step_list::OnboardingSummary> m_summary{this, QStringLiteral("OnboardingSummaryPage"), [this] { Q_EMIT changed(); }};
    bool m_started = false;
    int m_fetches = 0;
};

// The supporter card's QR image, decoded from its text; `valid` false shows the placeholder.
class SupporterQrImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY sourceChanged)
public:
    explicit SupporterQrImage(QQuickItem* parent = nullptr);
    QString source() const { return m_source; }
    void setSource(const QString& source);
    bool valid() const { return !m_image.isNull(); }
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();

private:
    QString m_source;
    QImage m_image;
};
