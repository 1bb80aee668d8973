/*
 * Takes the user's input for a campaign's budget or run window, checks it, and sends it off as one
 * change. In both dialogs save() refuses bad input with an inline error, closes with a toast when
 * the ad account is missing, and otherwise marks itself saving and detaches a coroutine. That
 * coroutine works on its own copies and shares only the dismissed flag with the dialog. When the
 * answer comes it closes the dialog first and then shows the toast, unless the dialog has already
 * gone.
 */
#include "features/ads/pages/campaign_dialogs.h"

#include "features/ads/ads_view_model.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/format_utils.h"

#include <QLocale>

QString campaignPlatformLabel(const QString& platform)
{
    const std::optional<AdsPlatform> found = adsPlatformFromWire(platform);
    return adsPlatformLabel(found.value_or(AdsPlatform::meta));
}

namespace {

// An unset account and an empty one count alike as missing; both save() methods ask this before
// they send anything.
bool campaignHasAccount(const AdCampaignMetrics& c)
{
    return c.adAccountId && !c.adAccountId->isEmpty();
}

// The save's end, run over the view model alone: the dialog may be gone when the answer comes.
QCoro::Task<void> campaignSaveBudget(QPointer<AdsViewModel> ads, QPointer<BudgetDialogController> dialog, AdCampaignMetrics campaign,
                                     QString cadence, double amount, CampaignToasts toasts, std::shared_ptr<bool> dismissed)
{
    // The pointer is null once the view model is destroyed; then nothing is sent.
    if (!ads) co_return;
    QCoro::Task<MutationResult> change =
        ads->setCampaignBudget(campaign.adAccountId, campaign.id, campaign.platform, amount, cadence, campaign.metrics.currency);
    const MutationResult result = co_await std::move(change);
    // Both checks are needed: the flag covers a dismissed dialog that is not deleted yet, the
    // pointer one that was destroyed without dismiss().
    if (*dismissed || !dialog) co_return;
    // The flag must be read before this signal, not after: a view that reacts by calling dismiss()
    // sets it, and the toast below would be lost. The toasts are the coroutine's own copy, so they
    // work even if the dialog goes here.
    Q_EMIT dialog->closeRequested();
    const QString label = campaignPlatformLabel(campaign.platform);
    if (result.ok) {
        const QString money = formatMoney(amount, true, campaign.metrics.currency);
        // DAILY on Meta reads "Bumped to", the money, then "/day on Meta."; LIFETIME puts
        // "/lifetime cap" in place of "/day".
        toasts.success(QStringLiteral("Bumped to ") + money + QLatin1Char('/')
                       + (cadence == QLatin1String("LIFETIME") ? QStringLiteral("lifetime cap") : QStringLiteral("day"))
                       + QStringLiteral(" on ") + label + QLatin1Char('.'));
    } else {
        toasts.error(result.reason.value_or(QStringLiteral("Couldn't update the budget. Try again in a moment.")));
    }
}

QCoro::Task<void> campaignSaveSchedule(QPointer<AdsViewModel> ads, QPointer<ScheduleDialogController> dialog, AdCampaignMetrics campaign,
                                       std::optional<QDate> start, std::optional<QDate> end, CampaignToasts toasts,
                                       std::shared_ptr<bool> dismissed)
{
    if (!ads) co_return;
    QCoro::Task<MutationResult> change = ads->setCampaignSchedule(campaign.adAccountId, campaign.id, campaign.platform, start, end);
    const MutationResult result = co_await std::move(change);
    if (*dismissed || !dialog) co_return;
    Q_EMIT dialog->closeRequested();
    // save() lets no change through without a date, so the summary is never empty here. A start
    // alone gives "Schedule updated on Meta — starting Mar 5, 2025."
    if (result.ok)
        toasts.success(QStringLiteral("Schedule updated on ") + campaignPlatformLabel(campaign.platform) + QStringLiteral(" — ")
                       + ScheduleDialogController::composeSummary(start, end) + QLatin1Char('.'));
    else
        toasts.error(result.reason.value_or(QStringLiteral("Couldn't change the schedule. Try again in a moment.")));
}

} // namespace

