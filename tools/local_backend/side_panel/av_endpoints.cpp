// The audio and video area: the narration and the short video that the chat's media turns
// make (fixtures made with ffmpeg), and, as the local environment's download host, the video
// tool set whose manifest and files the client's tool-set manager installs. Set
// MORVANE_VIDEO_TOOLS_DOWNLOADED_ONLY=1 in the client to make it use the download instead of
// Debian's ffmpeg.

#include "av_replies.h"
#include "backend_area.h"
#include "served_file.h"

#include <QCryptographicHash>

#include <nlohmann/json.hpp>

namespace {

using AvJson = nlohmann::ordered_json;

const char* const kToolBuild = "local-5.1-1";

QByteArray avEventLine(const AvJson& event)
{
    return "data: " + QByteArray::fromStdString(event.dump()) + "\n\n";
}

// A fixture's bytes, served with ranges; the plain 404 should the fixture be missing.
loopback::Reply avMediaFile(const loopback::Request& request, const QString& name)
{
    // "narration.mp3" is looked up as the fixture "av_narration.mp3". An empty fixture counts as
    // missing.
    const QByteArray bytes = LocalBackend::fixture(QStringLiteral("av_") + name);
    if (bytes.isEmpty()) return loopback::Reply::json(404, R"({"status":"error","message":"Not found"})");
    // Only two kinds of media are served, so whatever does not end in ".mp3" goes out as MP4
    // video.
    const QByteArray type = name.endsWith(QLatin1String(".mp3")) ? "audio/mpeg" : "video/mp4";
    return local_files::servedFile(request, bytes, type);
}

// Taken from the host the client called, so links built on it come back to the same port,
// whichever service was asked.
QString avOrigin(const loopback::Request& request) { return QStringLiteral("http://") + request.header(QStringLiteral("Host")); }

void buildAvArea(BackendArea& area)
{
    // Every service answers these paths: the chat (on the AI service) links the media of its own
    // origin, and the download host of the local environment is the API's port.
    for (const char* service : {"ai", "sm", "auth", "api"}) {
        // The routes that follow belong to this service until the next call, so it has to come
        // before them in each round.
        area.forService(QString::fromLatin1(service));
        area.get(QStringLiteral("/local-media/av/narration.mp3"),
                 [](const BackendArea::Call& call) { return avMediaFile(call.request, QStringLiteral("narration.mp3")); });
        area.get(QStringLiteral("/local-media/av/clip.mp4"), [](const BackendArea::Call& call) { return avMediaFile(call.request, QStringLiteral("clip.mp4")); });
        // Built for each request, since the addresses in the manifest depend on the host it was
        // asked at.
        area.get(QStringLiteral("/video-tools/linux-x64/latest.json"),
                 [](const BackendArea::Call& call) { return loopback::Reply::json(200, local_av::toolManifest(avOrigin(call.request))); });
        for (const char* tool : {"ffmpeg", "ffprobe"}) {
            // The handler runs long after this loop has ended, so it captures the pointer by
            // value; a reference to the loop variable would dangle. The string literal it points
            // to lives as long as the program.
            area.get(QStringLiteral("/video-tools/linux-x64/") + QString::fromLatin1(tool), [tool](const BackendArea::Call&) {
                return loopback::Reply::text(200, local_av::toolScript(QString::fromLatin1(tool)), "application/octet-stream");
            });
        }
        area.get(QStringLiteral("/video-tools/linux-x64/NOTICE.txt"), [](const BackendArea::Call&) {
            return loopback::Reply::text(200, "These scripts run the ffmpeg and ffprobe of this machine (Debian's packages, "
                                              "LGPL/GPL; see /usr/share/doc/ffmpeg/copyright).\n");
        });
    }
}

} // namespace

