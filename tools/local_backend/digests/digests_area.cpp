// The digests of the demo user: 45 briefs over the last 60 days, newest first, of all five types,
// served in pages of 20 (three pages), with markdown bodies (headings, bold words, links), one
// that already has its audio, one written just after midnight UTC and one a year before another
// on the same day. "/digest/latest" is the newest; "/digest/<id>" one of them (404 otherwise).
// Asking for a digest's audio answers after three seconds with the address of a short WAV served
// here, which the digest then keeps.

#include "backend_area.h"

#include <QDateTime>

#include <cmath>

namespace digests_backend {

using Json = BackendArea::Json;

std::string digestsIso(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate).toStdString(); }

// A one-second 440 Hz tone as 16-bit mono WAV at 8 kHz: every digest's audio.
QByteArray digestsWav()
{
    const int rate = 8000;
    QByteArray pcm(rate * 2, Qt::Uninitialized);
    for (int i = 0; i < rate; ++i) {
        const qint16 v = qint16(6000 * std::sin(2 * M_PI * 440.0 * i / rate));
        pcm[2 * i] = char(v & 0xff);
        pcm[2 * i + 1] = char((v >> 8) & 0xff);
    }
    const auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xff));
        return out;
    };
    return "RIFF" + le(36 + pcm.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(rate, 4) + le(rate * 2, 4) + le(2, 2)
           + le(16, 2) + "data" + le(pcm.size(), 4) + pcm;
}

struct DigestStore {
    std::vector<Json> digests; // newest first

    explicit DigestStore(LocalBackend& backend)
    {
        const QDateTime now = backend.now().toUTC();
        const char* types[] = {"EARLY_MORNING", "LATE_MORNING", "AFTERNOON", "EVENING", "MORNING"};
        const int hours[] = {6, 10, 14, 19, 8};
        const char* topics[] = {"harbour vote", "transit plan", "school budget", "market hall", "river clean-up"};
        const QDate today = now.date();
        for (int i = 0; i < 45; ++i) {
            const int slot = i % 5;
            const int daysAgo = (i * 4) / 3; // 45 briefs over 60 days, some days two
            QDateTime at(today.addDays(-daysAgo), QTime(hours[slot], 5 * (i % 12)), Qt::UTC);
            if (i == 7) at = QDateTime(today.addDays(-daysAgo), QTime(0, 4), Qt::UTC); // just after midnight UTC
            if (at > now) at = now.addSecs(-600LL * (i + 1));
            const std::string topic = topics[i % 5];
            std::string body = "## What moved on the **" + topic + "**\n\n"
                               "The council met again this morning. Read [the minutes](https://example.org/minutes/"
                               + std::to_string(i + 1) + ") before your call.\n\n"
                               "### Three things to watch\n\n- The **budget** line\n- Who spoke for it\n- What the press asked\n\n"
                               "Yours, *Trevik*.";
            if (i == 2) {
                for (int p = 0; p < 12; ++p)
                    body += "\n\nA longer paragraph on the " + topic + " that goes on about the numbers, the people and the "
                            "next steps, so that the page scrolls while you listen.";
            }
            Json d{{"id", "digest-" + std::to_string(i + 1)},
                   {"userId", "demo-user"},
                   {"digestType", types[slot]},
                   {"content", body},
                   {"audioUrl", nullptr},
                   {"summary", i % 3 == 0 ? Json("The " + topic + " in three points") : Json(nullptr)},
                   {"createdAt", digestsIso(at)},
                   {"updatedAt", digestsIso(at.addSecs(120))}};
            if (i == 1) d["audioUrl"] = backend.origin(QStringLiteral("api")).toStdString() + "/media/digest.wav";
            digests.push_back(std::move(d));
        }
        // A year before the first older brief, on the same day: both fall under one label.
        Json old = digests[30];
        old["id"] = "digest-last-year";
        old["createdAt"] = digestsIso(QDateTime::fromString(QString::fromStdString(digests[30]["createdAt"].get<std::string>()), Qt::ISODate).addYears(-1));
        digests.push_back(std::move(old));
    }

    Json* find(const std::string& id)
    {
        for (Json& d : digests) {
            if (d["id"] == id) return &d;
        }
        return nullptr;
    }
};

loopback::Reply history(const BackendArea::Call& call)
{
    const DigestStore& store = call.backend.store<DigestStore>();
    const int page = std::max(1, call.intQuery(QStringLiteral("page"), 1));
    const int limit = std::clamp(call.intQuery(QStringLiteral("limit"), 20), 1, 50);
    const BackendArea::Slice slice = BackendArea::slice(store.digests, page, limit);
    return BackendArea::json(Json{{"success", true},
                                  {"data", Json{{"digests", slice.items},
                                                {"pagination", Json{{"page", page}, {"limit", limit}, {"total", slice.total},
                                                                    {"totalPages", slice.totalPages}}}}}});
}

void build(BackendArea& area)
{
    area.get(QStringLiteral("/digest/history"), history);
    area.get(QStringLiteral("/digest/latest"), [](const BackendArea::Call& call) {
        const DigestStore& store = call.backend.store<DigestStore>();
        return BackendArea::json(Json{{"success", true}, {"data", store.digests.front()}});
    });
    area.get(QStringLiteral("/digest/{id}"), [](const BackendArea::Call& call) {
        Json* d = call.backend.store<DigestStore>().find(call.param(QStringLiteral("id")).toStdString());
        if (!d) return BackendArea::notFound(QStringLiteral("Digest"));
        return BackendArea::json(Json{{"success", true}, {"data", *d}});
    });
    area.post(QStringLiteral("/digest/{id}/audio"), [](const BackendArea::Call& call) {
        const QString host = call.request.header(QStringLiteral("Host"));
        const std::string url = (host.isEmpty() ? call.backend.origin(QStringLiteral("api")).toStdString() : "http://" + host.toStdString())
                                + "/media/digest.wav";
        // Any id the home's rows name gets its audio; a digest of the history keeps it.
        if (Json* d = call.backend.store<DigestStore>().find(call.param(QStringLiteral("id")).toStdString())) (*d)["audioUrl"] = url;
        // Making the audio takes the server a moment.
        return BackendArea::ok(Json{{"audioUrl", url}}).withDelay(3000);
    });
    area.get(QStringLiteral("/media/digest.wav"), [](const BackendArea::Call&) {
        static const QByteArray wav = digestsWav();
        return loopback::Reply::text(200, wav, "audio/wav");
    });
}

} // namespace digests_backend

LOCAL_BACKEND_AREA(digests, 125, digests_backend::build)
