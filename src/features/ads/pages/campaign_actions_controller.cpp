/*
 * Offers the actions of one campaign and carries out the chosen one. A choice passes from
 * selectValue through select, which checks it against the same rows the menu shows, to the
 * coroutine run. From there it opens a link or dialog through the seams, or changes the campaign
 * through the view model. Outcomes of those changes come back as toasts, and only while the page
 * still exists. The coroutines that wait for a change copy what they need beforehand, since this
 * object may be gone when they resume.
 */
#include "features/ads/pages/campaign_actions_controller.h"

#include "features/ads/ads_view_model.h"
#include "utils/async.h"
#include "utils/path_segment.h"

#include <QUrlQuery>

// The controller owns its copy of the campaign. Menu, dialogs and requests all work from the row
// as it was handed over, and later changes in the view model do not reach it.
CampaignActionsController::CampaignActionsController(AdsViewModel& ads, AdCampaignMetrics campaign, QObject* page, Seams seams,
                                                     QObject* parent)
    : QObject(parent)
    , m_ads(&ads)
    , m_campaign(std::move(campaign))
    , m_page(page)
    , m_seams(std::move(seams))
{
}

// Both the menu and the check in select come from here, so what looks disabled is also refused.
// The two flags at the end of each row are enabled and destructive.
QList<CampaignActionsController::Row> CampaignActionsController::rowsFor(const AdCampaignMetrics& campaign)
{
    // A campaign without a status counts as not active, so it is offered Resume and not Pause.
    // Unless the account is locked, exactly one of the two is enabled.
    const bool active = campaign.status && campaign.statusBucket() == CampaignStatusBucket::active;
    // An unknown lock state counts as unlocked. A lock disables everything but the edit link,
    // which changes nothing by itself.
    const bool locked = campaign.accountLocked.value_or(false);
    return {
        {AdsAction::edit, QStringLiteral("Edit in Ads Manager"), QStringLiteral("externalLink"), true, false},
        {AdsAction::pause, QStringLiteral("Pause"), QStringLiteral("pause"), active && !locked, false},
        {AdsAction::resume, QStringLiteral("Resume"), QStringLiteral("play"), !active && !locked, false},
        {AdsAction::adjustBudget, QStringLiteral("Adjust budget"), QStringLiteral("wallet"), !locked, false},
        {AdsAction::changeSchedule, QStringLiteral("Change schedule"), QStringLiteral("calendar"), !locked, false},
        {AdsAction::setDayparting, QStringLiteral("Time-of-day windows"), QStringLiteral("clock"), !locked, false},
        {AdsAction::remove, QStringLiteral("Delete"), QStringLiteral("trash"), !locked, true},
    };
}

QVariantList CampaignActionsController::rows() const
{
    QVariantList out;
    // "value" is the action as a plain integer, the form selectValue takes back.
    for (const Row& row : rowsFor(m_campaign))
        out << QVariantMap{{QStringLiteral("action"), QVariant::fromValue(row.action)},
                           {QStringLiteral("value"), static_cast<int>(row.action)},
                           {QStringLiteral("label"), row.label},
                           {QStringLiteral("icon"), row.icon},
                           {QStringLiteral("enabled"), row.enabled},
                           {QStringLiteral("destructive"), row.destructive}};
    return out;
}

std::optional<QUrl> CampaignActionsController::externalEditUrl(const AdCampaignMetrics& campaign)
{
    const QString& platform = campaign.platform;
    if (platform == QLatin1String("meta") || platform == QLatin1String("google")) {
        const bool meta = platform == QLatin1String("meta");
        QUrl url(QString::fromLatin1(meta ? kMetaAdsManager : kGoogleAds));
        url.setPath(meta ? QStringLiteral("/adsmanager/manage/campaigns/edit") : QStringLiteral("/aw/campaigns"));
        QUrlQuery query;
        // The id is encoded before it is added because the query takes its items as already
        // encoded text. An id "a&b" goes in as "a%26b"; unencoded, its "&" would start another
        // parameter.
        query.addQueryItem(meta ? QStringLiteral("campaign_ids") : QStringLiteral("campaignId"),
                           QString::fromLatin1(QUrl::toPercentEncoding(campaign.id)));
        url.setQuery(query);
        return url;
    }
    if (platform == QLatin1String("linkedin")) {
        // Both ids as one encoded segment each: an id holding "/" or "?" must not open another page.
        const QString path = QStringLiteral("/campaignmanager/accounts/") + pathSegment(campaign.adAccountId.value_or(QString()))
                             + QStringLiteral("/campaigns/") + pathSegment(campaign.id) + QStringLiteral("/edit");
        // Strict parsing takes the encoded path as it stands: a malformed address gives an invalid
        // URL instead of a silently repaired one.
        return QUrl(QString::fromLatin1(kLinkedInCampaignManager) + path, QUrl::StrictMode);
    }
    // For a platform with no known editor the caller shows a warning instead of opening something.
    return std::nullopt;
}

QString CampaignActionsController::deleteBody(const AdCampaignMetrics& campaign)
{
    // A named campaign appears in quotes, an unnamed one as "this campaign", so the sentence never
    // holds an empty pair of quotes.
    const QString what = campaign.name.isEmpty() ? QStringLiteral("this campaign") : QLatin1Char('"') + campaign.name + QLatin1Char('"');
    return QStringLiteral("I'll archive ") + what + QStringLiteral(" on ") + campaign.platform
           + QStringLiteral(". The platforms don't allow hard deletion, so the campaign stays in their records — but it stops running and "
                            "falls out of your list.");
}

