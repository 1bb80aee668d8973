#pragma once

// The rules of the time-of-day dialog of a campaign row: up to eight windows of weekdays and a
// span within one day, checked in order, sent in their wire form through the ads view model. A
// LinkedIn campaign only gets the explanation: LinkedIn has no time-of-day scheduling.

#include "features/ads/pages/campaign_dialogs.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QSet>
#include <QTime>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class DaypartingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the campaign actions")
    Q_PROPERTY(QUrl dialogViewUrl READ dialogViewUrl CONSTANT)
    Q_PROPERTY(bool isLinkedIn READ isLinkedIn CONSTANT)
    // The locale writes times on a 24-hour clock (the time picker's wheels follow it).
    Q_PROPERTY(bool twentyFourHour READ twentyFourHour CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)
    Q_PROPERTY(QVariantList windows READ windowRows NOTIFY changed)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY changed)
    Q_PROPERTY(bool canRemove READ canRemove NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    static constexpr int kMaxWindows = 8;

    struct Window {
        QSet<int> days; // 0 Sunday ... 6 Saturday
        QTime start;
        QTime end;
    };

    DaypartingController(AdsViewModel& ads, AdCampaignMetrics campaign, CampaignToasts toasts, QLocale locale = QLocale(),
                         QObject* parent = nullptr);

    static QUrl dialogViewUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/DaypartingDialog.qml")); }
    bool twentyFourHour() const;
    bool isLinkedIn() const { return m_campaign.platform == QLatin1String("linkedin"); }
    QString subtitle() const;
    const QList<Window>& windows() const { return m_windows; }
    // One map per window: "title" ("Window 1"), "days" (seven flags from Sunday), "fromText",
    // "toText", "startMinute", "endMinute".
    QVariantList windowRows() const;
    bool canAdd() const { return !m_saving && m_windows.size() < kMaxWindows; }
    bool canRemove() const { return !m_saving && m_windows.size() > 1; }
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }

    // Every edit clears the error. Day taps are taken also while saving (what was sent is fixed).
    Q_INVOKABLE void toggleDay(int window, int day);
    Q_INVOKABLE void setStart(int window, int minuteOfDay);
    Q_INVOKABLE void setEnd(int window, int minuteOfDay);
    Q_INVOKABLE void addWindow();
    Q_INVOKABLE void removeWindow(int window);
    Q_INVOKABLE void save();
    Q_INVOKABLE void dismiss();

    // The first failure in window order, none when every window is sound.
    static std::optional<QString> validate(const QList<Window>& windows);
    // [{"days" ascending, "startMinute", "endMinute"}] in list order.
    static Json wireForm(const QList<Window>& windows);
    // The locale's short time form: "9:00 AM" in en_US, "09:00" in de_DE.
    QString formatTime(const QTime& time) const;
    // What the toast says when the platform gave no reason.
    static QString fallbackFor(const QString& platform);

Q_SIGNALS:
    void changed();
    void closeRequested();
    void dismissed();

private:
    void edited();

    QPointer<AdsViewModel> m_ads;
    AdCampaignMetrics m_campaign;
    CampaignToasts m_toasts;
    QLocale m_locale;
    QList<Window> m_windows;
    bool m_saving = false;
    std::shared_ptr<bool> m_dismissed = std::make_shared<bool>(false);
    QString m_error;
};
