#pragma once

// How a campaign row's change dialogs and its delete confirmation reach the screen: each is a
// request on the window's dialog layer (it names its view in `dialogViewUrl`), owned by the
// layer's host and let go once its view closes. The row actions wait for that, not for the save:
// a save carries on over the view model after its dialog went.

#include "features/ads/pages/campaign_actions_controller.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AdsViewModel;
class Clock;
class DialogHost;

// The delete confirmation as a request of the dialog layer.
class CampaignConfirmRequest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the campaign actions")
    Q_PROPERTY(QUrl dialogViewUrl READ dialogViewUrl CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString body READ body CONSTANT)
    Q_PROPERTY(QString confirmLabel READ confirmLabel CONSTANT)
public:
    CampaignConfirmRequest(QString title, QString body, QString confirmLabel, QObject* parent = nullptr);

    static QUrl dialogViewUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Ads/pages/CampaignConfirmDialog.qml")); }
    QString title() const { return m_title; }
    QString body() const { return m_body; }
    QString confirmLabel() const { return m_confirmLabel; }
    bool confirmed() const { return m_confirmed; }

    // The view closed: true for the confirm button, false otherwise. The first answer counts.
    Q_INVOKABLE void answer(bool confirmed);

Q_SIGNALS:
    void dismissed();

private:
    QString m_title;
    QString m_body;
    QString m_confirmLabel;
    bool m_confirmed = false;
    bool m_answered = false;
};

// Shows the request (a dialog controller or a confirmation: anything with `dialogViewUrl` and a
// `dismissed()` signal) on the host and completes once it is gone. The host owns it; it is
// deleted after it reports `dismissed`, or with the host. Without a host it is deleted at once.
QCoro::Task<void> presentCampaignDialog(QPointer<DialogHost> host, QObject* request);

struct CampaignActionWiring {
    // The window's dialog host of the moment (null: dialogs do not open).
    std::function<DialogHost*()> host;
    CampaignToasts toasts;
    std::function<void(const QString&)> warning;
    std::function<bool(const QUrl&)> openUrl;
};

// The row actions' seams over the dialog layer: the confirmation and the three dialogs, each made
// over the view model with the wiring's toasts.
CampaignActionsController::Seams campaignActionSeams(AdsViewModel& ads, const Clock& clock, CampaignActionWiring wiring);
