/*
 * Drives one camera tile through loading, loaded and failed, and builds the text its web view is
 * given. Construction and reload both start a watchdog coroutine; the web view's reports end the
 * loading state, and the watchdog turns it into a failure if no report comes in time. A generation
 * counter ties these together: whatever settles or restarts a load advances it, so an older
 * watchdog wakes to a number that is no longer its own. A direct stream takes precedence over the
 * viewer page wherever a source is chosen.
 */
#include "features/cameras/live_camera_tile_state.h"

#include "app/app_lifecycle.h"
#include "app/app_services.h"
#include "app/toast_queue.h"
#include "config/env_config.h"
#include "features/side_panel/panel_media/panel_web_page.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/url_opener.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QUrl>

#include <chrono>

namespace {
constexpr auto kTileWatchdog = std::chrono::seconds(10);

QString escapedForAttribute(QString text)
{
    // The ampersand goes first, or it would escape the entities made by the later steps: a quote
    // would become &quot; and then &amp;quot;.
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}
} // namespace

LiveCameraTileState::LiveCameraTileState(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    listen();
    startWatchdog();
}

LiveCameraTileState::~LiveCameraTileState()
{
    // The watchdog still waiting on the clock finds a newer generation and does nothing.
    ++m_watchGeneration;
    disconnect(m_resumed);
}

void LiveCameraTileState::listen()
{
    // Without services there is no lifecycle to follow, so the tile does not reload on resume.
    if (!m_services) return;
    m_resumed = connect(&m_services->lifecycle(), &AppLifecycle::resumed, this, &LiveCameraTileState::reload);
}

void LiveCameraTileState::setPageUrl(const QString& url)
{
    if (url == m_pageUrl) return;
    m_pageUrl = url;
    Q_EMIT sourceChanged();
    // viewKey contains the source but notifies through stateChanged, so a new address has to emit
    // both signals for its bindings to be read again.
    Q_EMIT stateChanged();
}

void LiveCameraTileState::setStreamUrl(const QString& url)
{
    if (url == m_streamUrl) return;
    m_streamUrl = url;
    Q_EMIT sourceChanged();
    Q_EMIT stateChanged();
}

void LiveCameraTileState::setAutoHideChrome(bool on)
{
    if (on == m_autoHide) return;
    m_autoHide = on;
    Q_EMIT stateChanged();
}

void LiveCameraTileState::setHovered(bool on)
{
    if (on == m_hovered) return;
    m_hovered = on;
    Q_EMIT stateChanged();
}

QString LiveCameraTileState::viewKey() const
{
    // A source "cam" after two reloads gives "camera-cam-2". The counter makes the key differ even
    // when the source is the same.
    return QStringLiteral("camera-") + source() + QLatin1Char('-') + QString::number(m_reloads);
}

QString LiveCameraTileState::inlineDocument() const
{
    // Empty without a stream, in which case loadUrl holds the address to load; exactly one of the
    // two applies at a time.
    return m_streamUrl.isEmpty() ? QString() : directStreamDocument(m_streamUrl);
}

QStringList LiveCameraTileState::allowedOrigins() const
{
    const EnvConfig::CameraServer server = EnvConfig::cameraServer();
    return {server.origin(server.streamPort), server.origin(server.viewerPort)};
}

QString LiveCameraTileState::originOf(const QString& stream)
{
    const QUrl url(stream);
    // A text without an authority, such as "cam1", comes back unchanged. Otherwise the path and
    // query are dropped and the port is kept, as the authority includes it.
    if (!url.isValid() || url.authority().isEmpty()) return stream;
    return url.scheme() + QStringLiteral("://") + url.authority() + QLatin1Char('/');
}

QString LiveCameraTileState::directStreamDocument(const QString& stream)
{
    // The stream lands inside a double-quoted attribute, so it has to pass through
    // escapedForAttribute to stay within it.
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                          "<style>html,body{margin:0;padding:0;width:100%;height:100%;background:#000;overflow:hidden}"
                          "img{display:block;width:100%;height:100%;object-fit:cover;object-position:center}</style>"
                          "</head><body><img alt=\"\" src=\"")
        + escapedForAttribute(stream) + QStringLiteral("\"></body></html>");
}

