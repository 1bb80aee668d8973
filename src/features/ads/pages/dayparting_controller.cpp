/*
 * Keeps the time windows a user edits for one campaign and, on save, checks them, turns them into
 * JSON and passes them to the ads view model. Accepted edits end in edited(), so a shown error
 * disappears and QML reads the rows again. save() stops with an inline error, gives up with a
 * toast when the ad account is unknown, or starts a detached coroutine. That coroutine works on
 * its own copies and looks at a flag shared with dismiss() before it reports.
 */
#include "features/ads/pages/dayparting_controller.h"

#include "features/ads/ads_view_model.h"
#include "utils/async.h"

#include <algorithm>

namespace {

int daypartMinutes(const QTime& t)
{
    return t.hour() * 60 + t.minute();
}

// Minute 1439 is 23:59, the last one a QTime can hold; 1440 unclamped would be hour 24, an invalid
// time. So 570 gives 09:30 and 1500 gives 23:59.
QTime daypartTime(int minuteOfDay)
{
    const int m = std::clamp(minuteOfDay, 0, 1439);
    return QTime(m / 60, m % 60);
}

// Everything is taken by value because the coroutine may outlive the controller that started it;
// references into that object could dangle after the co_await.
QCoro::Task<void> daypartSave(QPointer<AdsViewModel> ads, QPointer<DaypartingController> dialog, AdCampaignMetrics campaign, Json windows,
                              CampaignToasts toasts, std::shared_ptr<bool> dismissed)
{
    if (!ads) co_return;
    QCoro::Task<MutationResult> change = ads->setDayparting(campaign.adAccountId, campaign.id, campaign.platform, std::move(windows));
    const MutationResult result = co_await std::move(change);
    // The dialog may have been dismissed or destroyed during the wait, so this is checked after
    // resuming; in either case the result is dropped without a toast.
    if (*dismissed || !dialog) co_return;
    // The close request goes out on success and failure alike. A slot may destroy the dialog here,
    // so the lines below use only local copies and a static method.
    Q_EMIT dialog->closeRequested();
    if (result.ok)
        toasts.success(QStringLiteral("Time windows set on ") + campaignPlatformLabel(campaign.platform)
                       + QStringLiteral(" — I'll only run ads during the times you picked."));
    else
        toasts.error(result.reason.value_or(DaypartingController::fallbackFor(campaign.platform)));
}

} // namespace

DaypartingController::DaypartingController(AdsViewModel& ads, AdCampaignMetrics campaign, CampaignToasts toasts, QLocale locale,
                                           QObject* parent)
    : QObject(parent)
    , m_ads(&ads)
    , m_campaign(std::move(campaign))
    , m_toasts(std::move(toasts))
    , m_locale(std::move(locale))
{
    m_windows.append(Window{{1, 2, 3, 4, 5}, QTime(9, 0), QTime(17, 0)});
}

QString DaypartingController::subtitle() const
{
    if (isLinkedIn())
        return QStringLiteral(
            "LinkedIn doesn't support time-of-day scheduling natively. If you want to pause overnight on LinkedIn, set a start/end date "
            "via Change schedule instead, or I can run a manual pause/resume cron for you.");
    const QString label = campaignPlatformLabel(m_campaign.platform);
    const QString tail = QStringLiteral(
        " during the windows you set. Useful when traffic is dead overnight or your team only handles inquiries during business hours.");
    if (!m_campaign.name.isEmpty()) return QStringLiteral("I'll only run \"") + m_campaign.name + QStringLiteral("\" on ") + label + tail;
    return QStringLiteral("I'll only run your ads on ") + label + tail;
}

bool DaypartingController::twentyFourHour() const
{
    const QString format = m_locale.timeFormat(QLocale::ShortFormat);
    // A 12-hour pattern carries the AM/PM marker: "h:mm AP" contains an a and gives false, "HH:mm"
    // has none and gives true.
    return !format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
}

QString DaypartingController::formatTime(const QTime& time) const
{
    return m_locale.toString(time, QLocale::ShortFormat);
}

QVariantList DaypartingController::windowRows() const
{
    QVariantList rows;
    for (int i = 0; i < m_windows.size(); ++i) {
        const Window& w = m_windows[i];
        QVariantList days;
        for (int d = 0; d < 7; ++d) days << w.days.contains(d);
        rows << QVariantMap{{QStringLiteral("title"), QStringLiteral("Window %1").arg(i + 1)},
                            {QStringLiteral("days"), days},
                            {QStringLiteral("fromText"), formatTime(w.start)},
                            {QStringLiteral("toText"), formatTime(w.end)},
                            {QStringLiteral("startMinute"), daypartMinutes(w.start)},
                            {QStringLiteral("endMinute"), daypartMinutes(w.end)}};
    }
    return rows;
}

