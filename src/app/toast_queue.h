#pragma once

#include "utils/frame_scheduler.h"

#include <QAbstractListModel>
#include <QHash>
#include <QString>
#include <QCoroTask>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class Clock;

// Colour and icon of a toast; the order is fixed (views index colours by it).
enum class ToastVariant { success = 0, error = 1, info = 2, warning = 3 };
QString toastVariantName(ToastVariant variant); // "ToastVariant.success"

struct ToastAction {
    QString label;
    std::function<void()> onPressed;
};

// A root's queue of toasts, in the order they were shown (the newest last, drawn lowest). Whatever
// tells the user something is handed the queue by whoever makes it. The window's toast layer
// attaches to it; while no layer is attached (before the first frame, or in a process without a
// window) toasts are dropped without a word.
//
// Life of one toast: the view reports its first frame (markShown, or markCreated to have the
// frame scheduler do it), which starts its timer on the queue's clock;
// the timer, the close button or an action starts the dismissal (the "leaving" role turns
// true and the view animates out), and the view reports the end of the animation (remove).
class ToastQueue : public QAbstractListModel {
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool layerAttached READ layerAttached NOTIFY layerAttachedChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        TitleRole,
        MessageRole,
        VariantRole,
        ActionLabelsRole,
        DurationRole,
        LeavingRole,
        CustomKindRole,
        CustomDataRole,
    };

    // A root makes the app's one over its clock and frame scheduler (the clock outlives the
    // queue); a test that needs no root makes its own, over a clock of its own or, given none,
    // the system's time. With no scheduler a toast's view counts as drawn as soon as it exists.
    explicit ToastQueue(Clock& clock, FrameSchedulerSource frames = {});
    explicit ToastQueue(FrameSchedulerSource frames = {});
    ~ToastQueue() override;

    // Queues a toast. Returns its id, or 0 when it was dropped (no layer attached).
    // A custom kind names a card the view draws in place of the standard one (with its data).
    quint64 show(const QString& title, const QString& message = {}, ToastVariant variant = ToastVariant::success,
                 std::vector<ToastAction> actions = {}, int durationMs = 4000, const QString& customKind = {},
                 const QVariantMap& customData = {});

    // Called by the views.
    Q_INVOKABLE void attachLayer();
    Q_INVOKABLE void detachLayer();
    Q_INVOKABLE void markShown(quint64 id);    // first frame on screen: the timer starts
    Q_INVOKABLE void markCreated(quint64 id);  // the view exists: markShown after its first frame
    Q_INVOKABLE void dismiss(quint64 id);      // start leaving (timer, close button)
    Q_INVOKABLE void triggerAction(quint64 id, int index); // runs the action, then dismisses
    Q_INVOKABLE void remove(quint64 id);       // the exit animation ended

    int count() const { return static_cast<int>(m_items.size()); }
    bool layerAttached() const { return m_layers > 0; }
    QList<quint64> ids() const;
    QString titleOf(quint64 id) const;
    bool isLeaving(quint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void layerAttachedChanged();

private:
    struct Item {
        quint64 id;
        QString title;
        QString message;
        ToastVariant variant;
        std::vector<ToastAction> actions;
        int durationMs;
        QString customKind;
        QVariantMap customData;
        bool leaving = false;
        bool timerStarted = false;
    };
    int rowOf(quint64 id) const;
    QCoro::Task<void> expireAfter(quint64 id, int durationMs);
    std::unique_ptr<Clock> m_ownClock; // the system's time, for a queue made without a clock
    Clock& m_clock;
    FrameSchedulerSource m_frames;
    std::vector<std::unique_ptr<Item>> m_items;
    quint64 m_nextId = 1;
    int m_layers = 0;
};
