/*
 * Finds a working ffmpeg and ffprobe pair, reads a video's size, length and sound with the one and
 * renders with the other. Probing, encoder detection and rendering each begin with locate(), which
 * searches the candidate folders once, shares a running search between callers and remembers the
 * outcome until resetCache(). Each program runs as a QProcess whose end completes a Completion
 * that the coroutine awaits. The generation counter keeps a search begun before a reset from
 * filling the cache after it. A render is stopped through its handle, which may be cancelled
 * before the process exists.
 */
#include "features/side_panel/video/ffmpeg_service.h"

#include "storage/preference_store.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <cmath>
#include <deque>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcFfmpeg, "morvane.video.ffmpeg")

namespace {

void ffmpegLog(const QString& line)
{
    qCInfo(lcFfmpeg).noquote() << line;
}

// Cuts the process's signals off before it goes (its destructor may still report), so that
// nothing reaches the coroutine's locals once they are gone.
struct FfmpegProcessLink {
    QProcess* process;
    ~FfmpegProcessLink() { QObject::disconnect(process, nullptr, nullptr, nullptr); }
};

// The program with its arguments (no shell) and nothing on its standard input; `done` completes
// when it ends or cannot start (then *failedToStart is set).
void prepareProcess(QProcess& process, const QString& program, const QStringList& arguments, const std::shared_ptr<Completion>& done,
                    bool* failedToStart)
{
    process.setProgram(program);
    process.setArguments(arguments);
    // ffmpeg reads commands from its standard input; the null device keeps it from waiting there
    // or taking the application's input.
    process.setStandardInputFile(QProcess::nullDevice());
    // The lambdas share ownership of done, so it lives as long as a connection may still complete
    // it.
    QObject::connect(&process, &QProcess::finished, done.get(), [done] { done->complete(); });
    QObject::connect(&process, &QProcess::errorOccurred, done.get(), [done, failedToStart](QProcess::ProcessError error) {
        // After FailedToStart no finished signal comes, so this is the one error that must
        // complete the wait itself. A crash also reports an error, but finished follows it.
        if (error != QProcess::FailedToStart) return;
        *failedToStart = true;
        done->complete();
    });
}

struct FfmpegProcessResult {
    int exitCode = -1; // -1 as well when the process crashed or was killed
    QByteArray output;
};

// Runs the program to its end with its standard output collected. Throws when it cannot start.
QCoro::Task<FfmpegProcessResult> runFfmpegTool(QString program, QStringList arguments)
{
    auto done = std::make_shared<Completion>();
    bool failedToStart = false;
    auto process = std::make_unique<QProcess>();
    // Declared after process, so it is destroyed first and still has a live QProcess to
    // disconnect.
    const FfmpegProcessLink link{process.get()};
    prepareProcess(*process, program, arguments, done, &failedToStart);
    process->start();
    // A failed start may be reported inside start(); awaiting a signal that has already fired
    // would never return.
    if (!done->isDone()) co_await qCoro(done.get(), &Completion::completed);
    if (failedToStart) throw std::runtime_error("could not start " + QFileInfo(program).fileName().toStdString());
    FfmpegProcessResult result;
    result.output = process->readAllStandardOutput();
    result.exitCode = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    co_return result;
}

// A tool counts as usable when it starts and exits with 0. A missing file, a crash and another
// exit code all give false, so search() can simply move on.
QCoro::Task<bool> isRunnableTool(QString path)
{
    try {
        // Built before the co_await: GCC 12 cannot keep a string literal alive across it.
        QStringList arguments{QStringLiteral("-version")};
        const FfmpegProcessResult result = co_await runFfmpegTool(path, std::move(arguments));
        co_return result.exitCode == 0;
    } catch (...) {
        co_return false;
    }
}

// A number, or a text that reads as one; none when absent or null. A text that is not a number
// throws (ffprobe writes its tags as text).
std::optional<double> probeNumber(const Json& object, const char* key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::nullopt;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) {
        bool ok = false;
        // " 90 " reads as 90, while "N/A" leaves ok false and throws.
        const double value = json::toQt(it->get<std::string>()).trimmed().toDouble(&ok);
        if (!ok) throw std::invalid_argument(std::string("not a number: ") + key);
        return value;
    }
    // Other JSON types, such as a boolean or a list, count as absent.
    return std::nullopt;
}

