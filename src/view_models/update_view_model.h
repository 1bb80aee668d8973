#pragma once

#include "services/update_service.h"
#include "utils/frame_scheduler.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ToastQueue;

// What the update notice, the progress card, the pill and the forced-update gate show, over
// the self-updater's state. The views bind to these properties and call the invokables; the
// texts and every decision live here.
class UpdateViewModel : public QObject {
    Q_OBJECT
    // The available update (pill, gate).
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY changed)
    Q_PROPERTY(QString version READ version NOTIFY changed)
    Q_PROPERTY(bool required READ required NOTIFY changed)
    Q_PROPERTY(QString pillTooltip READ pillTooltip NOTIFY changed)
    // The progress card.
    Q_PROPERTY(bool cardVisible READ cardVisible NOTIFY changed)
    Q_PROPERTY(QString cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(bool downloading READ downloading NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
    Q_PROPERTY(QString cardMessage READ cardMessage NOTIFY changed)
    Q_PROPERTY(QString cardActionLabel READ cardActionLabel NOTIFY changed)
    Q_PROPERTY(bool cardClosable READ cardClosable NOTIFY changed)
    // The forced-update gate.
    Q_PROPERTY(bool gateActive READ gateActive NOTIFY changed)
    Q_PROPERTY(QString gateTitle READ gateTitle CONSTANT)
    Q_PROPERTY(QString gateText READ gateText NOTIFY changed)
    Q_PROPERTY(QString gateNotes READ gateNotes NOTIFY changed)
    Q_PROPERTY(QString gateButtonLabel READ gateButtonLabel CONSTANT)
    Q_PROPERTY(bool gateShowsProgress READ gateShowsProgress NOTIFY changed)
public:
    static constexpr int kNoticeMs = 12000;
    static constexpr const char* kNoticeKind = "update";

    // The first look at a notice waits for the frame of the scheduler of the moment; the notices
    // go to `toasts`.
    UpdateViewModel(UpdateService& service, ToastQueue& toasts, FrameSchedulerSource frames, QObject* parent = nullptr);

    bool hasUpdate() const;
    QString version() const;
    bool required() const;
    QString pillTooltip() const;

    bool cardVisible() const;
    QString cardTitle() const;
    bool downloading() const;
    double fraction() const;
    QString percentText() const { return percentFor(fraction()); }
    // The fraction as a whole percentage: 0.456 -> "46%".
    static QString percentFor(double fraction);
    QString cardMessage() const;
    QString cardActionLabel() const;
    bool cardClosable() const;

    bool gateActive() const;
    QString gateTitle() const { return QStringLiteral("A required update is available"); }
    QString gateText() const;
    QString gateNotes() const;
    QString gateButtonLabel() const { return QStringLiteral("Check for Update"); }
    // Under the gate the shell (and its card) is gone, so the blocker carries the download's
    // progress and its restart or retry itself.
    bool gateShowsProgress() const { return gateActive() && cardVisible(); }

    // The notice shows while at least one observer is on screen: the first one attached runs
    // the check once after the next frame, and every change of the available update is looked
    // at. A version counts as announced only once a toast layer took its notice.
    Q_INVOKABLE void attachNoticeObserver();
    Q_INVOKABLE void detachNoticeObserver();

    // The notice's "Install", the card's "Try again": the download directly.
    Q_INVOKABLE void install();
    // The pill and the gate's "Check for Update".
    Q_INVOKABLE void triggerUpdate();
    // The card's button: "Restart to update" or "Try again" by phase.
    Q_INVOKABLE void cardAction();
    Q_INVOKABLE void closeCard();
    // The File menu's check: toasts its outcome, or starts the download of a known update.
    Q_INVOKABLE void checkUserInitiated();

Q_SIGNALS:
    void changed();
    // A notice was queued (its toast id).
    void noticeShown(quint64 toastId);

private:
    void announceIfNew();
    QCoro::Task<void> runUserInitiatedCheck();

    QPointer<UpdateService> m_service;
    ToastQueue& m_toasts;
    FrameSchedulerSource m_frames;
    int m_observers = 0;
    QString m_lastAnnounced;
};
