// The audio and video area: the narration and the short video that the chat's media turns
// make (fixtures made with ffmpeg), and, as the local environment's download host, the video
// tool set whose manifest and files the client's tool-set manager installs. Set
// MORVANE_VIDEO_TOOLS_DOWNLOADED_ONLY=1 in the client to make it use the download instead of
// Debian's ffmpeg.

#include "av_replies.h"
#include "local_backend.h"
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

std::optional<loopback::Reply> mediaFile(const loopback::Request& request, const QString& name)
{
    const QByteArray bytes = LocalBackend::fixture(QStringLiteral("av_") + name);
    if (bytes.isEmpty()) return std::nullopt;
    const QByteArray type = name.endsWith(QLatin1String(".mp3")) ? "audio/mpeg" : "video/mp4";
    return local_files::servedFile(request, bytes, type);
}

std::optional<loopback::Reply> handleAv(const QString& service, const loopback::Request& request)
{
    // Every service answers these paths: the chat (on the AI service) links the media of its own
    // origin, and the download host of the local environment is the API's port.
    (void)service;
    if (request.method != QLatin1String("GET")) return std::nullopt;
    const QString origin = QStringLiteral("http://") + request.header(QStringLiteral("Host"));
    if (request.path == QLatin1String("/local-media/av/narration.mp3")) return mediaFile(request, QStringLiteral("narration.mp3"));
    if (request.path == QLatin1String("/local-media/av/clip.mp4")) return mediaFile(request, QStringLiteral("clip.mp4"));
    if (request.path == QLatin1String("/video-tools/linux-x64/latest.json"))
        return loopback::Reply::json(200, local_av::toolManifest(origin));
    if (request.path == QLatin1String("/video-tools/linux-x64/ffmpeg") || request.path == QLatin1String("/video-tools/linux-x64/ffprobe"))
        return loopback::Reply::text(200, local_av::toolScript(request.path.section(QLatin1Char('/'), -1)), "application/octet-stream");
    if (request.path == QLatin1String("/video-tools/linux-x64/NOTICE.txt")) {
        return loopback::Reply::text(200, "These scripts run the ffmpeg and ffprobe of this machine (Debian's packages, "
                                          "LGPL/GPL; see /usr/share/doc/ffmpeg/copyright).\n");
    }
    return std::nullopt;
}

} // namespace

namespace local_av {

QByteArray toolScript(const QString& name)
{
    return "#!/bin/sh\nexec /usr/bin/" + name.toUtf8() + " \"$@\"\n";
}

QByteArray toolManifest(const QString& origin)
{
    AvJson files = AvJson::array();
    for (const char* name : {"ffmpeg", "ffprobe"}) {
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
    for (const char* word : {"narration", "video", "Narration", "Video"}) {
        if (command.find(word) != std::string::npos) return true;
    }
    return false;
}

MediaTurn makeMedia(int turn, const std::string& origin)
{
    MediaTurn made;
    const std::string n = std::to_string(turn);
    made.artifacts.push_back({"local-audio-" + n, "audio", "Launch narration.mp3", origin + "/local-media/av/narration.mp3"});
    made.artifacts.push_back({"local-video-" + n, "video", "Launch teaser.mp4", origin + "/local-media/av/clip.mp4"});
    const std::string call = "media-" + n;
    made.events << avEventLine(AvJson{{"metadata",
                                       {{"type", "tool_execution"},
                                        {"toolCallId", call},
                                        {"data", {{"toolName", "create_media"}, {"status", "executing"}}}}},
                                      {"text", "Recording the narration"}});
    made.events << avEventLine(AvJson{
        {"metadata", {{"type", "tool_result"}, {"toolCallId", call}, {"durationMs", 900}, {"status", "ok"}, {"resultDigest", "2 files"}}}});
    AvJson bound = AvJson::array();
    for (const MediaArtifact& a : made.artifacts) {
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

LOCAL_BACKEND_ENDPOINTS(av, handleAv)
