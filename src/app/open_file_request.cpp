#include "app/open_file_request.h"

#include "app/app_root_values.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <stdexcept>

namespace {
struct OpenAnswerAwaiter {
    OpenFileRequest::State* state;
    bool await_ready() const noexcept { return state->answered; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { state->waiter = handle; }
    QString await_resume() const { return state->path; }
};
} // namespace

OpenFileRequest::OpenFileRequest(QStringList extensions, QObject* parent)
    : QObject(parent)
    , m_extensions(std::move(extensions))
{
}

OpenFileRequest::~OpenFileRequest()
{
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
    if (patterns.isEmpty() && m_extensions.isEmpty()) return {QStringLiteral("All files (*)")};
    return {QStringLiteral("Accepted files (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')')};
}

void OpenFileRequest::accept(const QUrl& file)
{
    answer(file.isLocalFile() ? file.toLocalFile() : QString());
}

void OpenFileRequest::cancel() { answer({}); }

void OpenFileRequest::answer(const QString& path)
{
    if (m_state->answered) return;
    m_state->answered = true;
    m_state->path = path;
    if (const std::coroutine_handle<> waiter = std::exchange(m_state->waiter, {})) {
        QTimer::singleShot(0, QCoreApplication::instance(), [waiter]() { waiter.resume(); });
    }
    Q_EMIT finished();
}

QCoro::Task<std::optional<QString>> pickFileThroughHost(DialogHost* host, QStringList extensions)
{
    if (!host) throw std::runtime_error("no window to show the file picker in");
    auto* request = new OpenFileRequest(std::move(extensions), host);
    const std::shared_ptr<OpenFileRequest::State> state = request->state();
    QPointer<OpenFileRequest> guard(request);
    Q_EMIT host->dialogRequested(request);
    const QString path = co_await OpenAnswerAwaiter{state.get()};
    if (guard) guard->deleteLater();
    if (path.isEmpty()) co_return std::nullopt;
    co_return path;
}