BudgetDialogController::BudgetDialogController(AdsViewModel& ads, AdCampaignMetrics campaign, CampaignToasts toasts, QObject* parent)
    : QObject(parent)
    , m_ads(&ads)
    , m_campaign(std::move(campaign))
    , m_toasts(std::move(toasts))
{
}

QString BudgetDialogController::subtitle() const
{
    const QString label = campaignPlatformLabel(m_campaign.platform);
    if (!m_campaign.name.isEmpty())
        return QStringLiteral("I'll update \"") + m_campaign.name + QStringLiteral("\" on ") + label + QLatin1Char('.');
    return QStringLiteral("I'll update the budget on ") + label + QLatin1Char('.');
}

QString BudgetDialogController::currencyHint() const
{
    const QString code = m_campaign.metrics.currency.value_or(QString()).toUpper();
    if (code.isEmpty()) return QStringLiteral("$");
    const QString symbol = currencySymbol(code);
    return symbol.size() <= 3 ? symbol : symbol + QLatin1Char(' ');
}

void BudgetDialogController::setAmountText(const QString& text)
{
    QString kept;
    // isDigit() also accepts digits of other scripts, hence the ASCII limit. "$12a.5" becomes
    // "12.5"; "1.2.3" passes unchanged and is refused by save().
    for (const QChar c : text)
        if (c.isDigit() && c.unicode() < 128) kept += c;
        else if (c == QLatin1Char('.')) kept += c;
    if (kept == m_amount) {
        if (kept != text) Q_EMIT changed(); // the field shows the kept text again
        return;
    }
    m_amount = kept;
    Q_EMIT changed();
}

void BudgetDialogController::setCadence(const QString& cadence)
{
    if (m_saving || cadence == m_cadence) return;
    // Any other text leaves the cadence as it was, so the toast can treat whatever is not LIFETIME
    // as daily.
    if (cadence != QLatin1String("DAILY") && cadence != QLatin1String("LIFETIME")) return;
    m_cadence = cadence;
    Q_EMIT changed();
}

void BudgetDialogController::save()
{
    if (m_saving) return;
    bool ok = false;
    // The C locale reads "." as the decimal point whatever the user's locale. Empty text, "." and
    // "1.2.3" fail to parse; "0.00" parses but fails the test for a positive amount.
    const double amount = QLocale::c().toDouble(m_amount.trimmed(), &ok);
    if (!ok || !(amount > 0)) {
        m_error = QStringLiteral("Enter an amount greater than zero.");
        Q_EMIT changed();
        return;
    }
    m_error.clear();
    // Nothing entered in the dialog can supply the account, so this ends in a toast and a close
    // rather than an inline error.
    if (!campaignHasAccount(m_campaign)) {
        Q_EMIT changed();
        m_toasts.error(QStringLiteral("I can't update the budget — the ad account context didn't come through."));
        Q_EMIT closeRequested();
        return;
    }
    // Set before the coroutine starts, so a second save() returns at once. Nothing sets it back:
    // an answer closes the dialog, even when the change failed.
    m_saving = true;
    Q_EMIT changed();
    detach(campaignSaveBudget(m_ads, this, m_campaign, m_cadence, amount, m_toasts, m_dismissed), QStringLiteral("[BudgetDialog] save"));
}

// The flag is set before the signal, because whoever hears dismissed() may let this object go.
void BudgetDialogController::dismiss()
{
    *m_dismissed = true;
    Q_EMIT dismissed();
}

// The clock is kept by reference and must outlive the dialog; the view model is held weakly and
// may go first.
ScheduleDialogController::ScheduleDialogController(AdsViewModel& ads, AdCampaignMetrics campaign, const Clock& clock,
                                                   CampaignToasts toasts, QObject* parent)
    : QObject(parent)
    , m_ads(&ads)
    , m_campaign(std::move(campaign))
    , m_clock(clock)
    , m_toasts(std::move(toasts))
{
}

