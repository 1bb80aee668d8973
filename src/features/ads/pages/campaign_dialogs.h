#pragma once

// The rules of the budget and schedule dialogs of a campaign row: what they show, what they
// accept, what they send through the ads view model and the toast that reports the answer. A
// save runs as a coroutine that holds the view model, not the dialog, so a change whose dialog
// was dismissed still completes and tells nobody.

#include "features/ads/records/ads_analytics.h"

#include <QDate>
#include <QDateTime>
#include <QVariant>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AdsViewModel;
class Clock;

// How a dialog reports: a success or an error toast.
struct CampaignToasts {
    std::function<void(const QString&)> success;
    std::function<void(const QString&)> error;
};

// "Meta" ... "Reddit": the label of the first platform whose wire name is the text, else Meta's.
QString campaignPlatformLabel(const QString& platform);

class BudgetDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the campaign actions")
    // The view the window's dialog layer shows this with.
    Q_PROPERTY(QUrl dialogViewUrl READ dialogViewUrl CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString currencyHint READ currencyHint CONSTANT)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed)
    Q_PROPERTY(QString cadence READ cadence WRITE setCadence NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    BudgetDialogController(AdsViewModel& ads, AdCampaignMetrics campaign, CampaignToasts toasts, QObject* parent = nullptr);

    static QUrl dialogViewUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/BudgetDialog.qml")); }
    QString subtitle() const;
    // The metrics' currency upper-cased: none gives "$"; a symbol of at most three characters as
    // it is, a longer one (or an unknown code) followed by a blank.
    QString currencyHint() const;
    QString amountText() const { return m_amount; }
    // Only digits and "." are kept; the error stays until the next Save.
    void setAmountText(const QString& text);
    QString cadence() const { return m_cadence; }
    // "DAILY" or "LIFETIME"; ignored while saving.
    void setCadence(const QString& cadence);
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }

    Q_INVOKABLE void save();
    // The dialog went (a tap outside, Cancel): a save on its way completes without a toast.
    Q_INVOKABLE void dismiss();

Q_SIGNALS:
    void changed();
    // The dialog is to close.
    void closeRequested();
    // The dialog went; whoever opened it may let it go.
    void dismissed();

private:
    QPointer<AdsViewModel> m_ads;
    AdCampaignMetrics m_campaign;
    CampaignToasts m_toasts;
    QString m_amount;
    QString m_cadence = QStringLiteral("DAILY");
    bool m_saving = false;
    // Shared with a save on its way: set when the dialog goes.
    std::shared_ptr<bool> m_dismissed = std::make_shared<bool>(false);
    QString m_error;
};

class ScheduleDialogController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the campaign actions")
    Q_PROPERTY(QUrl dialogViewUrl READ dialogViewUrl CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QString startText READ startText NOTIFY changed)
    Q_PROPERTY(QString endText READ endText NOTIFY changed)
    Q_PROPERTY(QVariant startDate READ startDate NOTIFY changed)
    Q_PROPERTY(QVariant endDate READ endDate NOTIFY changed)
    Q_PROPERTY(bool hasStart READ hasStart NOTIFY changed)
    Q_PROPERTY(bool hasEnd READ hasEnd NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    ScheduleDialogController(AdsViewModel& ads, AdCampaignMetrics campaign, const Clock& clock, CampaignToasts toasts,
                             QObject* parent = nullptr);

    static QUrl dialogViewUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/ScheduleDialog.qml")); }
    QString subtitle() const;
    const std::optional<QDate>& start() const { return m_start; }
    const std::optional<QDate>& end() const { return m_end; }
    bool hasStart() const { return m_start.has_value(); }
    bool hasEnd() const { return m_end.has_value(); }
    // "Pick a date" when unset, else "MMM d, yyyy".
    QString startText() const;
    QString endText() const;
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }

    // The pickers' bounds and first day: the start from 365 days back to 1,825 days ahead; the
    // end from the start (else today), opening on the end, else the start, else today, never
    // before its first day.
    struct PickerBounds {
        QDate first;
        QDate initial;
        QDate last;
    };
    PickerBounds startBounds() const;
    PickerBounds endBounds() const;
    // The same for the view: each day at local midnight (what the date picker works in).
    Q_INVOKABLE QDateTime startFirst() const { return localMidnight(startBounds().first); }
    Q_INVOKABLE QDateTime startInitial() const { return localMidnight(startBounds().initial); }
    Q_INVOKABLE QDateTime startLast() const { return localMidnight(startBounds().last); }
    Q_INVOKABLE QDateTime endFirst() const { return localMidnight(endBounds().first); }
    Q_INVOKABLE QDateTime endInitial() const { return localMidnight(endBounds().initial); }
    Q_INVOKABLE QDateTime endLast() const { return localMidnight(endBounds().last); }
    // The dates set, at local midnight; null when unset.
    QVariant startDate() const { return m_start ? QVariant(localMidnight(*m_start)) : QVariant(); }
    QVariant endDate() const { return m_end ? QVariant(localMidnight(*m_end)) : QVariant(); }
    static QDateTime localMidnight(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

    // A pick clears the error; a start after the end removes the end.
    void pickStart(QDate date);
    void pickEnd(QDate date);
    // The picker's answer: the local calendar day of the moment it gives.
    Q_INVOKABLE void pickStartAt(const QDateTime& moment) { pickStart(moment.toLocalTime().date()); }
    Q_INVOKABLE void pickEndAt(const QDateTime& moment) { pickEnd(moment.toLocalTime().date()); }
    // A clear keeps the error.
    Q_INVOKABLE void clearStart();
    Q_INVOKABLE void clearEnd();
    Q_INVOKABLE void save();
    Q_INVOKABLE void dismiss();

    // "starting Mar 5, 2025", "ending …", "running … → …".
    static QString composeSummary(const std::optional<QDate>& start, const std::optional<QDate>& end);
    static QString displayDate(const QDate& date);

Q_SIGNALS:
    void changed();
    void closeRequested();
    void dismissed();

private:
    QDate today() const;

    QPointer<AdsViewModel> m_ads;
    AdCampaignMetrics m_campaign;
    const Clock& m_clock;
    CampaignToasts m_toasts;
    std::optional<QDate> m_start;
    std::optional<QDate> m_end;
    bool m_saving = false;
    // Shared with a save on its way: set when the dialog goes.
    std::shared_ptr<bool> m_dismissed = std::make_shared<bool>(false);
    QString m_error;
};
