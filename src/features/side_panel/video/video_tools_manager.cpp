/*
 * Downloads, checks and installs the ffmpeg tool set, and finds the installed one by looking at
 * the disk. ensureTools and checkForUpdate share one path: wait for a running install, look at the
 * disk again, take the turn, fetch the manifest, then run downloadAndInstall. The turn is
 * m_installing, a completion that later callers wait on, so it must be taken with no suspension
 * after the last look. Coroutines here may outlive the manager, so the code after a wait either
 * checks a QPointer or uses local copies only.
 */
#include "features/side_panel/video/video_tools_manager.h"

#include "config/env_config.h"
#include "net/http_engine.h"
#include "net/http_transport.h"
#include "services/update_service.h"
#include "utils/async.h"
#include "utils/json.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QPointer>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcVideoTools, "morvane.video.tools")

namespace {

// One prefix serves three places that must agree: downloadAndInstall names its folders with it,
// installedToolsDir skips such folders, and isPlainToolName refuses it, so that no build can be
// installed under a name that is then ignored.
const QString kToolsTmpPrefix = QStringLiteral(".tmp-");

void toolsLog(const QString& line)
{
    // Without noquote() a QString would be logged in quotes with its special characters escaped.
    qCInfo(lcVideoTools).noquote() << line;
}

// A text value, null or absent: fine (absent and null give none); anything else: unreadable.
bool readManifestText(const Json& object, const char* key, std::optional<QString>& out)
{
    // On absent or null, out keeps what it held, so callers pass an empty optional and test it
    // afterwards.
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = json::toQt(it->get<std::string>());
    return true;
}

bool isPlainToolName(const QString& name)
{
    // The name is joined to a folder path, so a separator or ".." could lead out of that folder.
    // Both separators are refused on every platform.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.startsWith(kToolsTmpPrefix);
}

std::shared_ptr<HttpEngine> plainToolsEngine(std::chrono::seconds connect, std::chrono::seconds receive)
{
    // Each call makes its own engine, so the short manifest timeouts and the long download
    // timeouts never affect each other.
    auto engine = std::make_shared<HttpEngine>(std::make_shared<NetworkTransport>());
    engine->options().connectTimeout = connect;
    engine->options().receiveTimeout = receive;
    return engine;
}

// SHA-256 of a file read piece by piece, in lower-case hexadecimal.
QString toolFileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + QFileInfo(path).fileName().toStdString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the device to its end and returns false on a read error, so a partly read file
    // gives an exception and not a wrong sum.
    if (!hash.addData(&file)) throw std::runtime_error("cannot read " + QFileInfo(path).fileName().toStdString());
    return QString::fromLatin1(hash.result().toHex());
}

void requireAllowedToolUrl(const QString& url, EnvConfig::Environment environment)
{
    // Throws instead of returning a flag, so a refused address takes the same way out as a failed
    // request. The query is left out of the message.
    if (!UpdateService::isAllowedDownloadUrl(QUrl(url), environment))
        throw std::runtime_error("refused download address (https only): " + QUrl(url).toDisplayString(QUrl::RemoveQuery).toStdString());
}

// Lets the next install go when the one that made it ends, however it ends.
struct ToolsInstallTurn {
    std::shared_ptr<Completion> done;
    ~ToolsInstallTurn() { done->complete(); }
};

} // namespace

std::optional<VideoToolsManifest> VideoToolsManifest::fromJson(const Json& json)
{
    if (!json.is_object()) return std::nullopt;
    std::optional<QString> build, notice, version, license;
    // The version and the license are read for their type only: a number in either makes the
    // manifest unreadable, but their text is not kept.
    if (!readManifestText(json, "build", build) || !readManifestText(json, "notice", notice) || !readManifestText(json, "ffmpegVersion", version)
        || !readManifestText(json, "license", license))
        return std::nullopt;
    if (!build || build->isEmpty() || !isPlainToolName(*build)) return std::nullopt;
    const auto files = json.find("files");
    if (files == json.end() || !files->is_array()) return std::nullopt;
    VideoToolsManifest manifest;
    manifest.build = *build;
    if (notice && !notice->isEmpty()) manifest.notice = notice;
    for (const Json& entry : *files) {
        if (!entry.is_object()) continue;
        std::optional<QString> name, url, sha;
        // A wrong type rejects the whole manifest, while a missing or empty value on the next line
        // skips just this entry. So {"name": 5} gives no manifest, and {"name": "ffmpeg"} alone is
        // passed over.
        if (!readManifestText(entry, "name", name) || !readManifestText(entry, "url", url) || !readManifestText(entry, "sha256", sha)) return std::nullopt;
        if (!name || name->isEmpty() || !url || url->isEmpty() || !sha || sha->isEmpty()) continue;
        if (!isPlainToolName(*name)) return std::nullopt;
        const auto size = entry.find("sizeBytes");
        // A size is only used for progress, so a bad one does not reject the entry: 12.5 or a
        // missing size reads 0, and -5 is raised to 0 below.
        const qint64 bytes = size != entry.end() && size->is_number_integer() ? size->get<qint64>() : 0;
        manifest.files.append(VideoToolsFile{*name, *url, *sha, std::max<qint64>(bytes, 0)});
    }
    if (manifest.files.isEmpty()) return std::nullopt;
    return manifest;
}