namespace local_av {

// Both the download route and toolManifest call this, so the bytes served and the hash announced
// come from one place. The text must depend on the name alone, or the two would differ.
QByteArray toolScript(const QString& name)
{
    // exec replaces the shell, so the caller gets the tool's own exit status and signals. The
    // quoted "$@" keeps arguments with spaces whole, and the absolute path keeps an installed
    // script from finding itself through PATH.
    return "#!/bin/sh\nexec /usr/bin/" + name.toUtf8() + " \"$@\"\n";
}

// Describes the tool set for a client that reached it at the given origin. The paths here must
// match the routes in buildAvArea.
QByteArray toolManifest(const QString& origin)
{
    AvJson files = AvJson::array();
    for (const char* name : {"ffmpeg", "ffprobe"}) {
        // Hash and size are computed from the script itself, so a change to its text carries over
        // to the manifest: "ffmpeg" gives 36 bytes, "ffprobe" 37.
        const QByteArray script = toolScript(QString::fromLatin1(name));
        files.push_back({{"name", name},
                         {"url", (origin + QStringLiteral("/video-tools/linux-x64/") + QString::fromLatin1(name)).toStdString()},
                         {"sha256", QCryptographicHash::hash(script, QCryptographicHash::Sha256).toHex().toStdString()},
                         {"sizeBytes", script.size()}});
    }
    const AvJson manifest{{"build", kToolBuild},
                          {"ffmpegVersion", "5.1"},
                          {"license", "LGPL-2.1-or-later"},
                          {"notice", (origin + QStringLiteral("/video-tools/linux-x64/NOTICE.txt")).toStdString()},
                          {"files", files}};
    return QByteArray::fromStdString(manifest.dump());
}

bool asksForMedia(const std::string& command)
{
    // A plain search for parts of words that minds case: "videos" matches, "VIDEO" does not.
    for (const char* word : {"narration", "video", "Narration", "Video"}) {
        if (command.find(word) != std::string::npos) return true;
    }
    return false;
}

// Every turn hands out the same two fixtures; only the ids differ, so turn 4 gives "local-audio-4"
// and "local-video-4". Nothing is filed in the document library, and the links go straight to the
// media routes above.
MediaTurn makeMedia(int turn, const std::string& origin)
{
    MediaTurn made;
    const std::string n = std::to_string(turn);
    made.artifacts.push_back({"local-audio-" + n, "audio", "Launch narration.mp3", origin + "/local-media/av/narration.mp3"});
    made.artifacts.push_back({"local-video-" + n, "video", "Launch teaser.mp4", origin + "/local-media/av/clip.mp4"});
    // Shared by the execution event and the result event, so that the second can be matched to the
    // first.
    const std::string call = "media-" + n;
    made.events << avEventLine(AvJson{{"metadata",
                                       {{"type", "tool_execution"},
                                        {"toolCallId", call},
                                        {"data", {{"toolName", "create_media"}, {"status", "executing"}}}}},
                                      {"text", "Recording the narration"}});
    // Duration and digest are fixed values; nothing is measured, as the media exist before the
    // turn starts.
    made.events << avEventLine(AvJson{
        {"metadata", {{"type", "tool_result"}, {"toolCallId", call}, {"durationMs", 900}, {"status", "ok"}, {"resultDigest", "2 files"}}}});
    AvJson bound = AvJson::array();
    for (const MediaArtifact& a : made.artifacts) {
        // The fingerprint is the kind and the address rather than a hash of the bytes, so it stays
        // the same from turn to turn at one origin, just as the fixture does.
        bound.push_back({{"artifactId", a.artifactId}, {"kind", a.kind}, {"fileName", a.fileName}, {"role", "CREATED"},
                         {"downloadUrl", a.downloadUrl}, {"fingerprint", a.kind + ":" + a.downloadUrl}});
    }
    made.events << avEventLine(AvJson{{"metadata", {{"type", "artifacts"}, {"artifacts", bound}}}});
    return made;
}

std::string mediaAnswer()
{
    return "Here's the narration and a short teaser video; the narration is playing beside the chat.";
}

} // namespace local_av

LOCAL_BACKEND_AREA(side_panel_av, 173, buildAvArea)
