#pragma once

// What the video editing tests share: an ffmpeg service over stub programs in a folder of the
// test, whose render the test can hold, fail or leave without encoders, and a private folder for
// the editor's files.

#include "av_fixture.h"

#include "features/side_panel/buffers/editable_video_artifact.h"
#include "features/side_panel/video/ffmpeg_service.h"
#include "services/video/private_media_folder.h"
#include "storage/preference_store.h"
#include "utils/async.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace video_edit_test {

// The stub ffmpeg: "-version" answers, "-encoders" lists mpeg4 unless the file "no-encoders"
// exists; a render notes its arguments in "renders", waits while the file "hold" exists, fails
// when "fail" exists and otherwise writes "built" and its arguments to the output (its last
// argument). The stub ffprobe prints the file "probe.json".
struct StubTools {
    QTemporaryDir dir;
    // An installed build of the tool set, as the tool-set manager finds it.
    QString toolsRoot = dir.filePath(QStringLiteral("tools"));
    QString bin = dir.filePath(QStringLiteral("tools/build1"));
    QString work = private_media::ensureFolder(dir.filePath(QStringLiteral("work")));
    PreferenceStore preferences{dir.filePath(QStringLiteral("prefs.ini"))};
    FfmpegService ffmpeg{preferences, options()};

    StubTools()
    {
        const QByteArray d = dir.path().toUtf8();
        av_test::writeStub(bin, QStringLiteral("ffmpeg"),
                           "D='" + d + "'\n"
                           "[ \"$1\" = -version ] && exit 0\n"
                           "if [ \"$2\" = -encoders ]; then [ -e \"$D/no-encoders\" ] || echo ' V....D mpeg4   MPEG-4'; exit 0; fi\n"
                           "echo \"$*\" >> \"$D/renders\"\n"
                           "while [ -e \"$D/hold\" ]; do sleep 0.01; done\n"
                           "[ -e \"$D/fail\" ] && exit 1\n"
                           "for last; do :; done\n"
                           "echo out_time_us=500000\n"
                           "echo \"built $*\" > \"$last\"\n"
                           "exit 0");
        av_test::writeStub(bin, QStringLiteral("ffprobe"),
                           "[ \"$1\" = -version ] && exit 0\ncat '" + d + "/probe.json'");
        setProbe(QByteArrayLiteral(R"({"streams":[{"codec_type":"video","width":1280,"height":720}],"format":{"duration":"10.0"}})"));
    }

    FfmpegService::Options options()
    {
        FfmpegService::Options o;
        const QString installed = bin;
        o.installedToolsDir = [installed]() -> std::optional<QString> { return installed; };
        o.executableDir = dir.filePath(QStringLiteral("none"));
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("none")));
        o.environment = environment;
        o.platform = VideoToolPlatform::linuxX64();
        o.downloadedOnly = true;
        return o;
    }

    void flag(const QString& name, bool on)
    {
        const QString path = dir.filePath(name);
        if (on) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(path);
        }
    }
    void setProbe(const QByteArray& json)
    {
        QFile file(dir.filePath(QStringLiteral("probe.json")));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }
    int renders() const
    {
        QFile file(dir.filePath(QStringLiteral("renders")));
        if (!file.open(QIODevice::ReadOnly)) return 0;
        return int(file.readAll().count('\n'));
    }
    // The names in the private folder.
    QStringList workFiles() const { return QDir(work).entryList(QDir::Files | QDir::NoDotAndDotDot); }
    // A local copy of a source in the private folder.
    QString localCopy(const QString& name = QStringLiteral("ostrel_edit_source.mp4")) const
    {
        const QString path = QDir(work).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly)) file.write("source");
        return path;
    }
};

// How a task that runs on its own ended.
struct Outcome {
    bool done = false;
    QString failure;
};
inline std::shared_ptr<Outcome> follow(QCoro::Task<void> task)
{
    auto outcome = std::make_shared<Outcome>();
    detach([](QCoro::Task<void> awaited, std::shared_ptr<Outcome> out) -> QCoro::Task<void> {
        try {
            co_await std::move(awaited);
        } catch (const std::exception& e) {
            out->failure = QString::fromUtf8(e.what());
        }
        out->done = true;
    }(std::move(task), outcome),
           QStringLiteral("test"));
    return outcome;
}

inline VideoSourceInfo hdSource(bool hasAudio = true)
{
    return VideoSourceInfo{.width = 1280, .height = 720, .durationMs = 10000, .hasAudio = hasAudio};
}

} // namespace video_edit_test