qint64 VideoToolsManifest::totalBytes() const
{
    // Files without a usable size add 0, so the total can be lower than what really arrives; a
    // total of 0 means that no progress can be reported.
    qint64 total = 0;
    for (const VideoToolsFile& file : files) total += file.sizeBytes;
    return total;
}

VideoToolsManager::VideoToolsManager() : VideoToolsManager(Options{}) {}

// m_root is read from m_options and not from the parameter, which has been moved from by then.
// This relies on m_options being declared before m_root.
VideoToolsManager::VideoToolsManager(Options options, QObject* parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_root(m_options.toolsRoot)
{
    if (m_root.isEmpty())
        m_root = video_tool_paths::join(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), QStringLiteral("video-tools"));
}

VideoToolsManager::~VideoToolsManager() = default;

QString VideoToolsManager::manifestUrl() const
{
    // Trailing slashes are all removed, so that the path added below starts with exactly one: a
    // base ending in "//" loses both.
    QString base = m_options.downloadBase ? m_options.downloadBase() : EnvConfig::downloadBaseUrl();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    return base + QStringLiteral("/video-tools/") + m_options.platform.word + QStringLiteral("/latest.json");
}

std::optional<QString> VideoToolsManager::installedToolsDir() const
{
    const QDir root(m_root);
    if (!root.exists()) return std::nullopt;
    const QString ffmpeg = m_options.platform.executableName(QStringLiteral("ffmpeg"));
    const QString ffprobe = m_options.platform.executableName(QStringLiteral("ffprobe"));
    std::optional<QFileInfo> best;
    // Hidden folders are listed too, because a build name may start with a dot as long as it does
    // not start with the temporary prefix. The order by name makes the choice between equal times
    // repeatable.
    for (const QFileInfo& entry : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (entry.fileName().startsWith(kToolsTmpPrefix)) continue;
        const QDir folder(entry.absoluteFilePath());
        // A folder with only one of the two programs does not count as installed, so ensureTools
        // would install again rather than return.
        if (!QFileInfo(folder.filePath(ffmpeg)).isFile() || !QFileInfo(folder.filePath(ffprobe)).isFile()) continue;
        // The comparison is strict, so a later entry with the same time does not replace the
        // earlier one.
        if (!best || entry.lastModified() > best->lastModified()) best = entry;
    }
    if (!best) return std::nullopt;
    return QDir::toNativeSeparators(best->absoluteFilePath());
}

std::optional<QString> VideoToolsManager::installedBuild() const
{
    const auto folder = installedToolsDir();
    if (!folder) return std::nullopt;
    // The folder is named after its build, so its last component is the build name that
    // checkForUpdate compares with the manifest.
    return video_tool_paths::baseName(*folder);
}

// Gives none on every failure, after logging it, so callers need no handler of their own. After
// the request it touches no member, so the manager may be gone by then; the callers check that
// themselves.
QCoro::Task<std::optional<VideoToolsManifest>> VideoToolsManager::fetchManifest()
{
    try {
        const QString url = manifestUrl();
        requireAllowedToolUrl(url, m_options.environment);
        auto engine = plainToolsEngine(std::chrono::seconds(8), std::chrono::seconds(8));
        const HttpResponse response = co_await engine->send(RequestOptions::get(url));
        // An empty answer gives none without a log line, unlike a manifest that is present but
        // unreadable.
        if (response.data.is_null()) co_return std::nullopt;
        auto manifest = VideoToolsManifest::fromJson(response.data);
        if (!manifest) throw std::runtime_error("unreadable manifest");
        co_return manifest;
    } catch (...) {
        toolsLog(QStringLiteral("[VideoTools] manifest fetch failed: ") + describeException(std::current_exception()));
    }
    co_return std::nullopt;
}

QCoro::Task<void> VideoToolsManager::waitForRunningInstall()
{
    QPointer<VideoToolsManager> self(this);
    // A loop, because several callers may wait for the same install. The first to resume can begin
    // its own before the second runs; the second then finds a new completion in m_installing and
    // waits again.
    while (self && self->m_installing) {
        // The local copy keeps the completion alive during the wait, even if the manager or
        // another waiter lets go of it.
        const auto running = self->m_installing;
        // Waiting for a signal only sees later emissions, so a completion that is already done
        // must not be waited for.
        if (!running->isDone()) co_await qCoro(running.get(), &Completion::completed);
        // Cleared only if it is still the one waited for; otherwise this would wipe the turn of an
        // install that began meanwhile.
        if (self && self->m_installing == running) self->m_installing.reset();
    }
}