void CampaignActionsController::selectValue(int value)
{
    // The range is checked before the cast. It relies on edit being the first enumerator and
    // remove the last; an action placed outside them would be ignored here.
    if (value < static_cast<int>(AdsAction::edit) || value > static_cast<int>(AdsAction::remove)) return;
    select(static_cast<AdsAction>(value));
}

void CampaignActionsController::select(AdsActions::AdsAction action)
{
    // The caller's word is not enough: the rows are worked out again, and a disabled action ends
    // here without a message.
    for (const Row& row : rowsFor(m_campaign))
        if (row.action == action && !row.enabled) return;
    // The task runs on by itself and select returns without its result.
    detach(run(action), QStringLiteral("[CampaignActions] action"));
}

QCoro::Task<void> CampaignActionsController::run(AdsAction action)
{
    // Checked up front for the changes that need an account. Edit ignores it, and deletion makes
    // its own check after the confirmation.
    const bool hasAccount = m_campaign.adAccountId.has_value();
    // Uses this object, so it may be called only before the first wait; each call below keeps to
    // that.
    auto missing = [this](const char* text) { m_seams.toasts.error(QString::fromUtf8(text)); };
    switch (action) {
    case AdsAction::edit: {
        const std::optional<QUrl> url = externalEditUrl(m_campaign);
        if (!url) {
            m_seams.warning(QStringLiteral("No external editor wired for this platform yet."));
            co_return;
        }
        if (m_seams.openUrl) m_seams.openUrl(*url);
        co_return;
    }
    case AdsAction::pause:
        if (!hasAccount) co_return missing("I can't pause this — the ad account context didn't come through.");
        co_await runActive(false);
        co_return;
    case AdsAction::resume:
        if (!hasAccount) co_return missing("I can't resume this — the ad account context didn't come through.");
        co_await runActive(true);
        co_return;
    case AdsAction::adjustBudget:
    case AdsAction::changeSchedule:
    case AdsAction::setDayparting: {
        if (!hasAccount) {
            missing(action == AdsAction::adjustBudget     ? "I can't update the budget — the ad account context didn't come through."
                    : action == AdsAction::changeSchedule ? "I can't change the schedule — the ad account context didn't come through."
                                                          : "I can't set the dayparting — the ad account context didn't come through.");
            co_return;
        }
        const AdsActions::CampaignDialog kind = action == AdsAction::adjustBudget     ? AdsActions::CampaignDialog::budget
                                                : action == AdsAction::changeSchedule ? AdsActions::CampaignDialog::schedule
                                                                                      : AdsActions::CampaignDialog::dayparting;
        // Without a dialog seam the action ends quietly. Nothing after the wait touches a member,
        // because the dialog can stay open longer than this object lives.
        if (m_seams.openDialog) {
            QCoro::Task<void> shown = m_seams.openDialog(kind, m_campaign);
            co_await std::move(shown);
        }
        co_return;
    }
    case AdsAction::remove:
        co_await runDelete();
        co_return;
    }
}

QCoro::Task<void> CampaignActionsController::runActive(bool active)
{
    // Everything needed after the wait is copied into the coroutine first. The page keeps a row's
    // actions only until its rows change, which can happen while the request is under way.
    const QPointer<CampaignActionsController> self(this);
    const QPointer<AdsViewModel> ads = m_ads;
    const AdCampaignMetrics row = m_campaign;
    const CampaignToasts toasts = m_seams.toasts;
    const QPointer<QObject> page = m_page;
    // With the view model gone there is nobody to send the change to, and the action ends without
    // a toast.
    if (!ads) co_return;
    QCoro::Task<MutationResult> change = ads->setCampaignActive(active, row.adAccountId, row.id, row.platform);
    const MutationResult result = co_await std::move(change);
    // The change has already been answered by now; a closed page only means that its toast is
    // dropped.
    if (!page) co_return;
    // On failure the reason that came with the result is preferred, and the general sentence fills
    // in when there is none.
    if (result.ok)
        toasts.success((active ? QStringLiteral("Live again on ") : QStringLiteral("Paused on ")) + row.platform + QLatin1Char('.'));
    else
        toasts.error(result.reason.value_or(active ? QStringLiteral("Couldn't resume this campaign. Try again in a moment.")
                                                   : QStringLiteral("Couldn't pause this campaign. Try again in a moment.")));
}

QCoro::Task<void> CampaignActionsController::runDelete()
{
    // Copied before the first of two waits, the confirmation and the request; members are not read
    // after either.
    const QPointer<AdsViewModel> ads = m_ads;
    const AdCampaignMetrics row = m_campaign;
    const CampaignToasts toasts = m_seams.toasts;
    const QPointer<QObject> page = m_page;
    // Starts as a refusal: without a confirm seam nothing is asked and nothing is deleted.
    bool confirmed = false;
    if (m_seams.confirm) {
        QCoro::Task<bool> asked = m_seams.confirm(QStringLiteral("Delete this campaign?"), deleteBody(row), QStringLiteral("Delete"));
        confirmed = co_await std::move(asked);
    }
    // A page closed while the question was open cancels the deletion even if the answer was yes.
    // After the request, the same check only withholds the toast.
    if (!confirmed || !page) co_return;
    // The missing account is reported only once the user has confirmed, so declining the question
    // shows no error.
    if (!row.adAccountId) {
        toasts.error(QStringLiteral("I can't delete this — the ad account context didn't come through."));
        co_return;
    }
    if (!ads) co_return;
    QCoro::Task<MutationResult> change = ads->deleteCampaign(row.adAccountId, row.id, row.platform);
    const MutationResult result = co_await std::move(change);
    if (!page) co_return;
    if (result.ok)
        toasts.success(QStringLiteral("Deleted. The platform keeps a soft-archive copy."));
    else
        toasts.error(result.reason.value_or(QStringLiteral("Couldn't delete this campaign. Try again in a moment.")));
}