QString ScheduleDialogController::subtitle() const
{
    const QString label = campaignPlatformLabel(m_campaign.platform);
    const QString tail = QStringLiteral("Either date is optional — set whichever you want me to update.");
    if (!m_campaign.name.isEmpty())
        return QStringLiteral("I'll change the run window on \"") + m_campaign.name + QStringLiteral("\" (") + label + QStringLiteral("). ") + tail;
    return QStringLiteral("I'll change the run window on ") + label + QStringLiteral(". ") + tail;
}

// The local day, not the UTC one: 23:30 UTC on Mar 5 is already Mar 6 at UTC+2.
QDate ScheduleDialogController::today() const
{
    return m_clock.now().toLocalTime().date();
}

QString ScheduleDialogController::displayDate(const QDate& date)
{
    return QLocale().toString(date, QStringLiteral("MMM d, yyyy"));
}

QString ScheduleDialogController::startText() const
{
    return m_start ? displayDate(*m_start) : QStringLiteral("Pick a date");
}

QString ScheduleDialogController::endText() const
{
    return m_end ? displayDate(*m_end) : QStringLiteral("Pick a date");
}

ScheduleDialogController::PickerBounds ScheduleDialogController::startBounds() const
{
    const QDate now = today();
    // With today at Mar 5, 2025 the picker runs from Mar 5, 2024 to Mar 4, 2030, as 1,825 days
    // take no account of the leap day in 2028.
    return {now.addDays(-365), m_start.value_or(now), now.addDays(1825)};
}

ScheduleDialogController::PickerBounds ScheduleDialogController::endBounds() const
{
    const QDate now = today();
    const QDate first = m_start.value_or(now);
    QDate initial = m_end ? *m_end : m_start ? *m_start : now;
    // Needed when the start is cleared: with today Mar 5 and an end of Mar 3, the first day is Mar
    // 5, so the picker opens there and not on a day outside its range.
    if (initial < first) initial = first;
    return {first, initial, now.addDays(1825)};
}

void ScheduleDialogController::pickStart(QDate date)
{
    if (m_saving || !date.isValid()) return;
    m_start = date;
    // An end on the same day stays; only an earlier one is dropped, so a start of Mar 10 removes
    // an end of Mar 8.
    if (m_end && *m_end < date) m_end.reset();
    m_error.clear();
    Q_EMIT changed();
}

void ScheduleDialogController::pickEnd(QDate date)
{
    if (m_saving || !date.isValid()) return;
    m_end = date;
    m_error.clear();
    Q_EMIT changed();
}

void ScheduleDialogController::clearStart()
{
    if (m_saving || !m_start) return;
    m_start.reset();
    Q_EMIT changed();
}

void ScheduleDialogController::clearEnd()
{
    if (m_saving || !m_end) return;
    m_end.reset();
    Q_EMIT changed();
}

QString ScheduleDialogController::composeSummary(const std::optional<QDate>& start, const std::optional<QDate>& end)
{
    if (start && end) return QStringLiteral("running ") + displayDate(*start) + QStringLiteral(" → ") + displayDate(*end);
    if (start) return QStringLiteral("starting ") + displayDate(*start);
    if (end) return QStringLiteral("ending ") + displayDate(*end);
    return {};
}

void ScheduleDialogController::save()
{
    if (m_saving) return;
    if (!m_start && !m_end) {
        m_error = QStringLiteral("Pick a start, an end, or both.");
        Q_EMIT changed();
        return;
    }
    // pickEnd() takes any valid day without looking at the start, so the order of the two is
    // checked here.
    if (m_start && m_end && *m_end < *m_start) {
        m_error = QStringLiteral("End date must be after the start date.");
        Q_EMIT changed();
        return;
    }
    m_error.clear();
    if (!campaignHasAccount(m_campaign)) {
        Q_EMIT changed();
        m_toasts.error(QStringLiteral("I can't change the schedule — the ad account context didn't come through."));
        Q_EMIT closeRequested();
        return;
    }
    m_saving = true;
    Q_EMIT changed();
    // A date left unset travels on as an empty optional, not as a default day.
    detach(campaignSaveSchedule(m_ads, this, m_campaign, m_start, m_end, m_toasts, m_dismissed), QStringLiteral("[ScheduleDialog] save"));
}

void ScheduleDialogController::dismiss()
{
    *m_dismissed = true;
    Q_EMIT dismissed();
}
