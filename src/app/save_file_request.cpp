/*
 * Lets a coroutine ask for a save path through the window's dialog layer. chooseSavePath() looks
 * up the current host, gives it a new request and suspends until answer() has stored a path in the
 * shared state. An empty path means cancelled throughout, and becomes nullopt at the end.
 */
#include "app/save_file_request.h"

#include "app/app_root_values.h"
#include "app/app_services.h"
#include "utils/log_categories.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>

namespace {
struct AnswerAwaiter {
    SaveFileRequest::State* state;
    // True when the view answered during the dialogRequested emission; the coroutine then carries
    // on at once.
    bool await_ready() const noexcept { return state->answered; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    QString await_resume() const { return state->path; }
};
} // namespace

SaveFileRequest::SaveFileRequest(QString suggestedName, QString extension, QString folder, QObject* parent)
    : QObject(parent)
    , m_suggestedName(std::move(suggestedName))
    , m_extension(std::move(extension))
    , m_folder(std::move(folder))
{
}

SaveFileRequest::~SaveFileRequest()
{
    if (!m_state->answered) answer({});
}

QUrl SaveFileRequest::suggestedFile() const
{
    const QString folder = m_folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) : m_folder;
    return QUrl::fromLocalFile(QDir(folder).filePath(m_suggestedName));
}

QStringList SaveFileRequest::nameFilters() const
{
    // The extension is used as given, so it has to come without a dot: "pdf" yields "PDF files
    // (*.pdf)".
    return {m_extension.toUpper() + QStringLiteral(" files (*.") + m_extension + QLatin1Char(')')};
}

void SaveFileRequest::accept(const QUrl& file)
{
    answer(file.isLocalFile() ? file.toLocalFile() : QString());
}

void SaveFileRequest::cancel()
{
    answer({});
}

void SaveFileRequest::answer(const QString& path)
{
    if (m_state->answered) return;
    // Set before finished() is emitted, so a listener that answers again from its slot is turned
    // away above.
    m_state->answered = true;
    m_state->path = path;
    if (const std::coroutine_handle<> waiter = std::exchange(m_state->waiter, {})) {
        // Queued rather than resumed here, so finished() goes out before the coroutine continues
        // and schedules the request's deletion.
        QTimer::singleShot(0, QCoreApplication::instance(), [waiter]() { waiter.resume(); });
    }
    Q_EMIT finished();
}

std::shared_ptr<HostSaveFileDialog> HostSaveFileDialog::ofRoot(AppServices* root)
{
    // A weak pointer, so the returned dialog may outlive the root; its host lookup then gives
    // null.
    const QPointer<AppServices> services(root);
    return std::make_shared<HostSaveFileDialog>([services]() -> DialogHost* { return services ? services->rootNavigator() : nullptr; });
}

HostSaveFileDialog::HostSaveFileDialog(std::function<DialogHost*()> host)
    : m_host(std::move(host))
{
}

QCoro::Task<std::optional<QString>> HostSaveFileDialog::chooseSavePath(QString suggestedName, QString extension)
{
    // Asked anew for each request, as the window may have come or gone since the last one. An
    // empty function is tested first because calling it would throw.
    DialogHost* host = m_host ? m_host() : nullptr;
    if (!host) {
        qCWarning(lcUi).noquote() << QStringLiteral("[ArtifactIO] no window to show the save dialog in");
        co_return std::nullopt;
    }
    // The empty folder selects the documents folder. With the host as parent, closing the host
    // destroys the request, whose destructor answers with a cancel and so ends the wait below.
    auto* request = new SaveFileRequest(std::move(suggestedName), std::move(extension), {}, host);
    const std::shared_ptr<SaveFileRequest::State> state = request->state();
    QPointer<SaveFileRequest> guard(request);
    Q_EMIT host->dialogRequested(request);
    // The layer shows it; the answer (or the request's end, as a cancel) wakes this up.
    const QString path = co_await AnswerAwaiter{state.get()};
    // Deleted later rather than at once, and only if the host has not already done it.
    if (guard) guard->deleteLater();
    if (path.isEmpty()) co_return std::nullopt;
    co_return path;
}
