// The reply player over libmpv, built as a module of its own that the core loads when the first
// spoken reply plays: the player's libraries stay out of the client's start-up.

#include "services/speech/speech_player.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <mpv/client.h>

#include <clocale>
#include <memory>

namespace {

class MpvReplyPlayer;

// Lives on the thread that made the player; libmpv's wake-ups (from its own thread) are turned
// into a queued call here, where the events are read.
class MpvWakeTarget final : public QObject {
public:
    explicit MpvWakeTarget(MpvReplyPlayer* player) : m_player(player) {}
    void drain();

private:
    // A plain pointer is enough: the target is a member of the player it points to and cannot
    // outlive it.
    MpvReplyPlayer* m_player;
};

// Owns one libmpv handle from construction to destruction. Commands go straight to the handle;
// results come back as events, which drainEvents() reads on the player's own thread and hands to
// the callbacks.
class MpvReplyPlayer final : public ReplyPlayerBackend {
public:
    MpvReplyPlayer(mpv_handle* mpv, Callbacks callbacks) : m_mpv(mpv), m_callbacks(std::move(callbacks)), m_wake(this)
    {
        mpv_set_wakeup_callback(
            m_mpv,
            [](void* data) {
                // This runs on a libmpv thread, where the client API must not be called, so it
                // just posts a call. Qt drops posted calls whose target is destroyed, so drain()
                // cannot run on a dead player.
                auto* target = static_cast<MpvWakeTarget*>(data);
                QMetaObject::invokeMethod(target, [target] { target->drain(); }, Qt::QueuedConnection);
            },
            &m_wake);
    }

    ~MpvReplyPlayer() override
    {
        // The callback is removed first, while m_wake still exists; otherwise a wake-up during the
        // shutdown could reach a target that is going away.
        mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
        mpv_terminate_destroy(m_mpv);
    }

    void load(const QString& path) override
    {
        // Marks that a loaded report is owed. It is cleared by the first file-loaded event, a
        // failure or stop(), so one load reports loaded at most once.
        m_loading = true;
        // Pausing before the command makes the file open silent; sound starts with play().
        setFlag("pause", true);
        const QByteArray file = path.toUtf8();
        const char* command[] = {"loadfile", file.constData(), "replace", nullptr};
        const int status = mpv_command(m_mpv, command);
        // A refused command brings no event for the file, so failed is called here, before load()
        // returns. Callers must have their state ready by then.
        if (status < 0) {
            m_loading = false;
            if (m_callbacks.failed) m_callbacks.failed(QString::fromUtf8(mpv_error_string(status)));
        }
    }

    void setVolume(double volume) override
    {
        // libmpv counts volume in percent: 0.5 becomes 50.
        double percent = volume * 100.0;
        mpv_set_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &percent);
    }

    void play() override { setFlag("pause", false); }
    void pause() override { setFlag("pause", true); }

    void seek(double seconds) override
    {
        // QByteArray::number writes a point whatever the locale, so 61.5 becomes "61.500", counted
        // from the start of the file.
        const QByteArray at = QByteArray::number(seconds, 'f', 3);
        const char* command[] = {"seek", at.constData(), "absolute", nullptr};
        mpv_command(m_mpv, command);
    }

    void observe() override
    {
        // The numbers are reply ids; propertyChanged() goes by the property's name instead. libmpv
        // also reports each property once at the start, not just on later changes.
        mpv_observe_property(m_mpv, 1, "time-pos", MPV_FORMAT_DOUBLE);
        mpv_observe_property(m_mpv, 2, "duration", MPV_FORMAT_DOUBLE);
        mpv_observe_property(m_mpv, 3, "pause", MPV_FORMAT_FLAG);
        mpv_observe_property(m_mpv, 4, "paused-for-cache", MPV_FORMAT_FLAG);
    }

    void stop() override
    {
        // A file-loaded event that is already queued then no longer calls loaded.
        m_loading = false;
        const char* command[] = {"stop", nullptr};
        mpv_command(m_mpv, command);
    }

