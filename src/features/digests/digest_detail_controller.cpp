#include "features/digests/digest_detail_controller.h"

#include "app/toast_queue.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/frame_scheduler.h"

#include <QMetaEnum>
#include <QPointer>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// Only the web is played: an address from a reply never opens a file or another program.
bool digestAddressPlayable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

} // namespace

DigestDetailController::DigestDetailController(DigestRepository repository, std::optional<QString> id, const Clock& clock,
                                               ToastQueue& toasts, const PanelMediaPlayers& players, Push push,
                                               std::shared_ptr<FrameScheduler> frames, ScreenContextPublisher::Environment screen,
                                               QObject* parent)
    : QObject(parent)
    , m_repository(std::move(repository))
    , m_id(std::move(id))
    , m_clock(clock)
    , m_toasts(toasts)
    , m_push(std::move(push))
    , m_frames(std::move(frames))
    , m_player(players.makeAudio())
{
    if (m_player) connect(m_player.get(), &PanelMediaPlayer::reported, this, &DigestDetailController::onPlayerReported);
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("digests.detail");
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_digest) return std::nullopt;
        return serialize(*m_digest);
    };
    m_screen = std::make_unique<SingleEntityScreenContext>(std::move(screen), std::move(host));
}

DigestDetailController::~DigestDetailController()
{
    *m_alive = false;
    // The player stops with the page; none of its last reports reaches the page.
    if (m_player) m_player->disconnect(this);
    m_player.reset();
}

DigestDetailController::ViewState DigestDetailController::viewState() const
{
    if (m_loading) return ViewState::Loading;
    return m_digest ? ViewState::Shown : ViewState::None;
}

PageView::State DigestDetailController::view() const
{
    switch (viewState()) {
    case ViewState::Loading: return PageView::State::Loading;
    case ViewState::None: return PageView::State::Empty;
    case ViewState::Shown: break;
    }
    return PageView::State::Ready;
}

QString DigestDetailController::title() const { return m_digest ? m_digest->typeLabel() : QStringLiteral("Digest"); }

QString DigestDetailController::dateText() const { return m_digest ? m_digest->formattedDate(m_clock.now()) : QString(); }

DigestDetailController::Glyph DigestDetailController::glyph() const
{
    if (m_buffering || m_generating) return Glyph::Spinner;
    return m_playing ? Glyph::Pause : Glyph::Play;
}

QString DigestDetailController::playerTitle() const
{
    if (m_generating) return QStringLiteral("Preparing audio...");
    if ((m_digest && m_digest->hasAudio()) || m_playing) return QStringLiteral("Listen to your brief");
    return QStringLiteral("Tap to generate audio");
}

QString DigestDetailController::playerSubtitle() const
{
    if (m_generating) return QStringLiteral("This may take a few seconds");
    return formatDuration(m_position) + QStringLiteral(" / ") + formatDuration(m_duration);
}

double DigestDetailController::sliderValue() const
{
    if (m_duration < std::chrono::milliseconds(1)) return 0.0;
    return std::clamp(double(m_position.count()) / double(m_duration.count()), 0.0, 1.0);
}

