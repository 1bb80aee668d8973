/*
 * Runs the card page's actions as coroutines: loading, generating and downloading each start
 * detached, await the repository or the share sink, then store the result or show a toast. The
 * getters derive what the page shows from the held card, the error text and the loading flag. As
 * the controller can be destroyed during an await, each coroutine takes a QPointer first and
 * checks it before touching members again. Regenerating is only a signal here; the work is done by
 * the same path as a first generate.
 */
#include "features/supporters/ostrel_card_controller.h"

#include "app/media_share_sink.h"
#include "app/toast_queue.h"
#include "features/supporters/supporter_links.h"
#include "features/supporters/supporter_repository.h"
#include "utils/async.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSupporters)

namespace {
constexpr auto kNoQr = "No QR code to download";
constexpr auto kDownloadFailed = "Failed to download QR";
} // namespace

OstrelCardController::OstrelCardController(Deps deps, QObject* parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{
    // A QCoro task runs at once up to its first suspension, so the first changed() goes out inside
    // the constructor, before the page can connect. The page picks up the loading state by reading
    // the getters.
    load();
}

OstrelCardController::~OstrelCardController() = default;

PageView::State OstrelCardController::view() const
{
    // The order decides what wins: after a failed reload the error is shown although m_card may
    // still hold the earlier card.
    if (m_loading) return PageView::State::Loading;
    if (!m_error.isEmpty()) return PageView::State::Error;
    return m_card ? PageView::State::Ready : PageView::State::Empty;
}

QString OstrelCardController::leaderName() const { return hasLeader() ? m_card->leader->name : QString(); }
QString OstrelCardController::leaderIntroduction() const
{
    return hasLeader() ? m_card->leader->introduction.value_or(QString()) : QString();
}
QUrl OstrelCardController::avatarUrl() const
{
    if (!hasLeader() || !m_card->leader->avatarUrl) return {};
    const QUrl url(*m_card->leader->avatarUrl);
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ? url : QUrl();
}
QUrl OstrelCardController::qrSource() const { return m_card ? supporter_links::qrSource(*m_card) : QUrl(); }

void OstrelCardController::load() { detach(runLoad(), QStringLiteral("ostrel card load")); }

QCoro::Task<void> OstrelCardController::runLoad()
{
    // Two quick loads take numbers 1 and 2. The answer to load 1 then finds 2 here and leaves the
    // loading flag, card and error to load 2.
    const quint64 mine = ++m_loadGeneration;
    m_loading = true;
    m_error.clear();
    Q_EMIT changed();
    QPointer<OstrelCardController> self(this);
    SupporterRepository& repository = m_deps.repository;
    const ClientReply<MorvaneCard> reply = co_await repository.getMorvaneCard();
    // self must be tested first, since reading m_loadGeneration needs a living controller.
    if (!self || mine != m_loadGeneration) co_return;
    m_loading = false;
    // A successful reply without a card clears m_card, so view() becomes Empty; a failed one keeps
    // the old card.
    if (reply.ok()) m_card = reply.value;
    else m_error = QStringLiteral("Failed to load card");
    Q_EMIT changed();
}

void OstrelCardController::generate()
{
    // runGenerate() sets the flag before its first suspension, so a second call made right after
    // the first already returns here.
    if (m_generating) return;
    detach(runGenerate(), QStringLiteral("ostrel card generate"));
}

QCoro::Task<void> OstrelCardController::runGenerate()
{
    m_generating = true;
    Q_EMIT changed();
    QPointer<OstrelCardController> self(this);
    SupporterRepository& repository = m_deps.repository;
    const ClientReply<MorvaneCard> reply = co_await repository.generateMorvaneCard();
    if (!self) co_return;
    m_generating = false;
    // A reply without a card made nothing: the card held stays and the user is told so.
    if (reply.ok() && reply.value) {
        m_card = reply.value;
        // view() looks at the error before the card, so a leftover load error would hide the new
        // card.
        m_error.clear();
        m_deps.toasts.show(QStringLiteral("Ostrel Card generated"), {}, ToastVariant::success);
    } else {
        m_deps.toasts.show(QStringLiteral("Failed to generate card"),
                  reply.message.isEmpty() ? QStringLiteral("Please try again.") : reply.message, ToastVariant::error);
    }
    Q_EMIT changed();
}

void OstrelCardController::requestRegenerate()
{
    if (m_generating || !m_card) return;
    Q_EMIT confirmRegenerate(QStringLiteral("Regenerate your card"),
                             QStringLiteral("This will make your current QR code link invalid. People with the old link won't be "
                                            "able to join. Are you sure that you want to continue?"),
                             QStringLiteral("Yes. Generate New."), QStringLiteral("No. Cancel."));
}

void OstrelCardController::copyLink()
{
    if (!m_card) return;
    if (m_deps.copyText) m_deps.copyText(m_card->supportLink);
    m_deps.toasts.show(QStringLiteral("Support link copied"), {}, ToastVariant::success);
}

void OstrelCardController::download() { detach(runDownload(), QStringLiteral("ostrel card download")); }

QCoro::Task<void> OstrelCardController::runDownload()
{
    QPointer<OstrelCardController> self(this);
    const auto ended = [&self] {
        if (self) Q_EMIT self->downloadEnded();
    };
    // Checked ahead of the try block so that a missing QR code gets its own toast and not the
    // general failure one.
    if (!m_card || m_card->qrCode.isEmpty()) {
        m_deps.toasts.show(QString::fromLatin1(kNoQr), {}, ToastVariant::error);
        ended();
        co_return;
    }
    QString path;
    // path stays empty until this run has made its own file, so cleanup after an earlier failure
    // deletes nothing.
    const auto removeFile = [&path] {
        if (!path.isEmpty()) QFile::remove(path);
    };
    try {
        const std::optional<QByteArray> bytes = supporter_links::qrBytes(m_card->qrCode);
        if (!bytes) throw std::runtime_error("the QR code is no image");
        const QString folder = m_deps.folder ? m_deps.folder() : QString();
        if (folder.isEmpty()) throw std::runtime_error("no private folder for the file");
        const QString name = QStringLiteral("ostrel-card-") + QString::number(m_deps.nowMs()) + QStringLiteral(".png");
        QFile file(QDir(folder).filePath(name));
        // NewOnly refuses an existing name. The throw comes while path is still empty, so the file
        // already there is neither overwritten nor removed.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw std::runtime_error("the file could not be made");
        path = file.fileName();
        // QFile buffers writes; the flush brings a late error, such as a full disk, to light
        // before anything is shared.
        if (file.write(*bytes) != bytes->size() || !file.flush()) throw std::runtime_error("the file could not be written");
        file.close();
        // The local shared_ptr keeps the sink alive through the await even if the controller and
        // its m_deps are destroyed meanwhile.
        const std::shared_ptr<MediaShareSink> sink = m_deps.share;
        if (!sink) throw std::runtime_error("nowhere to share");
        const ShareOutcome outcome = co_await sink->share(*bytes, name, QStringLiteral("image/png"), QStringLiteral("My Ostrel Card"),
                                                           QStringLiteral("Here is my Ostrel Card QR code."));
        // With the page gone nobody can be told, but the file still has to go; path lives in the
        // coroutine, not in the controller.
        if (!self) {
            removeFile();
            co_return;
        }
        switch (outcome) {
        case ShareOutcome::shared:
            m_deps.toasts.show(QStringLiteral("QR code shared"), {}, ToastVariant::success);
            removeFile();
            break;
        case ShareOutcome::dismissed:
            removeFile();
            break;
        case ShareOutcome::unavailable:
            // The one outcome that keeps the file, as the toast points the user to it.
            m_deps.toasts.show(QStringLiteral("Saved to ") + path, {}, ToastVariant::info);
            break;
        }
    } catch (...) {
        // Every throw above lands here, before or after the await, so the toast needs the self
        // check while the file is removed either way.
        qCDebug(lcSupporters).noquote() << QStringLiteral("[OstrelCardPage] download failed: ") + describeException(std::current_exception());
        removeFile();
        if (self) m_deps.toasts.show(QString::fromLatin1(kDownloadFailed), QStringLiteral("Please try again."), ToastVariant::error);
    }
    ended();
}