QString LiveCameraTileState::styleSheetScript()
{
    // This text is placed inside a single-quoted JavaScript string below. Keep it free of single
    // quotes, backslashes and line breaks, or the script no longer parses or its rules change.
    static const QLatin1String css(
        "html,body{margin:0!important;padding:0!important;overflow:hidden!important;background:#000!important}"
        "header,footer,#MainMenu,[data-testid=\"stHeader\"],[data-testid=\"stToolbar\"],[data-testid=\"stDecoration\"],"
        "[data-testid=\"stStatusWidget\"]{display:none!important}"
        ".stApp,[data-testid=\"stApp\"],[data-testid=\"stAppViewContainer\"],[data-testid=\"stMain\"]"
        "{padding:0!important;overflow:hidden!important}"
        ".block-container,[data-testid=\"stMainBlockContainer\"],[data-testid=\"stAppViewBlockContainer\"]"
        "{padding:0!important;margin:0!important;max-width:100%!important}"
        "[data-testid=\"stVerticalBlock\"],[data-testid=\"stVerticalBlockBorderWrapper\"]{gap:0!important}");
    // Falls back to the root element when the document has no head. Each run appends another style
    // element.
    return QStringLiteral("(function(){var s=document.createElement('style');s.setAttribute('data-camera-tile','');s.textContent='")
        + css + QStringLiteral("';(document.head||document.documentElement).appendChild(s);return true;})();");
}

void LiveCameraTileState::loadStopped(QObject* page)
{
    // The inline stream document carries its own styles, so the script is run for the viewer page
    // alone.
    if (m_streamUrl.isEmpty()) {
        if (auto* web = dynamic_cast<PanelWebPage*>(page)) web->runJavaScript(styleSheetScript(), [](const QVariant&) {});
    }
    // Retires the pending watchdog even when the load was already settled.
    ++m_watchGeneration;
    // After a failure loading is already false, so a stop reported after it returns here and
    // leaves the failure showing.
    if (!m_loading) return;
    m_loading = false;
    Q_EMIT stateChanged();
}

void LiveCameraTileState::loadFailed()
{
    ++m_watchGeneration;
    // A repeated failure changes nothing visible and emits no second signal.
    if (m_failed && !m_loading) return;
    m_failed = true;
    m_loading = false;
    Q_EMIT stateChanged();
}

void LiveCameraTileState::reload()
{
    m_loading = true;
    m_failed = false;
    // Changes viewKey, and must happen before the signal so that bindings read the new key.
    ++m_reloads;
    Q_EMIT stateChanged();
    startWatchdog();
}

void LiveCameraTileState::startWatchdog()
{
    if (!m_services) return;
    // The increment comes first, so the coroutine is given the number that is now current. The
    // first watch gets 1 and a reload starts one with 2; the first then wakes, finds 2 and stops.
    detach(watch(++m_watchGeneration), QStringLiteral("[LiveCameraTile] watchdog"));
}

QCoro::Task<void> LiveCameraTileState::watch(quint64 generation)
{
    const QPointer<LiveCameraTileState> self(this);
    Clock& clock = m_services->clock();
    // The tile may be destroyed during this wait, so everything after it goes through self and not
    // through this.
    co_await clock.delay(kTileWatchdog, self.data());
    if (!self || self->m_watchGeneration != generation || !self->m_loading) co_return;
    self->m_failed = true;
    self->m_loading = false;
    Q_EMIT self->stateChanged();
}

void LiveCameraTileState::copyEmbedUrl()
{
    // Copies the viewer page's address even while a direct stream is playing.
    if (m_copy) m_copy(m_pageUrl);
    else if (QGuiApplication::clipboard()) QGuiApplication::clipboard()->setText(m_pageUrl);
    if (m_services) m_services->toasts().show(QStringLiteral("Camera embed URL copied"), {}, ToastVariant::success);
}

void LiveCameraTileState::openInBrowser()
{
    // Strict parsing rejects a malformed address where the default mode would try to repair it.
    const QUrl url(m_pageUrl, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty() || !m_services) return;
    m_services->urls().openExternal(url);
}
