/*
 * Turns a file dialog run by the view into something a coroutine can await. The pick functions
 * make a request owned by the host, announce it through dialogRequested and suspend on the
 * request's shared state. Every way of answering, destruction included, goes through answer(),
 * which fills that state and schedules the waiting coroutine.
 */
#include "app/open_file_request.h"

#include "app/app_root_values.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace {
struct OpenAnswerAwaiter {
    OpenFileRequest::State* state;
    // An answer given while dialogRequested is still being emitted is picked up here without
    // suspending; no one would wake the coroutine later.
    bool await_ready() const noexcept { return state->answered; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    QStringList await_resume() const { return state->paths; }
};
} // namespace

OpenFileRequest::OpenFileRequest(QStringList extensions, QObject* parent, bool multiple, QString title)
    : QObject(parent)
    , m_extensions(std::move(extensions))
    , m_multiple(multiple)
    , m_title(std::move(title))
{
}

OpenFileRequest::~OpenFileRequest()
{
    // Without this a coroutine waiting on a request destroyed with its host would never resume.
    if (!m_state->answered) answer({});
}

QStringList OpenFileRequest::nameFilters() const
{
    QStringList patterns;
    for (QString ext : m_extensions) {
        ext = ext.trimmed();
        if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
        // Only plain extensions reach the dialog's filter.
        if (ext.isEmpty() || ext.contains(QLatin1Char(' ')) || ext.contains(QLatin1Char('(')) || ext.contains(QLatin1Char(')')))
            continue;
        patterns << QStringLiteral("*.") + ext;
    }
    // Only a request made without extensions gets the open filter; a list whose items were all
    // skipped above does not.
    if (patterns.isEmpty() && m_extensions.isEmpty()) return {QStringLiteral("All files (*)")};
    return {QStringLiteral("Accepted files (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

void OpenFileRequest::accept(const QUrl& file)
{
    answer(file.isLocalFile() ? QStringList{file.toLocalFile()} : QStringList());
}

void OpenFileRequest::acceptMany(const QList<QUrl>& files)
{
    QStringList paths;
    for (const QUrl& file : files)
        if (file.isLocalFile()) paths << file.toLocalFile();
    answer(paths);
}

void OpenFileRequest::cancel() { answer({}); }

void OpenFileRequest::answer(const QStringList& paths)
{
    // The first answer stands, so the destructor or a second call from the view cannot overwrite
    // it.
    if (m_state->answered) return;
    m_state->answered = true;
    m_state->paths = paths;
    m_state->path = paths.value(0);
    // Taking the handle out of the state ensures it is resumed once. The timer hangs on the
    // application object, not on this request, so the wake-up still comes when the request is
    // being destroyed.
    if (const std::coroutine_handle<> waiter = std::exchange(m_state->waiter, {})) {
        QTimer::singleShot(0, QCoreApplication::instance(), [waiter]() { waiter.resume(); });
    }
    Q_EMIT finished();
}

QCoro::Task<std::optional<QString>> pickFileThroughHost(DialogHost* host, QStringList extensions, QString title)
{
    if (!host) throw std::runtime_error("no window to show the file picker in");
    auto* request = new OpenFileRequest(std::move(extensions), host, false, std::move(title));
    // Held in the coroutine's frame because the awaiter keeps only a raw pointer, and the request
    // may be gone before the coroutine resumes.
    const std::shared_ptr<OpenFileRequest::State> state = request->state();
    QPointer<OpenFileRequest> guard(request);
    Q_EMIT host->dialogRequested(request);
    const QStringList paths = co_await OpenAnswerAwaiter{state.get()};
    // The guard is null when the host has already deleted its child request.
    if (guard) guard->deleteLater();
    if (paths.isEmpty()) co_return std::nullopt;
    co_return paths.first();
}

QCoro::Task<QStringList> pickFilesThroughHost(DialogHost* host, QStringList extensions)
{
    if (!host) throw std::runtime_error("no window to show the file picker in");
    auto* request = new OpenFileRequest(std::move(extensions), host, true);
    const std::shared_ptr<OpenFileRequest::State> state = request->state();
    QPointer<OpenFileRequest> guard(request);
    Q_EMIT host->dialogRequested(request);
    // The same wait as for a single file, but the whole list is returned, and an empty one stands
    // for a cancelled dialog.
    QStringList paths = co_await OpenAnswerAwaiter{state.get()};
    if (guard) guard->deleteLater();
    co_return paths;
}
