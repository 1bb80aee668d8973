// The recipients' approvals and the manual-posting helpers of the detail page.

#include "pending_action_detail_controller.h"

#include "detail_page_files.h"

#include "config/env_config.h"
#include "models/pending_action.h"
#include "repositories/pending_action_repository.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"
#include "utils/url_opener.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>



void PendingActionDetailController::toggleRecipient(int row) { m_recipients->toggle(row); }

void PendingActionDetailController::approveSelectedRecipients()
{
    detach(approveSelectedTask(), QStringLiteral("[PendingActionDetail] approve selected"));
}

// Approves just the ticked recipients. m_submitting is shared with the approve-all path, so one
// approval runs at a time, and an empty selection sends nothing.
QCoro::Task<void> PendingActionDetailController::approveSelectedTask()
{
    if (m_submitting || m_id.isEmpty() || m_recipients->selection().isEmpty()) co_return;
    QPointer<PendingActionDetailController> self(this);
    setSubmitting(true);
    const PendingActionReply reply = co_await repository().approveRecipients(m_id, m_recipients->selection());
    if (!reply.ok()) qCDebug(lcUi).noquote() << "[PendingActionDetail] approve selected failed:" << reply.error;
    // The page can be destroyed while the request runs, so members may be touched only after this
    // check. The log above reads the reply alone and can come first.
    if (!self) co_return;
    if (reply.ok()) {
        m_recipients->clearSelection();
        m_services->toasts().show(QStringLiteral("Approved"), {}, ToastVariant::success);
        // The flag stays set during the reload, so no second approval can start against the old
        // list. On failure the selection is kept for another try.
        co_await loadPendingAction();
        if (!self) co_return;
    } else {
        m_services->toasts().show(QStringLiteral("Could not approve those recipients"), QStringLiteral("Please try again."), ToastVariant::error);
    }
    setSubmitting(false);
}

void PendingActionDetailController::approveAllRecipients()
{
    detach(approveAllWithFriction(m_recipients->count()), QStringLiteral("[PendingActionDetail] approve all"));
}

