#pragma once

// "/calendar": the user's active events as a month calendar with markers and the selected day's
// events as cards. The selected day starts at today and stays until a day is picked (a month
// change only redraws); a fetch that failed shows "Failed to load events" with "Retry", never an
// empty calendar. The "Generate" actions open the speech page; their composed request is logged
// by length only, since that page takes no starting text.

#include "models/screen_snapshot.h"
#include "theme/ui/calendar_month_model.h"
#include "models/tracked_event.h"
#include "view_models/page_view.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class AppServices;

class Clock;
class Router;
class ScreenContextRegistrar;

// The cards of the selected day.
class CalendarDayEventsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its page")
public:
    enum Role {
        IdRole = Qt::UserRole + 1, TitleRole, DescriptionRole, TypeLabelRole, TypeColorRole, GradientFirstRole,
        GradientSecondRole, IconRole, TimeTextRole,
    };
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_events.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    void reset(QList<TrackedEvent> events, QDateTime now);
    const QList<TrackedEvent>& events() const { return m_events; }

private:
    QList<TrackedEvent> m_events;
    QDateTime m_now;
};

class CalendarPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QDateTime selectedDay READ selectedDay NOTIFY dayChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY dayChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY dayChanged)
    Q_PROPERTY(CalendarDayEventsModel* dayEvents READ dayEvents CONSTANT)
    // The calendar card's month, on the root's clock; it is handed the loaded events once per
    // load and buckets them by day itself.
    Q_PROPERTY(CalendarMonthModel* calendar READ calendar CONSTANT)
    Q_PROPERTY(QVariantList generateActions READ generateActions CONSTANT)
public:
    using Fetch = std::function<QCoro::Task<std::optional<QList<TrackedEvent>>>()>;

    CalendarPageController(AppServices& services, Router* router, Fetch fetch = {}, QObject* parent = nullptr);
    ~CalendarPageController() override;

    PageView::State view() const;
    QString errorText() const { return m_error; }
    const QList<TrackedEvent>& events() const { return m_events; }
    QDateTime selectedDay() const { return m_selected; }
    QString heading() const;
    QString emptyText() const;
    CalendarDayEventsModel* dayEvents() const { return m_day; }
    CalendarMonthModel* calendar() const { return m_calendar; }
    // {name, label} of the four actions.
    QVariantList generateActions() const;

    // Loads again: the first load, "Retry" and pull to refresh (the selected day starts again at
    // today).
    Q_INVOKABLE void load();
    Q_INVOKABLE void selectDay(const QDateTime& day);
    // The calendar showed another month: only a redraw, the selected day stays.
    Q_INVOKABLE void monthShown(const QDateTime& firstDay);
    // One of the card's actions: composes its request and opens the speech page.
    Q_INVOKABLE void generate(int row, const QString& actionLabel);
    ScreenSnapshot buildScreenSnapshot() const;

Q_SIGNALS:
    void changed();
    void dayChanged();
    void settled();

private:
    QCoro::Task<void> runLoad();
    void showDay();

    const Clock& m_clock;
    QPointer<Router> m_router;
    Fetch m_fetch;
    std::unique_ptr<ScreenContextRegistrar> m_snapshot;
    CalendarDayEventsModel* m_day;
    CalendarMonthModel* m_calendar;
    QList<TrackedEvent> m_events;
    QDateTime m_selected;
    bool m_loading = true;
    QString m_error;
    quint64 m_generation = 0;
};