void DaypartingController::edited()
{
    m_error.clear();
    Q_EMIT changed();
}

void DaypartingController::toggleDay(int window, int day)
{
    if (window < 0 || window >= m_windows.size() || day < 0 || day > 6) return;
    QSet<int>& days = m_windows[window].days;
    // QSet::remove returns false when the day was not in the set, which makes this a toggle. The
    // last day can be taken out too; validate() then refuses the empty set on save.
    if (!days.remove(day)) days.insert(day);
    edited();
}

void DaypartingController::setStart(int window, int minuteOfDay)
{
    if (m_saving || window < 0 || window >= m_windows.size()) return;
    m_windows[window].start = daypartTime(minuteOfDay);
    edited();
}

void DaypartingController::setEnd(int window, int minuteOfDay)
{
    if (m_saving || window < 0 || window >= m_windows.size()) return;
    m_windows[window].end = daypartTime(minuteOfDay);
    edited();
}

void DaypartingController::addWindow()
{
    if (!canAdd()) return;
    m_windows.append(Window{{0, 6}, QTime(10, 0), QTime(20, 0)});
    edited();
}

void DaypartingController::removeWindow(int window)
{
    if (!canRemove() || window < 0 || window >= m_windows.size()) return;
    m_windows.removeAt(window);
    edited();
}

std::optional<QString> DaypartingController::validate(const QList<Window>& windows)
{
    for (int i = 0; i < windows.size(); ++i) {
        const QString name = QStringLiteral("Window %1: ").arg(i + 1);
        if (windows[i].days.isEmpty()) return name + QStringLiteral("pick at least one day.");
        // Equal times are refused too, and a span over midnight cannot be expressed: 22:00 to
        // 06:00 compares 1320 with 360 and fails. Windows are not compared with each other, so
        // overlaps pass.
        if (daypartMinutes(windows[i].start) >= daypartMinutes(windows[i].end))
            return name + QStringLiteral("end time must be after the start time.");
    }
    return std::nullopt;
}

Json DaypartingController::wireForm(const QList<Window>& windows)
{
    Json list = Json::array();
    for (const Window& w : windows) {
        QList<int> days(w.days.begin(), w.days.end());
        // QSet has no defined iteration order, so sorting keeps the output stable. The initial
        // window becomes days 1 to 5, startMinute 540 and endMinute 1020.
        std::sort(days.begin(), days.end());
        Json item = Json::object();
        item["days"] = Json::array();
        for (int d : days) item["days"].push_back(d);
        item["startMinute"] = daypartMinutes(w.start);
        item["endMinute"] = daypartMinutes(w.end);
        list.push_back(std::move(item));
    }
    return list;
}

QString DaypartingController::fallbackFor(const QString& platform)
{
    if (platform == QLatin1String("meta"))
        return QStringLiteral(
            "Couldn't set the time windows from the campaign view. On Meta these belong on the ad set — open the campaign, pick an ad "
            "set, and try again from there.");
    if (platform == QLatin1String("google"))
        return QStringLiteral(
            "Couldn't set the time windows from the campaign view. On Google these belong on the ad group — open the campaign, pick an "
            "ad group, and try again from there.");
    return QStringLiteral("Couldn't set the time windows — this platform doesn't support time-of-day scheduling natively.");
}

void DaypartingController::save()
{
    if (m_saving || isLinkedIn()) return;
    if (const std::optional<QString> problem = validate(m_windows)) {
        m_error = *problem;
        Q_EMIT changed();
        return;
    }
    m_error.clear();
    if (!m_campaign.adAccountId || m_campaign.adAccountId->isEmpty()) {
        Q_EMIT changed();
        m_toasts.error(QStringLiteral("I can't set the dayparting — the ad account context didn't come through."));
        Q_EMIT closeRequested();
        return;
    }
    // Set before the coroutine starts, because its body may run at once up to its first
    // suspension. From here a second save() returns at the guard above, and time, add and remove
    // edits are ignored.
    m_saving = true;
    Q_EMIT changed();
    detach(daypartSave(m_ads, this, m_campaign, wireForm(m_windows), m_toasts, m_dismissed), QStringLiteral("[DaypartingDialog] save"));
}

// The flag is raised before the signal, so a save still waiting finds it even if a slot destroys
// this object; the coroutine's shared pointer keeps the flag alive. The request itself is not
// cancelled.
void DaypartingController::dismiss()
{
    *m_dismissed = true;
    Q_EMIT dismissed();
}