    void drainEvents()
    {
        for (;;) {
            // One wake-up can stand for several events, so the queue is read until it is empty.
            // The timeout of 0 keeps this thread from waiting. An event's data is valid until the
            // next call here, so it is used at once.
            mpv_event* event = mpv_wait_event(m_mpv, 0);
            if (!event || event->event_id == MPV_EVENT_NONE) return;
            if (event->event_id == MPV_EVENT_PROPERTY_CHANGE) {
                propertyChanged(*static_cast<mpv_event_property*>(event->data));
                // Property changes skip the event callback, which keeps the steady time-pos
                // reports out of it.
                continue;
            }
            if (m_callbacks.event) m_callbacks.event(QString::fromUtf8(mpv_event_name(event->event_id)));
            if (event->event_id == MPV_EVENT_FILE_LOADED && m_loading) {
                m_loading = false;
                double seconds = 0.0;
                std::optional<double> duration;
                // When the length cannot be read, loaded is still called, with no value.
                if (mpv_get_property(m_mpv, "duration", MPV_FORMAT_DOUBLE, &seconds) >= 0) duration = seconds;
                if (m_callbacks.loaded) m_callbacks.loaded(duration);
            } else if (event->event_id == MPV_EVENT_END_FILE) {
                const auto* end = static_cast<mpv_event_end_file*>(event->data);
                // Files ended by stop() or by another load carry other reasons and call nothing;
                // just a natural end and an error are reported.
                if (end->reason == MPV_END_FILE_REASON_EOF) {
                    if (m_callbacks.ended) m_callbacks.ended();
                } else if (end->reason == MPV_END_FILE_REASON_ERROR) {
                    m_loading = false;
                    if (m_callbacks.failed) m_callbacks.failed(QString::fromUtf8(mpv_error_string(end->error)));
                }
            }
        }
    }

private:
    void propertyChanged(const mpv_event_property& property)
    {
        // libmpv sends no data while a property has no value, such as the position with no file
        // open.
        if (!property.data) return;
        const QByteArray name(property.name);
        if (property.format == MPV_FORMAT_DOUBLE) {
            const double value = *static_cast<double*>(property.data);
            if (name == "time-pos" && m_callbacks.position) m_callbacks.position(value);
            else if (name == "duration" && m_callbacks.duration) m_callbacks.duration(value);
        } else if (property.format == MPV_FORMAT_FLAG && name == "pause" && m_callbacks.paused) {
            m_callbacks.paused(*static_cast<int*>(property.data) != 0);
        } else if (property.format == MPV_FORMAT_FLAG && name == "paused-for-cache" && m_callbacks.buffering) {
            m_callbacks.buffering(*static_cast<int*>(property.data) != 0);
        }
    }

    void setFlag(const char* name, bool on)
    {
        int value = on ? 1 : 0;
        mpv_set_property(m_mpv, name, MPV_FORMAT_FLAG, &value);
    }

    mpv_handle* m_mpv;
    Callbacks m_callbacks;
    MpvWakeTarget m_wake;
    bool m_loading = false;
};

void MpvWakeTarget::drain() { m_player->drainEvents(); }

} // namespace

class MpvReplyPlayerModule final : public QObject, public ReplyPlayerModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MorvaneReplyPlayerModule_iid)
    Q_INTERFACES(ReplyPlayerModule)
public:
    std::unique_ptr<ReplyPlayerBackend> createBackend(const QStringList& options, ReplyPlayerBackend::Callbacks callbacks,
                                                      QString* error) override
    {
        // libmpv refuses to start under a locale whose numbers are not written the C way.
        std::setlocale(LC_NUMERIC, "C");
        // Until it is handed to MpvReplyPlayer at the end, the handle belongs to this function, so
        // a failed start must destroy it here.
        mpv_handle* mpv = mpv_create();
        if (!mpv) {
            if (error) *error = QStringLiteral("libmpv could not be created");
            return nullptr;
        }
        // These must be set before mpv_initialize(). With idle on, libmpv waits for a file instead
        // of quitting; with keep-open off, the end of a file raises the event that ended depends
        // on.
        const auto set = [mpv](const char* name, const char* value) { mpv_set_option_string(mpv, name, value); };
        set("video", "no");
        set("vo", "null");
        set("terminal", "no");
        set("idle", "yes");
        set("keep-open", "no");
        set("input-default-bindings", "no");
        set("ytdl", "no");
        for (const QString& option : options) {
            // Splits at the first "=", so a value may hold further ones: "ao=null" gives "ao" and
            // "null". Entries with no "=" or no name are skipped. They come after the defaults
            // above and can replace them.
            const qsizetype eq = option.indexOf(QLatin1Char('='));
            if (eq <= 0) continue;
            set(option.left(eq).toUtf8().constData(), option.mid(eq + 1).toUtf8().constData());
        }
        const int status = mpv_initialize(mpv);
        if (status < 0) {
            if (error) *error = QStringLiteral("libmpv did not start: ") + QString::fromUtf8(mpv_error_string(status));
            mpv_terminate_destroy(mpv);
            return nullptr;
        }
        return std::make_unique<MpvReplyPlayer>(mpv, std::move(callbacks));
    }
};

#include "mpv_player_module.moc"