// Small lists go straight to doApproveAll, which fetches the recipients hash itself. Above
// kApproveAllWithoutAsking the summary is loaded first and the user is asked; the send then starts
// from answerApproveAll.
QCoro::Task<void> PendingActionDetailController::approveAllWithFriction(int count)
{
    if (m_submitting || m_id.isEmpty()) co_return;
    if (count <= kApproveAllWithoutAsking) {
        co_await doApproveAll(std::nullopt, true);
        co_return;
    }
    QPointer<PendingActionDetailController> self(this);
    setSubmitting(true);
    const PendingActionReply fetched = co_await repository().recipientsSummary(m_id);
    if (!fetched.ok()) qCDebug(lcUi).noquote() << "[PendingActionDetail] recipients summary failed:" << fetched.error;
    if (!self) co_return;
    if (!fetched.ok()) {
        m_services->toasts().show(QStringLiteral("Could not load the recipient summary"), QStringLiteral("Please try again."), ToastVariant::error);
        setSubmitting(false);
        co_return;
    }
    // Released before the question is shown, because doApproveAll returns without sending while
    // m_submitting is set, and a confirmed answer would then do nothing.
    setSubmitting(false);
    const std::optional<pending_action::RecipientsSummary> summary
        = pending_action::RecipientsSummary::fromReply(fetched.body);
    if (!summary) {
        m_services->toasts().show(QStringLiteral("No recipient summary available"), {}, ToastVariant::error);
        co_return;
    }
    // The server's total wins over the row count passed in; the count only fills in when the
    // summary has none. A total of 1 reads "1 recipient", 2 reads "2 recipients".
    const qint64 total = summary->totalCount.value_or(count);
    const QString body = QStringLiteral("I'm about to send to ") + QString::number(total) + QStringLiteral(" recipient")
        + (total == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(". Once approved, it goes out.");
    // Holding a value, even an empty one, marks a question as open. It must be set before the
    // signal, since a directly connected handler may answer at once.
    m_confirmedHash = summary->hash.value_or(QString());
    Q_EMIT approveAllConfirmRequested(QStringLiteral("Send to all of them?"), body, summary->channelMix);
}

void PendingActionDetailController::answerApproveAll(bool confirmed)
{
    // Taking the hash out closes the question whatever the answer was, so a repeated answer finds
    // nothing and can't send twice.
    const std::optional<QString> hash = std::exchange(m_confirmedHash, std::nullopt);
    if (!confirmed || !hash) return;
    detach(doApproveAll(hash, false), QStringLiteral("[PendingActionDetail] approve all"));
}

// Sends to everyone, bound to a recipients hash where there is one. A confirmed send passes the
// hash of the summary the user was shown, and skipConfirm false keeps it from being replaced by a
// newer one that the user never saw.
QCoro::Task<void> PendingActionDetailController::doApproveAll(std::optional<QString> recipientsHash, bool skipConfirm)
{
    if (m_submitting || m_id.isEmpty()) co_return;
    QPointer<PendingActionDetailController> self(this);
    setSubmitting(true);
    // Copied so that the summary and the approval address the same action even if m_id changes
    // between the two requests.
    const QString id = m_id;
    if (!recipientsHash && skipConfirm) {
        // Ties the send to the list the server holds now; without it the send goes on unbound.
        const PendingActionReply summary = co_await repository().recipientsSummary(id);
        if (!summary.ok()) {
            qCDebug(lcUi).noquote() << "[PendingActionDetail] recipients summary failed:" << summary.error;
        } else if (const Json* data = json::findExact(summary.body, "data"); data && data->is_object()) {
            recipientsHash = pending_action::optText(*data, "recipientsHash");
        }
        // Needed before the next request, because repository() is reached through the page.
        if (!self) co_return;
    }
    const PendingActionReply reply = co_await repository().approveAll(id, recipientsHash.value_or(QString()));
    if (!reply.ok() && !reply.httpFailure) {
        qCDebug(lcUi).noquote() << "[PendingActionDetail] approve all failed:" << reply.error;
    }
    if (!self) co_return;
    if (reply.ok()) {
        m_recipients->clearSelection();
        m_services->toasts().show(QStringLiteral("Sent to everyone"), {}, ToastVariant::success);
        co_await loadPendingAction();
        if (!self) co_return;
    } else if (reply.httpFailure && reply.status == 409) {
        m_services->toasts().show(QStringLiteral("Recipients updated — review again"),
                    QStringLiteral("The list changed since I checked. Pull up the latest below."), ToastVariant::warning);
        co_await loadPendingAction();
        if (!self) co_return;
    } else {
        m_services->toasts().show(QStringLiteral("Could not approve all"), QStringLiteral("Please try again."), ToastVariant::error);
    }
    setSubmitting(false);
}

void PendingActionDetailController::copyText()
{
    const QString text = m_post->contentText();
    if (text.isEmpty()) return;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
    m_services->toasts().show(QStringLiteral("Text copied"), {}, ToastVariant::success);
}

// The list and the kind go into the coroutine by value, so they outlive this call and later
// changes to the post don't affect a running download.
void PendingActionDetailController::downloadMedia(const QString& kind)
{
    detach(downloadAll(m_post->mediaOf(kind), kind), QStringLiteral("[PendingActionDetail] download"));
}

QCoro::Task<void> PendingActionDetailController::downloadAll(QList<pending_action::PostMedia> items, QString kind)
{
    if (items.isEmpty() || m_downloading) co_return;
    QPointer<PendingActionDetailController> self(this);
    setDownloading(true);
    // mkpath also succeeds when the folder already exists, so this stops only when there is no
    // path or it can't be created. The flag is cleared here because the normal reset at the end is
    // skipped.
    const QString dir = documentsDir();
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        qCDebug(lcUi).noquote() << "[PendingActionDetail] no documents folder for downloads";
        setDownloading(false);
        co_return;
    }
    // One file at a time. The loop reads only its own copies, so it finishes its files even when
    // the page goes meanwhile.
    // The page's root, which the loop keeps when the page goes.
    const QPointer<AppServices> services = m_services.get();
    int downloaded = 0;
    int failed = 0;
    for (const pending_action::PostMedia& item : items) {
        // An item without an address counts as failed and the rest still run. With three items,
        // one of them empty, the closing message reports 2 downloaded and 1 failed.
        if (item.url.isEmpty()) {
            ++failed;
            continue;
        }
        // Checked on every round because the services can go during the previous await; the
        // remaining items are then dropped uncounted.
        if (!services) break;
        const QString name = pending_action::downloadFileName(item.filename, services->clock().nowMs());
        // Chosen right before each download rather than up front, so a second item with the same
        // name sees the file the first one wrote and gets a numbered name.
        const QString path = pending_action_detail::freeFilePath(dir, name);
        // Caught per item, so one failing download doesn't end the loop or skip the reset of the
        // downloading flag.
        try {
            co_await services->pendingActions().downloadMedia(item.url, path);
            ++downloaded;
        } catch (const std::exception& e) {
            qCDebug(lcUi).noquote() << "[PendingActionDetail] download failed:" << e.what();
            ++failed;
        }
    }
    if (!self) co_return;
    const QString title = QStringLiteral("Downloaded ") + QString::number(downloaded) + QLatin1Char(' ') + kind;
    if (failed == 0) {
        m_services->toasts().show(title, {}, ToastVariant::success);
    } else {
        m_services->toasts().show(title + QStringLiteral(" (") + QString::number(failed) + QStringLiteral(" failed)"), {}, ToastVariant::warning);
    }
    setDownloading(false);
}

// Tries the platform's app first and falls back to the web address when the app link is absent,
// rejected or can't be opened. With neither usable, nothing happens.
void PendingActionDetailController::openPlatform()
{
    if (!m_services) return;
    const UrlOpener& urls = m_services->urls();
    const pending_action::BroadcastPost& post = m_post->post();
    if (post.platformAppScheme && !post.platformAppScheme->isEmpty()) {
        const QUrl app(*post.platformAppScheme);
        // Lower-cased on both sides of the callback comparison, so a difference in case can't let
        // that scheme through.
        const QString scheme = app.scheme().toLower();
        // Only the platform's own app: a scheme the server names freely could reach any handler
        // of the system, this app's sign-in callback included.
        if (app.isValid() && pending_action::appSchemesFor(post.platform).contains(scheme)
            && scheme != BrandConfig::callbackUrlScheme().toLower() && urls.openAppLink(app)) {
            return;
        }
    }
    if (post.platformWebUrl && !post.platformWebUrl->isEmpty()) urls.openExternal(QUrl(*post.platformWebUrl));
}