std::shared_ptr<Completion> VideoToolsManager::beginInstall()
{
    // Callers must have waited for the running install first, since this replaces m_installing
    // without looking at it.
    m_installing = std::make_shared<Completion>();
    return m_installing;
}

QCoro::Task<void> VideoToolsManager::ensureTools(std::shared_ptr<CancelToken> cancelToken, std::function<void(double)> onProgress,
                                                 std::function<void(qint64)> onTotalBytes)
{
    QPointer<VideoToolsManager> self(this);
    co_await waitForRunningInstall();
    if (!self) throw VideoToolsCancelledException();
    // Read after the wait: if the install waited for succeeded, there is nothing left to do, and
    // neither callback is called.
    if (installedToolsDir()) co_return;
    if (cancelToken && cancelToken->isCancelled()) throw VideoToolsCancelledException();
    // Held by a named variable so that it lasts until the coroutine ends. Nothing may suspend
    // between the wait above and this line, or two installs could start together.
    ToolsInstallTurn turn{beginInstall()};
    std::optional<VideoToolsManifest> manifest = co_await fetchManifest();
    if (!self) throw VideoToolsCancelledException();
    // A refused address, a failed request and an unreadable manifest all arrive here as none and
    // give the same message.
    if (!manifest) throw VideoToolsException(QString::fromLatin1(kUnreachable));
    const qint64 total = manifest->totalBytes();
    if (total > 0 && onTotalBytes) onTotalBytes(total);
    co_await downloadAndInstall(std::move(*manifest), std::move(onProgress), std::move(cancelToken));
}

QCoro::Task<void> VideoToolsManager::checkForUpdate()
{
    QPointer<VideoToolsManager> self(this);
    try {
        // Looked at before the wait, so that with no tools on disk this returns at once, even
        // while a first install is running.
        if (!installedBuild()) co_return;
        co_await waitForRunningInstall();
        if (!self) co_return;
        // Read again, because the install just waited for may have put another build in place.
        const std::optional<QString> installed = installedBuild();
        if (!installed) co_return;
        ToolsInstallTurn turn{beginInstall()};
        std::optional<VideoToolsManifest> manifest = co_await fetchManifest();
        // Names are compared for equality, not for order: with "7.1" installed, a manifest that
        // names "7.0" is installed as well.
        if (!self || !manifest || manifest->build == *installed) co_return;
        const QString build = manifest->build;
        toolsLog(QStringLiteral("[VideoTools] update available: ") + *installed + QStringLiteral(" -> ") + build);
        // No progress callback and no token: a background update shows nothing and cannot be
        // cancelled.
        co_await downloadAndInstall(std::move(*manifest), {}, {});
        if (!self) co_return;
        // Called for background updates only. After ensureTools the caller resets the ffmpeg cache
        // itself, as VideoToolsSetup::start does.
        if (m_options.installedUpdate) m_options.installedUpdate();
        toolsLog(QStringLiteral("[VideoTools] installed build ") + build + QStringLiteral(" — applies next time the editor opens."));
    } catch (...) {
        toolsLog(QStringLiteral("[VideoTools] checkForUpdate failed: ") + describeException(std::current_exception()));
    }
}

