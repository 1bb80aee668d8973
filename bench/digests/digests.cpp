// The digest page: a 50 KB digest body from the reply's text to its laid-out markdown in the
// digest variant (decode, record, layout at 800 px), and the time from a play to the first sound
// of a served file through the page's player (libmpv, without audio output). Prints the medians.
// Run by hand: build/bench/bench_digests
// Target: the body under 50 ms; the time to the first sound is printed.

#include "features/digests/records/digest.h"
#include "features/side_panel/av/panel_media_player.h"
#include "support/loopback_server.h"
#include "utils/json.h"
#include "features/chat/markdown/markdown_text_item.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include "../bench_stats.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

QByteArray benchDigestWav()
{
    const int rate = 8000;
    QByteArray pcm(rate * 2, '\0');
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

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    std::string body;
    for (int i = 0; body.size() < 50 * 1024; ++i) {
        body += benchNumbered("## Section ", i) + "\n\nThe council met about the **harbour** again; read [the minutes](https://example.org/m) "
                "before the call. A longer paragraph on the numbers, the people and the next steps.\n\n- One\n- Two\n- Three\n\n";
    }
    const std::string reply = json::dump(Json{{"success", true}, {"data", Json{{"id", "d1"}, {"content", body}, {"createdAt", "2025-03-10T06:05:00Z"}}}});
    std::vector<double> layout;
    for (int run = 0; run < 9; ++run) {
        MarkdownTextItem item;
        item.setVariant(MarkdownTextItem::Digest);
        item.setWidth(800);
        QElapsedTimer timer;
        timer.start();
        const auto parsed = json::parse(reply);
        const Digest digest = Digest::fromJson((*parsed)["data"], QDateTime::currentDateTime());
        item.setText(digest.content);
        const double height = item.implicitHeight();
        layout.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (height <= 0) std::printf("the body was not laid out\n");
    }
    std::printf("digest body: %zu KB to laid-out markdown, median %.2f ms (target < 50 ms)\n", body.size() / 1024, benchMedian(layout));

    loopback::Server server;
    if (!server.listen()) return 1;
    server.route("GET", "/digest.wav", loopback::Reply::text(200, benchDigestWav(), "audio/wav"));
    std::vector<double> sound;
    for (int run = 0; run < 5; ++run) {
        MpvPanelAudioPlayer player(QStringList{QStringLiteral("ao=null")});
        QElapsedTimer timer;
        timer.start();
        player.setSource(QUrl(server.origin() + QStringLiteral("/digest.wav")));
        bool played = false;
        QObject::connect(&player, &PanelMediaPlayer::reported, [&] {
            if (!played && player.status() == PanelMediaPlayer::Status::Ready) {
                played = true;
                player.play();
            }
        });
        if (!QTest::qWaitFor([&] { return player.position().count() > 0; }, 15000)) {
            std::printf("no sound within 15 s\n");
            break;
        }
        sound.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    if (!sound.empty()) std::printf("tap to first sound of a served file: median %.1f ms\n", benchMedian(sound));
    return 0;
}