// A duration that reads as a number; a missing or unreadable one (ffprobe's "N/A") gives none.
std::optional<double> probeDuration(const Json& object)
{
    try {
        return probeNumber(object, "duration");
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

int probeDegrees(double degrees)
{
    const long rounded = std::lround(degrees);
    // C++ keeps the sign in a remainder, hence the added turn: -90 gives -90, then 270; 450 gives
    // 90, then 450 and 90 again. The result lies in 0 to 359.
    return int(((rounded % 360) + 360) % 360);
}

int probeRotation(const Json& stream)
{
    const auto tags = stream.find("tags");
    if (tags != stream.end() && tags->is_object()) {
        // The tag wins over the side data, which is read only when the tag is absent or gives no
        // number.
        if (const auto rotate = probeNumber(*tags, "rotate")) return probeDegrees(*rotate);
    }
    const auto sideData = stream.find("side_data_list");
    if (sideData != stream.end() && sideData->is_array()) {
        for (const Json& entry : *sideData) {
            if (!entry.is_object()) continue;
            // The side data counts the angle in the opposite direction to the tag, so the sign is
            // turned: a rotation of -90 becomes 90, the same as a rotate tag of 90. The first
            // entry with a rotation decides.
            if (const auto rotation = probeNumber(entry, "rotation")) return probeDegrees(-std::round(*rotation));
        }
    }
    return 0;
}

} // namespace

namespace video_encoder {

QString ffmpegName(VideoEncoder encoder)
{
    switch (encoder) {
    case VideoEncoder::mediaFoundation: return QStringLiteral("h264_mf");
    case VideoEncoder::openH264: return QStringLiteral("libopenh264");
    case VideoEncoder::mpeg4: return QStringLiteral("mpeg4");
    case VideoEncoder::x264: return QStringLiteral("libx264");
    }
    return {};
}

QList<VideoEncoder> preferred()
{
    // The order is the choice: firstOffered() takes the first of these that the listing contains,
    // wherever it stands there. With both libx264 and h264_mf listed, h264_mf is taken.
    return {VideoEncoder::mediaFoundation, VideoEncoder::openH264, VideoEncoder::mpeg4, VideoEncoder::x264};
}

std::optional<VideoEncoder> firstOffered(const QString& listing)
{
    for (VideoEncoder encoder : preferred()) {
        // A listing line: the capability flags, blanks, the name and one blank.
        const QRegularExpression line(QStringLiteral("^[ \\t]*\\S+[ \\t]+") + QRegularExpression::escape(ffmpegName(encoder))
                                          + QStringLiteral(" "),
                                      QRegularExpression::MultilineOption);
        // The multiline option lets ^ match at each line of the listing. The blank after the name
        // keeps longer names out: a line for libx264rgb does not count as libx264.
        if (line.match(listing).hasMatch()) return encoder;
    }
    return std::nullopt;
}

} // namespace video_encoder

void FfmpegRenderHandle::cancel()
{
    // The flag is set whether or not a process is attached: attach() reads it for a cancel that
    // came early, and render() reads it to tell a kill from a failure.
    m_cancelled = true;
    if (m_process) m_process->kill();
}

void FfmpegRenderHandle::attach(QProcess* process)
{
    m_process = process;
    // The cancel may have come while render() was still locating the binaries; the process is then
    // killed as soon as it is attached.
    if (m_cancelled && process) process->kill();
}

void FfmpegRenderHandle::detach()
{
    // From here on a late cancel() just sets the flag and does not reach for a process that is
    // about to go.
    m_process = nullptr;
}

// One search shared by its callers. Each holds it by shared pointer, so resetCache() can drop
// m_running without taking the result from those still waiting.
struct FfmpegService::Search {
    Completion done;
    std::optional<FfmpegBinaries> result;
};

FfmpegService::FfmpegService(PreferenceStore& preferences) : FfmpegService(preferences, Options{}) {}

FfmpegService::FfmpegService(PreferenceStore& preferences, Options options, QObject* parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_options(std::move(options))
{
}

FfmpegService::~FfmpegService() = default;

void FfmpegService::resetCache()
{
    m_binaries.reset();
    m_searched = false;
    m_running.reset();
    m_encoder.reset();
    // A running search is not stopped. It still answers its waiters, but its older generation
    // keeps it out of the cache.
    ++m_generation;
}

std::optional<QString> FfmpegService::customDir() const
{
    const QString value = m_preferences.getString(QString::fromLatin1(kCustomDirPreference)).value_or(QString()).trimmed();
    if (value.isEmpty()) return std::nullopt;
    return value;
}

// Earlier folders win, and the custom folder comes last. downloadedOnly leaves out the program's
// folder, PATH and the usual folders, but not the custom one.
QStringList FfmpegService::candidateDirs() const
{
    QStringList dirs;
    if (m_options.installedToolsDir) {
        if (const auto installed = m_options.installedToolsDir()) dirs << *installed;
    }
    if (!m_options.downloadedOnly) {
        const QString executable = m_options.executableDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_options.executableDir;
        // An empty folder must not be added here, because search() reads an empty entry as PATH.
        if (!executable.isEmpty()) dirs << executable;
        dirs << QString(); // PATH
        dirs << m_options.platform.usualFolders;
    }
    // An unreadable preference costs just the custom folder; the other candidates are still
    // searched.
    try {
        if (const auto custom = customDir()) dirs << *custom;
    } catch (...) {
        ffmpegLog(QStringLiteral("[ffmpeg] could not read custom dir preference: ") + describeException(std::current_exception()));
    }
    return dirs;
}

QCoro::Task<std::optional<FfmpegBinaries>> FfmpegService::search()
{
    const QString ffmpegName = m_options.platform.executableName(QStringLiteral("ffmpeg"));
    const QString ffprobeName = m_options.platform.executableName(QStringLiteral("ffprobe"));
    const QProcessEnvironment environment = m_options.environment.value_or(QProcessEnvironment::systemEnvironment());
    // Only absolute PATH entries: an empty or relative one would mean the working folder.
    QStringList pathDirs;
    for (const QString& entry : environment.value(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry)) pathDirs << entry;
    }
    for (const QString& dir : candidateDirs()) {
        const bool onPath = dir.isEmpty();
        const auto resolve = [&](const QString& name) {
            if (!onPath) return video_tool_paths::join(dir, name);
            // With an empty list findExecutable() would search the system's PATH itself, bringing
            // back the entries filtered out above.
            return pathDirs.isEmpty() ? QString() : QStandardPaths::findExecutable(name, pathDirs);
        };
        const QString ffmpeg = resolve(ffmpegName);
        if (ffmpeg.isEmpty() || !co_await isRunnableTool(ffmpeg)) continue;
        const QString ffprobe = resolve(ffprobeName);
        // Both tools must run for a candidate to count: a folder with ffmpeg but no working
        // ffprobe is passed over whole.
        if (ffprobe.isEmpty() || !co_await isRunnableTool(ffprobe)) continue;
        ffmpegLog(QStringLiteral("[ffmpeg] using ") + (onPath ? QStringLiteral("PATH") : dir));
        co_return FfmpegBinaries{ffmpeg, ffprobe};
    }
    ffmpegLog(QStringLiteral("[ffmpeg] not found"));
    co_return std::nullopt;
}

QCoro::Task<std::optional<FfmpegBinaries>> FfmpegService::locate()
{
    // Copies: a co_return of a member moves it out (QCoro 0.8), emptying the cache for the next caller.
    if (m_searched) {
        const std::optional<FfmpegBinaries> remembered = m_binaries;
        co_return remembered;
    }
    if (auto running = m_running) {
        if (!running->done.isDone()) co_await qCoro(&running->done, &Completion::completed);
        const std::optional<FfmpegBinaries> shared = running->result;
        co_return shared;
    }
    auto running = std::make_shared<Search>();
    m_running = running;
    // Taken before the wait, to notice a resetCache() that happens during the search.
    const quint64 generation = m_generation;
    QPointer<FfmpegService> self(this);
    std::exception_ptr failure;
    try {
        running->result = co_await search();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        // A failed search is not remembered, so the next call searches again.
        if (!failure && generation == m_generation) {
            m_binaries = running->result;
            m_searched = true;
        }
        // After a reset another caller may have put its own search here; that one must stay.
        if (m_running == running) m_running.reset();
    }
    // Comes after the result and the cache are set, since waiters read the result once this fires.
    // It also runs on failure, or they would wait forever; they then get no binaries, while the
    // caller that ran the search gets the exception.
    running->done.complete();
    if (failure) std::rethrow_exception(failure);
    const std::optional<FfmpegBinaries> found = running->result;
    co_return found;
}

VideoSourceInfo FfmpegService::sourceInfoFromProbe(const QByteArray& output)
{
    // With false as the last argument bad JSON does not throw; it gives a discarded value, which
    // fails the object test below.
    const Json root = Json::parse(output.constData(), output.constData() + output.size(), nullptr, false);
    if (!root.is_object()) throw FfmpegException(QString::fromLatin1(kUnreadable));
    const Json* video = nullptr;
    VideoSourceInfo info;
    const auto streams = root.find("streams");
    if (streams != root.end() && streams->is_array()) {
        for (const Json& stream : *streams) {
            if (!stream.is_object()) continue;
            const auto type = stream.find("codec_type");
            if (type == stream.end() || !type->is_string()) continue;
            // The first video stream supplies the size and rotation; later ones are ignored.
            if (*type == "video" && !video) video = &stream;
            if (*type == "audio") info.hasAudio = true;
        }
    }
    if (!video) throw FfmpegException(QString::fromLatin1(kNoVideo));
    std::optional<double> seconds;
    const auto format = root.find("format");
    if (format != root.end() && format->is_object()) seconds = probeDuration(*format);
    // The container's duration goes first; the stream's own is the fallback.
    if (!seconds) seconds = probeDuration(*video);
    const auto dimension = [video](const char* key) -> qint64 {
        const auto it = video->find(key);
        // A missing or non-numeric size becomes 0, which the final check rejects.
        return it != video->end() && it->is_number() ? qint64(it->get<double>()) : 0;
    };
    info.width = dimension("width");
    info.height = dimension("height");
    const int rotation = probeRotation(*video);
    // Width and height are given as displayed: 1920x1080 with a rotation of 90 becomes 1080x1920,
    // while 180 keeps the sides as they are.
    if (rotation == 90 || rotation == 270) std::swap(info.width, info.height);
    const double ms = std::round(seconds.value_or(0.0) * 1000.0);
    // Texts such as "inf" and "nan" also read as numbers, and converting them to an integer would
    // be undefined. A duration of "12.345" gives 12345 ms; a missing one gives 0 and is refused
    // next.
    info.durationMs = std::isfinite(ms) ? qint64(ms) : 0;
    if (info.durationMs < 1 || info.width < 1 || info.height < 1) throw FfmpegException(QString::fromLatin1(kNoDuration));
    return info;
}

QCoro::Task<VideoSourceInfo> FfmpegService::probe(QString path)
{
    const auto binaries = co_await locate();
    if (!binaries) throw FfmpegUnavailableException();
    FfmpegProcessResult result;
    // locate() stays outside the try, so missing binaries are reported as such and not as an
    // unreadable video.
    try {
        QStringList arguments{QStringLiteral("-v"), QStringLiteral("quiet"), QStringLiteral("-print_format"), QStringLiteral("json"),
                              QStringLiteral("-show_streams"), QStringLiteral("-show_format"), path};
        result = co_await runFfmpegTool(binaries->ffprobePath, std::move(arguments));
    } catch (const std::runtime_error&) {
        throw FfmpegException(QString::fromLatin1(kUnreadable));
    }
    if (result.exitCode != 0) throw FfmpegException(QString::fromLatin1(kUnreadable));
    co_return sourceInfoFromProbe(result.output);
}

QCoro::Task<std::optional<VideoEncoder>> FfmpegService::detectEncoder()
{
    if (m_encoder) co_return m_encoder;
    QPointer<FfmpegService> self(this);
    const auto binaries = co_await locate();
    // The service may have gone during the wait, and m_encoder is written further down.
    if (!binaries || !self) co_return std::nullopt;
    FfmpegProcessResult result;
    try {
        QStringList arguments{QStringLiteral("-hide_banner"), QStringLiteral("-encoders")};
        result = co_await runFfmpegTool(binaries->ffmpegPath, std::move(arguments));
    } catch (...) {
        ffmpegLog(QStringLiteral("[ffmpeg] could not list encoders: ") + describeException(std::current_exception()));
        co_return std::nullopt;
    }
    if (!self || result.exitCode != 0) co_return std::nullopt;
    const auto encoder = video_encoder::firstOffered(QString::fromUtf8(result.output));
    if (!encoder) {
        ffmpegLog(QStringLiteral("[ffmpeg] no usable H.264 encoder in this build"));
        co_return std::nullopt;
    }
    ffmpegLog(QStringLiteral("[ffmpeg] encoding with ") + video_encoder::ffmpegName(*encoder));
    // Just a found encoder is remembered; after a failure the next call asks ffmpeg again.
    m_encoder = encoder;
    co_return encoder;
}

QCoro::Task<void> FfmpegService::render(QStringList arguments, qint64 outputDurationMs, std::shared_ptr<FfmpegRenderHandle> handle,
                                        std::function<void(double)> onProgress)
{
    // The arguments go to ffmpeg unchanged, so progress arrives only if the caller's arguments
    // make it write progress lines to its standard output.
    const auto binaries = co_await locate();
    if (!binaries) throw FfmpegUnavailableException();
    if (!handle) handle = std::make_shared<FfmpegRenderHandle>();
    auto done = std::make_shared<Completion>();
    bool failedToStart = false;
    std::deque<QString> errorLines;
    QByteArray errorTail;
    QByteArray outputTail;
    auto process = std::make_unique<QProcess>();
    const FfmpegProcessLink link{process.get()};
    prepareProcess(*process, binaries->ffmpegPath, arguments, done, &failedToStart);

    const auto readErrors = [&](bool atEnd) {
        // Output arrives in arbitrary pieces, so the unfinished last line waits in errorTail for
        // the next one. At the end that rest counts as a line even without a newline.
        errorTail += process->readAllStandardError();
        qsizetype cut;
        while ((cut = errorTail.indexOf('\n')) >= 0 || (atEnd && !errorTail.isEmpty())) {
            const QByteArray line = cut >= 0 ? errorTail.left(cut) : errorTail;
            errorTail = cut >= 0 ? errorTail.mid(cut + 1) : QByteArray();
            errorLines.push_back(QString::fromUtf8(line).remove(QLatin1Char('\r')));
            // Keeps the last 20 lines for the log, so a long render does not pile up its messages
            // in memory.
            if (errorLines.size() > 20) errorLines.pop_front();
        }
    };
    const auto readOutput = [&](bool atEnd) {
        outputTail += process->readAllStandardOutput();
        qsizetype cut;
        while ((cut = outputTail.indexOf('\n')) >= 0 || (atEnd && !outputTail.isEmpty())) {
            const QByteArray line = cut >= 0 ? outputTail.left(cut) : outputTail;
            outputTail = cut >= 0 ? outputTail.mid(cut + 1) : QByteArray();
            if (outputDurationMs <= 0 || !line.startsWith("out_time_us=") || !onProgress) continue;
            bool ok = false;
            // 12 is the length of "out_time_us=". For a duration of 10000 ms, a value of 2500000
            // gives 2500 ms and reports 0.25. A value that is no number is skipped, and the clamp
            // holds an overrun at 1.
            const qint64 micros = QString::fromUtf8(line.mid(12)).trimmed().toLongLong(&ok);
            if (ok && micros >= 0) onProgress(std::clamp(double(micros) / 1000.0 / double(outputDurationMs), 0.0, 1.0));
        }
    };
    // The lambdas refer to this coroutine's locals, which is why link has to cut the connections
    // before those go.
    QObject::connect(process.get(), &QProcess::readyReadStandardError, done.get(), [&] { readErrors(false); });
    QObject::connect(process.get(), &QProcess::readyReadStandardOutput, done.get(), [&] { readOutput(false); });

    process->start();
    if (failedToStart) throw std::runtime_error("could not start ffmpeg");
    handle->attach(process.get());
    if (!done->isDone()) co_await qCoro(done.get(), &Completion::completed);
    handle->detach();
    if (failedToStart) throw std::runtime_error("could not start ffmpeg");
    // Takes what was still buffered when the process ended, including a last line without a
    // newline.
    readOutput(true);
    readErrors(true);
    const int code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
    // Tested before the cancel flag: a cancel that arrives once ffmpeg has finished well still
    // counts as a success.
    if (code == 0) {
        // Reported even when the duration is unknown or the last progress line stopped short, so
        // the bar ends full.
        if (onProgress) onProgress(1.0);
        co_return;
    }
    // A killed process ends with code -1 here; the flag tells the user's cancel from a real
    // failure.
    if (handle->isCancelled()) throw FfmpegCancelledException();
    QStringList held(errorLines.begin(), errorLines.end());
    // ffmpeg's own lines go to the log alone; the exception carries a fixed text.
    ffmpegLog(QStringLiteral("[ffmpeg] render failed (") + QString::number(code) + QStringLiteral("):\n") + held.join(QLatin1Char('\n')));
    throw FfmpegException(QString::fromLatin1(kRenderFailed));
}
