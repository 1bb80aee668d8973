/*
 * Runs the setup dialog's state over VideoToolsManager::ensureTools. start() launches a detached
 * coroutine whose callbacks store size, progress or error and emit changed(), and close() is the
 * single way to the end. A run may outlive the dialog, so each result is dropped unless its run
 * number is still current.
 */
#include "features/side_panel/video/video_tools_setup.h"

#include "net/http_types.h"
#include "features/side_panel/video/video_tools.h"
#include "utils/async.h"

#include <QPointer>

#include <cmath>

VideoToolsSetup::VideoToolsSetup(VideoTools& tools, QObject* parent) : QObject(parent), m_tools(tools) {}

VideoToolsSetup::~VideoToolsSetup()
{
    if (m_token) m_token->cancel();
}

QString VideoToolsSetup::bodyText() const
{
    // An error hides the size text, which survives a retry because start() does not clear it.
    if (m_error) return *m_error;
    if (m_sizeText) return QStringLiteral("I need to download video tools first. It's ") + *m_sizeText + QStringLiteral(", one time.");
    return QString::fromLatin1(kOneTime);
}

QString VideoToolsSetup::sizeTextOf(qint64 bytes)
{
    // 83361792 bytes are 79.5 MB and read "about 80 MB".
    return QStringLiteral("about ") + QString::number(std::llround(double(bytes) / 1048576.0)) + QStringLiteral(" MB");
}

void VideoToolsSetup::close(bool installed)
{
    if (m_closed) return;
    // Set before the signals, so a slot that calls cancel() does not end the dialog twice.
    m_closed = true;
    Q_EMIT changed();
    Q_EMIT finished(installed);
}

void VideoToolsSetup::cancel()
{
    if (m_closed) return;
    if (m_token) m_token->cancel();
    close(false);
}

void VideoToolsSetup::start()
{
    if (m_closed) return;
    m_error.reset();
    m_progress.reset();
    Q_EMIT changed();
    m_token = std::make_shared<CancelToken>();
    const quint64 run = ++m_run;
    QPointer<VideoToolsSetup> self(this);
    // Each callback checks that this run of the dialog is still the one on screen.
    const auto current = [self, run] { return self && !self->m_closed && self->m_run == run; };
    // The lambda captures nothing: captures would die with it when start() returns, while
    // parameters are copied into the coroutine.
    auto work = [](QPointer<VideoToolsSetup> me, VideoTools* tools, std::shared_ptr<CancelToken> token,
                   std::function<bool()> live) -> QCoro::Task<void> {
        try {
            QCoro::Task<void> installing = tools->manager.ensureTools(
                token,
                [me, live](double fraction) {
                    if (!live()) return;
                    me->m_progress = fraction;
                    Q_EMIT me->changed();
                },
                [me, live](qint64 bytes) {
                    if (!live()) return;
                    me->m_sizeText = sizeTextOf(bytes);
                    Q_EMIT me->changed();
                });
            co_await std::move(installing);
            // Done even when the dialog is gone, since the tools are installed anyway, and before
            // finished(true), so listeners search anew.
            tools->ffmpeg.resetCache();
            if (live()) me->close(true);
        } catch (const VideoToolsCancelledException&) {
            // After cancel() the dialog is already closed, so this does nothing then.
            if (live()) me->close(false);
        } catch (const VideoToolsException& e) {
            if (!live()) co_return;
            me->m_error = e.message();
            Q_EMIT me->changed();
        } catch (...) {
            if (!live()) co_return;
            me->m_error = QString::fromLatin1(kUnfinished);
            Q_EMIT me->changed();
        }
    };
    detach(work(self, &m_tools, m_token, current), QStringLiteral("VideoToolsSetup.start"));
}