QString DigestDetailController::formatDuration(std::chrono::milliseconds duration)
{
    const qint64 seconds = std::max<qint64>(0, duration.count() / 1000);
    return QString::number(seconds / 60) + QLatin1Char(':') + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

Json DigestDetailController::serialize(const Digest& digest)
{
    Json envelope = Json::object();
    envelope["id"] = json::toStd(digest.id);
    envelope["digestType"] = json::toStd(digest.digestType);
    envelope["createdAt"] = json::toStd(digest.createdAt.toString(Qt::ISODateWithMs));
    if (digest.summary && !digest.summary->trimmed().isEmpty()) envelope["summary"] = json::toStd(*digest.summary);
    envelope["hasAudio"] = digest.hasAudio();
    return envelope;
}

void DigestDetailController::start()
{
    if (m_started) return;
    m_started = true;
    m_screen->start();
    detach(load(), QStringLiteral("digest detail"));
}

QCoro::Task<void> DigestDetailController::load()
{
    QPointer<DigestDetailController> self(this);
    std::optional<Digest> answer;
    if (m_id) {
        std::optional<Digest> byId = co_await m_repository.getDigest(*m_id);
        answer = std::move(byId);
    } else {
        std::optional<Digest> latest = co_await m_repository.getLatestDigest();
        answer = std::move(latest);
    }
    if (!self) co_return;
    m_digest = std::move(answer);
    m_loading = false;
    Q_EMIT changed();
}

void DigestDetailController::togglePlayPause()
{
    if (!m_digest || m_generating || !m_player) return;
    if (m_playing) {
        m_player->pause();
        return;
    }
    if (!m_digest->hasAudio()) {
        m_generating = true;
        Q_EMIT changed();
        detach(generateThenPlay(m_digest->id), QStringLiteral("digest audio"));
        return;
    }
    playLoaded();
}

QCoro::Task<void> DigestDetailController::generateThenPlay(QString id)
{
    QPointer<DigestDetailController> self(this);
    const std::optional<Json> answer = co_await m_repository.generateAudio(id);
    if (!self) co_return;
    m_generating = false;
    const Json* url = answer && answer->is_object() ? json::findExact(*answer, "audioUrl") : nullptr;
    if (!url || !url->is_string() || url->get_ref<const std::string&>().empty() || !m_digest) {
        m_toasts.show(QStringLiteral("Failed to generate audio"), {}, ToastVariant::error);
        Q_EMIT changed();
        co_return;
    }
    m_digest = m_digest->withAudioUrl(json::toQt(url->get<std::string>()));
    Q_EMIT changed();
    playLoaded();
}

void DigestDetailController::playLoaded()
{
    if (!m_sourceSet) {
        const QUrl url(*m_digest->audioUrl, QUrl::StrictMode);
        if (!digestAddressPlayable(url)) {
            failPlayback(QStringLiteral("refused address, scheme ") + url.scheme());
            return;
        }
        m_sourceSet = true;
        m_playWhenLoaded = true;
        m_player->setSource(url);
        onPlayerReported();
        return;
    }
    if (PanelMediaPlayer::isBusy(m_player->status())) {
        m_playWhenLoaded = true;
        return;
    }
    // Played to its end, the panel's players open the source anew and start from the beginning.
    m_player->play();
}

void DigestDetailController::onPlayerReported()
{
    if (!m_player) return;
    const PanelMediaPlayer::Status status = m_player->status();
    const bool failedNow = status == PanelMediaPlayer::Status::Failed && m_lastStatus != PanelMediaPlayer::Status::Failed;
    m_lastStatus = status;
    m_playing = m_player->isPlaying();
    m_buffering = PanelMediaPlayer::isBusy(status);
    m_position = m_player->position();
    if (const auto duration = m_player->duration()) m_duration = *duration;
    if (failedNow) {
        m_playWhenLoaded = false;
        // A source that would not load is opened anew at the next play.
        m_sourceSet = false;
        m_playing = false;
        m_buffering = false;
        failPlayback(QStringLiteral("the player failed: ") + media_failure::reason(m_player->failure()));
    } else if (m_playWhenLoaded && status == PanelMediaPlayer::Status::Ready) {
        m_playWhenLoaded = false;
        m_player->play();
        return; // the play reports again
    }
    Q_EMIT changed();
}

void DigestDetailController::failPlayback(const QString& why)
{
    qCDebug(lcDigests).noquote() << QStringLiteral("[DigestDetail] Audio error: ") + why;
    m_generating = false;
    m_toasts.show(QStringLiteral("Failed to play audio"), {}, ToastVariant::error);
    Q_EMIT changed();
}

void DigestDetailController::seekTo(double value)
{
    if (!m_player || !std::isfinite(value)) return;
    m_pendingSeek = std::clamp(value, 0.0, 1.0);
    if (m_seekScheduled) return;
    m_seekScheduled = true;
    if (!m_frames) {
        seekNow();
        return;
    }
    m_frames->addPostFrameCallback([alive = std::weak_ptr<bool>(m_alive), self = QPointer<DigestDetailController>(this)] {
        const auto held = alive.lock();
        if (held && *held && self) self->seekNow();
    });
}

void DigestDetailController::seekNow()
{
    m_seekScheduled = false;
    if (!m_pendingSeek || !m_player) return;
    const double value = *m_pendingSeek;
    m_pendingSeek.reset();
    m_player->seek(std::chrono::milliseconds(std::llround(value * double(m_duration.count()))));
}

void DigestDetailController::viewHistory()
{
    if (m_digest && m_push) m_push(QStringLiteral("/digests"));
}