QCoro::Task<void> VideoToolsManager::downloadAndInstall(VideoToolsManifest manifest, std::function<void(double)> onProgress,
                                                        std::shared_ptr<CancelToken> cancelToken)
{
    // Everything needed from the manager is copied before the first wait, so the install can
    // finish or clean up after the manager is deleted.
    const QString root = m_root;
    const VideoToolPlatform platform = m_options.platform;
    const EnvConfig::Environment environment = m_options.environment;
    if (!QDir().mkpath(root)) throw std::runtime_error("cannot create the tools folder");
    const qint64 micros = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The time in microseconds keeps the name apart from folders left by earlier attempts: build
    // "7.1" gives ".tmp-7.1-" followed by the count.
    const QString tmpName = kToolsTmpPrefix + manifest.build + QLatin1Char('-') + QString::number(micros);
    const QString tmp = video_tool_paths::join(root, tmpName);
    if (!QDir(root).mkdir(tmpName)) throw std::runtime_error("cannot create the temporary folder");
    QFile::setPermissions(tmp, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // The exception is kept until the temporary folder has been removed, and only then turned into
    // one that callers know.
    std::exception_ptr failure;
    try {
        auto engine = plainToolsEngine(std::chrono::seconds(30), std::chrono::seconds(300));
        const qint64 total = manifest.totalBytes();
        // One slot per file, shared by all the progress callbacks, so each can report the sum over
        // the whole set.
        auto received = std::make_shared<QList<qint64>>(manifest.files.size(), 0);
        QStringList written;
        for (qsizetype i = 0; i < manifest.files.size(); ++i) {
            const VideoToolsFile& file = manifest.files.at(i);
            // Checked for each file, because its address comes from the manifest and need not be
            // on the manifest's host.
            requireAllowedToolUrl(file.url, environment);
            const QString destination = video_tool_paths::join(tmp, platform.executableName(file.name));
            RequestOptions request = RequestOptions::get(file.url);
            request.cancelToken = cancelToken;
            request.onReceiveProgress = [received, i, total, onProgress](qint64 bytes, qint64) {
                (*received)[i] = bytes;
                if (!onProgress || total <= 0) return;
                qint64 sum = 0;
                for (qint64 part : *received) sum += part;
                // With files of 60 and 40 bytes, the first complete and 10 bytes of the second
                // received, this gives 0.7. The clamp matters when the manifest's sizes are too
                // small, as the sum then passes the total.
                onProgress(std::clamp(double(sum) / double(total), 0.0, 1.0));
            };
            co_await engine->download(std::move(request), destination);
            // The computed sum is in lower case, so the manifest's is lowered before comparing.
            if (toolFileSha256(destination) != file.sha256.toLower()) throw VideoToolsException(QString::fromLatin1(kMismatch));
            // Only checked files enter this list, which decides what is made executable; the
            // notice never does.
            written << destination;
        }
        if (manifest.notice) {
            try {
                requireAllowedToolUrl(*manifest.notice, environment);
                RequestOptions request = RequestOptions::get(*manifest.notice);
                request.cancelToken = cancelToken;
                const QString noticePath = video_tool_paths::join(tmp, QStringLiteral("NOTICE.txt"));
                co_await engine->download(std::move(request), noticePath);
            } catch (const HttpFailure& f) {
                // A cancel during the notice must still end the install; any other failure leaves
                // the build without its notice.
                if (f.kind() == FailureKind::cancel) throw;
                toolsLog(QStringLiteral("[VideoTools] NOTICE.txt download failed (non-fatal): ") + describeException(std::current_exception()));
            } catch (...) {
                toolsLog(QStringLiteral("[VideoTools] NOTICE.txt download failed (non-fatal): ") + describeException(std::current_exception()));
            }
        }
        // Every sum matched: only now may the files run.
        for (const QString& path : written) {
            if (!QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser))
                throw std::runtime_error("cannot mark the tools executable");
        }
        const QString finalDir = video_tool_paths::join(root, manifest.build);
        // The rename below needs a free name. A folder can already stand here without being the
        // installed build, for example one that lacks ffprobe.
        if (QFileInfo::exists(finalDir) && !QDir(finalDir).removeRecursively()) throw std::runtime_error("cannot replace the build folder");
        // The temporary folder lies in the same root, so this is a plain rename, and the build
        // appears under its name only when it is complete.
        if (!QDir(root).rename(tmpName, manifest.build)) throw std::runtime_error("cannot move the build into place");
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        QDir(tmp).removeRecursively();
        try {
            std::rethrow_exception(failure);
        } catch (const VideoToolsException&) {
            // Messages meant for the user, such as the one for a wrong sum, pass unchanged; the
            // general handlers below would replace them with kFailed.
            throw;
        } catch (const VideoToolsCancelledException&) {
            throw;
        } catch (const HttpFailure& f) {
            // The network layer reports a cancel as a failure of its own kind. It becomes the
            // cancelled exception here, so the dialog closes instead of showing an error.
            if (f.kind() == FailureKind::cancel) throw VideoToolsCancelledException();
            toolsLog(QStringLiteral("[VideoTools] download failed: ") + describeException(failure));
            throw VideoToolsException(QString::fromLatin1(kFailed));
        } catch (...) {
            toolsLog(QStringLiteral("[VideoTools] install failed: ") + describeException(failure));
            throw VideoToolsException(QString::fromLatin1(kFailed));
        }
    }

    // Older builds and left-over temporary folders go; the new build stays whatever happens here.
    for (const QFileInfo& entry : QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (entry.fileName() == manifest.build) continue;
        if (!QDir(entry.absoluteFilePath()).removeRecursively()) {
            toolsLog(QStringLiteral("[VideoTools] old-build cleanup failed (non-fatal): cannot remove ") + entry.fileName());
            // Stops at the first folder that cannot be removed; what is left is tried again after
            // the next install.
            break;
        }
    }
}
