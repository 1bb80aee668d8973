#pragma once

// The actions of one campaign row: open it in the platform's own ads manager, pause, resume, the
// three change dialogs and delete. Pause, resume and delete run through the ads view model and
// report in a toast, only while the page that opened the menu is still shown; the dialogs report
// for themselves. Every change that succeeds reloads the table before its toast.

#include "features/ads/pages/campaign_dialogs.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace AdsActions {
Q_NAMESPACE
QML_ELEMENT
enum class AdsAction { edit, pause, resume, adjustBudget, changeSchedule, setDayparting, remove };
Q_ENUM_NS(AdsAction)
enum class CampaignDialog { budget, schedule, dayparting };
Q_ENUM_NS(CampaignDialog)
} // namespace AdsActions

using AdsAction = AdsActions::AdsAction;

class CampaignActionsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the ads page")
    Q_PROPERTY(QVariantList rows READ rows CONSTANT)
public:
    // The public addresses of the platforms' own campaign editors.
    static constexpr const char* kMetaAdsManager = "https://adsmanager.facebook.com";
    static constexpr const char* kGoogleAds = "https://ads.google.com";
    static constexpr const char* kLinkedInCampaignManager = "https://www.linkedin.com";

    struct Seams {
        CampaignToasts toasts;
        std::function<void(const QString&)> warning;
        // Opens an http or https address outside the app.
        std::function<bool(const QUrl&)> openUrl;
        // The delete confirmation: true only when the user confirmed.
        std::function<QCoro::Task<bool>(QString title, QString body, QString confirmLabel)> confirm;
        // Opens one of the change dialogs for the row and completes when it closes.
        std::function<QCoro::Task<void>(AdsActions::CampaignDialog, AdCampaignMetrics)> openDialog;
    };

    // page: the page that shows the row; toasts of a change are shown only while it is there.
    CampaignActionsController(AdsViewModel& ads, AdCampaignMetrics campaign, QObject* page, Seams seams, QObject* parent = nullptr);

    struct Row {
        AdsAction action;
        QString label;
        QString icon;
        bool enabled = true;
        bool destructive = false;
    };
    // The seven rows in order, enabled by the active bucket and the account's lock.
    static QList<Row> rowsFor(const AdCampaignMetrics& campaign);
    // Maps with "action", "value" (the action as a number, what the menu reports), "label",
    // "icon", "enabled", "destructive".
    QVariantList rows() const;

    // Runs the action to its end (the menu may be gone by then).
    Q_INVOKABLE void select(AdsActions::AdsAction action);
    // The menu's report: the row's "value".
    Q_INVOKABLE void selectValue(int value);
    QCoro::Task<void> run(AdsAction action);

    // The row in its platform's own editor; none for a platform without one.
    static std::optional<QUrl> externalEditUrl(const AdCampaignMetrics& campaign);
    static QString deleteBody(const AdCampaignMetrics& campaign);

private:
    bool pageShown() const { return !m_page.isNull(); }
    QCoro::Task<void> runActive(bool active);
    QCoro::Task<void> runDelete();

    QPointer<AdsViewModel> m_ads;
    AdCampaignMetrics m_campaign;
    QPointer<QObject> m_page;
    Seams m_seams;
};
