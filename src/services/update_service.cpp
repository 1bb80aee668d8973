/*
 * Compares the running version with a manifest fetched over HTTP, then downloads, checks and
 * starts a Windows installer. Data flows from runCheck, which fills m_update, through
 * startDownloadAndPrepare, which turns its descriptor into a verified file in m_prepared, to
 * restartToUpdate, which launches that file and ends the client. m_phase gates these steps: a
 * second download is refused while one runs, and an install needs ReadyToInstall. The coroutines
 * may resume after the service is destroyed, so they hold a QPointer to it and test that before
 * touching members again.
 */
#include "services/update_service.h"

#include "config/env_config.h"
#include "app/app_version.h"
#include "net/http_engine.h"
#include "net/http_transport.h"
#include "storage/preference_store.h"
#include "utils/clock.h"
#include "utils/link_classifier.h"
#include "utils/log_categories.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <stdexcept>

namespace {
// Never a name from the URL: the file that is hashed is the file that is started.
const QString kInstallerName = QStringLiteral("ostrel-setup.exe");

// A missing key and a value that is not a string both give an empty string, so callers need one
// isEmpty() test for either case.
QString text(const Json& obj, const char* key)
{
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? json::toQt(it->get<std::string>()) : QString();
}

// Builds a separate engine with its own transport for each use, so the timeouts set here apply to
// that one request: 8 s for the manifest, up to 600 s of receiving for the installer.
std::shared_ptr<HttpEngine> freshEngine(std::chrono::milliseconds connect, std::chrono::milliseconds receive)
{
    auto engine = std::make_shared<HttpEngine>(std::make_shared<NetworkTransport>());
    engine->options().connectTimeout = connect;
    engine->options().receiveTimeout = receive;
    return engine;
}
} // namespace

UpdateService::UpdateService(Clock& clock, QString runningVersion, std::shared_ptr<InstallerLauncher> launcher,
                             std::shared_ptr<ProcessExit> exit, QString stagingFolder, EnvConfig::Environment environment,
                             QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_running(std::move(runningVersion))
    , m_launcher(std::move(launcher))
    , m_exit(std::move(exit))
    , m_staging(std::move(stagingFolder))
    , m_environment(environment)
{
}

UpdateService::~UpdateService() = default;

std::unique_ptr<UpdateService> UpdateService::makeForApp(PreferenceStore& preferences, Clock& clock)
{
    return std::make_unique<UpdateService>(clock, AppVersion::version(), std::make_shared<ProcessInstallerLauncher>(),
                                           std::make_shared<ApplicationExit>(preferences),
                                           QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates"));
}

// Returns -1, 0 or 1 by comparing three numbers from left to right. "1.10.0" against "1.9.3" gives
// 1, because 10 and 9 are compared as numbers and not as text.
int UpdateService::semverCompare(const QString& a, const QString& b)
{
    const auto pieces = [](const QString& version) {
        // Build and pre-release suffixes are cut off first, so "1.2.0-rc.1+7" becomes "1.2.0" and
        // compares equal to it.
        QString core = version.section(QLatin1Char('+'), 0, 0).section(QLatin1Char('-'), 0, 0);
        const QStringList parts = core.split(QLatin1Char('.'));
        // Absent parts stay 0, so "2.1" equals "2.1.0"; parts after the third are ignored.
        std::array<qint64, 3> numbers{0, 0, 0};
        for (int i = 0; i < 3 && i < parts.size(); ++i) {
            bool ok = false;
            const qint64 n = parts[i].toLongLong(&ok);
            // toLongLong also accepts signs and surrounding spaces, hence the digit check. A part
            // that is not plain digits, or that overflows, counts as 0.
            const bool decimal = ok && !parts[i].isEmpty()
                && std::all_of(parts[i].begin(), parts[i].end(), [](QChar c) { return c.isDigit(); });
            numbers[std::size_t(i)] = decimal ? n : 0;
        }
        return numbers;
    };
    const auto x = pieces(a);
    const auto y = pieces(b);
    for (std::size_t i = 0; i < 3; ++i)
        if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
    return 0;
}

// None means that the client cannot download the update itself; the version can still be announced
// without a descriptor.
std::optional<PlatformDownloadDescriptor> UpdateService::parsePlatformDescriptor(const Json& manifest)
{
    const auto platforms = manifest.find("platforms");
    if (platforms == manifest.end() || !platforms->is_object()) return std::nullopt;
    const auto windows = platforms->find("windows-x64");
    if (windows == platforms->end() || !windows->is_object()) return std::nullopt;
    const auto update = windows->find("update");
    // A nested "update" object takes precedence over the platform entry for the URL and hash. The
    // version is still read from the platform entry itself.
    const Json& source = update != windows->end() && update->is_object() ? *update : *windows;
    PlatformDownloadDescriptor d;
    d.url = text(source, "url");
    d.sha256 = text(source, "sha256");
    // A URL without a hash is refused as a whole, since the download could not be verified.
    if (d.url.isEmpty() || d.sha256.isEmpty()) return std::nullopt;
    const QString version = text(*windows, "version");
    if (!version.isEmpty()) d.version = version;
    return d;
}

std::optional<QString> UpdateService::noticeMessage(const std::optional<QString>& notes)
{
    if (!notes) return std::nullopt;
    const QString trimmed = notes->trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    // The cut leaves room for the dots: 121 characters become 117 + 3 = 120, so the result is at
    // most 120 long.
    if (trimmed.size() > 120) return trimmed.left(117) + QStringLiteral("...");
    return trimmed;
}

bool UpdateService::isAllowedDownloadUrl(const QUrl& url, EnvConfig::Environment environment)
{
    if (!url.isValid()) return false;
    if (url.scheme() == QLatin1String("https")) return true;
    const bool nonProduction = !EnvConfig::isProduction(environment);
    return url.scheme() == QLatin1String("http") && nonProduction && isLoopbackHost(url.host());
}

// Sets phase, fraction and message before the one signal, so a listener sees them in step. Leaving
// out the message clears the text of an earlier error.
void UpdateService::setProgress(Phase phase, double fraction, QString message)
{
    m_phase = phase;
    m_fraction = fraction;
    m_message = std::move(message);
    Q_EMIT progressChanged();
}

// True means that the manifest was read and understood, not that there is an update. Callers look
// at m_update for that.
QCoro::Task<bool> UpdateService::checkManifest()
{
    // The operation holds a QPointer and not `this`, because the shared check may start or finish
    // after the service is gone.
    QPointer<UpdateService> self(this);
    const SingleFlight<bool>::Operation operation = [self]() -> QCoro::Task<bool> {
        if (!self) co_return false;
        co_return co_await self->runCheck();
    };
    // The local copy keeps the SingleFlight alive across the wait even if the service, and m_check
    // with it, is destroyed meanwhile.
    const auto flight = m_check;
    co_return co_await flight->run(operation);
}

// Fills m_update and m_forced from the manifest. Nothing here clears them: an update found earlier
// stays known when a later check fails or finds nothing newer, and forced stays on once set.
QCoro::Task<bool> UpdateService::runCheck()
{
    QPointer<UpdateService> self(this);
    try {
        auto engine = freshEngine(std::chrono::seconds(8), std::chrono::seconds(8));
        HttpResponse response =
            co_await engine->get(EnvConfig::downloadBaseUrl() + QString::fromLatin1(kManifestPath));
        // Must come right after the wait, as the code below reads and writes members.
        if (!self) co_return false;
        const Json& manifest = response.data;
        if (!manifest.is_object()) co_return false;
        const QString version = text(manifest, "version");
        const QString minimum = text(manifest, "minSupported");
        const QString notesText = text(manifest, "notes");
        // Keeps absent notes (none) apart from notes that are an empty string, which text() alone
        // would merge.
        const std::optional<QString> notes = manifest.contains("notes") && manifest["notes"].is_string()
            ? std::optional<QString>(notesText) : std::nullopt;
        if (m_running.isEmpty() || version.isEmpty()) co_return false;
        const auto descriptor = parsePlatformDescriptor(manifest);
        // The platform's own version wins over the general one, so a platform whose installer lags
        // behind is not offered a version it has no file for.
        const QString target = descriptor && descriptor->version ? *descriptor->version : version;
        // The required case is tested first and returns. Running 1.4.0 with "minSupported" 1.5.0
        // is forced even when the platform's version is no newer than 1.4.0; the version announced
        // is then the manifest's general one.
        if (!minimum.isEmpty() && semverCompare(m_running, minimum) < 0) {
            m_update = UpdateInfo{version, true, notes, descriptor};
            Q_EMIT availableUpdateChanged();
            // m_update is already set when forcedChanged goes out, and the signal is sent just on
            // the first change to forced.
            if (!m_forced) {
                m_forced = true;
                Q_EMIT forcedChanged();
            }
            co_return true;
        }
        if (semverCompare(m_running, target) < 0) {
            m_update = UpdateInfo{target, false, notes, descriptor};
            Q_EMIT availableUpdateChanged();
        }
        co_return true;
    } catch (const std::exception& e) {
        qCDebug(lcUpdate).noquote() << "[UpdateService] manifest check failed: " + QString::fromUtf8(e.what());
    }
    co_return false;
}

// The flag is read before the wait and again after it: calls that overlap during the first check
// both reach the second test, and the first to resume starts the loop.
QCoro::Task<void> UpdateService::checkForUpdate()
{
    // The manifest's answer may come after the service is gone (the client closed meanwhile).
    QPointer<UpdateService> self(this);
    // The run's first check: the installer the last run handed over has done its work.
    if (!m_periodicStarted) removeEarlierDownloads();
    co_await checkManifest();
    if (!self) co_return;
    if (!m_periodicStarted) {
        m_periodicStarted = true;
        detach(periodicChecks(), QStringLiteral("UpdateService.periodicChecks"));
    }
}

// Runs until the service is gone. The first wait begins after the initial check, so the next one
// follows 14400 s later.
QCoro::Task<void> UpdateService::periodicChecks()
{
    QPointer<UpdateService> self(this);
    while (self) {
        co_await m_clock.delay(std::chrono::seconds(kPeriodSeconds), self.data());
        if (!self) co_return;
        // Detached and not awaited, so a slow check does not push back the following wait. If one
        // is still running, the new call joins it through m_check.
        detach(self->checkManifest().then([](bool) {}), QStringLiteral("UpdateService.checkManifest"));
    }
}

// Writes the file and hashes the same pieces as they arrive, and returns the SHA-256 as lower-case
// hex. Each failure is thrown; the caller removes the partial file. The parameters are taken by
// value because they must outlive the waits.
QCoro::Task<QString> UpdateService::download(PlatformDownloadDescriptor descriptor, QString path)
{
    QPointer<UpdateService> self(this);
    QFile file(path);
    // NewOnly: a file already at the path (planted or left over) is never reused.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw std::runtime_error("cannot create the installer file: " + file.errorString().toStdString());
    auto engine = freshEngine(std::chrono::seconds(30), std::chrono::seconds(600));
    auto stream = co_await engine->openStream(RequestOptions::get(descriptor.url));
    // A missing or unreadable length gives 0, and then no progress is reported while the download
    // goes on.
    const qint64 total = stream->headers().value(QStringLiteral("Content-Length")).toLongLong();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 received = 0;
    while (auto piece = co_await stream->next()) {
        if (file.write(*piece) != piece->size()) throw std::runtime_error("cannot write the installer file");
        hash.addData(*piece);
        received += piece->size();
        // 5 MB of 20 MB gives 0.25. The clamp holds the value at 1.0 should more bytes arrive than
        // the header announced.
        if (self && total > 0) self->setProgress(Phase::Downloading, std::clamp(double(received) / double(total), 0.0, 1.0));
    }
    // Writes are buffered, so a full disk may show up first here; without this check the error
    // would pass unnoticed before the file is closed.
    if (!file.flush()) throw std::runtime_error("cannot write the installer file");
    file.close();
    co_return QString::fromLatin1(hash.result().toHex());
}

// Ends in ReadyToInstall with m_prepared set, or in Error with it cleared. A call without a known
// update, without a descriptor or during a download changes nothing.
QCoro::Task<void> UpdateService::startDownloadAndPrepare()
{
    if (!m_update || m_phase == Phase::Downloading) co_return;
    if (!m_update->descriptor) {
        qCDebug(lcUpdate) << "[UpdateService] manifest has no platform descriptor; self-download skipped";
        co_return;
    }
    // A copy, because a periodic check may replace m_update while the download is waiting.
    const PlatformDownloadDescriptor descriptor = *m_update->descriptor;
    QPointer<UpdateService> self(this);
    // Set before the first wait, so a second call already finds Downloading and returns.
    setProgress(Phase::Downloading, 0.0);
    QString path;
    try {
        if (!isAllowedDownloadUrl(QUrl(descriptor.url), m_environment))
            throw std::runtime_error("installer URL is not https: " + descriptor.url.toStdString());
        // Releasing the old folder first leaves no current one, so the cleanup on the next line
        // may remove every folder in the staging directory.
        m_downloadDir.reset();
        removeEarlierDownloads();
        if (m_staging.isEmpty() || !QDir().mkpath(m_staging)) throw std::runtime_error("no folder for downloads");
        // QTemporaryDir replaces the X's with random characters and deletes the folder when the
        // object goes, unless auto-removal was switched off.
        m_downloadDir = std::make_unique<QTemporaryDir>(QDir(m_staging).filePath(QStringLiteral("XXXXXX")));
        if (!m_downloadDir->isValid()) throw std::runtime_error("no private temporary folder");
        path = m_downloadDir->filePath(kInstallerName);
        m_downloadPath = path;
        const QString digest = co_await download(descriptor, path);
        if (!self) co_return;
        // The computed digest is lower-case; the manifest's may be written in capitals.
        if (digest != descriptor.sha256.toLower()) {
            QFile::remove(path);
            m_prepared.reset();
            setProgress(Phase::Error, 0.0, QStringLiteral("File verification failed. Please try again."));
            qCDebug(lcUpdate).noquote() << "[UpdateService] sha256 mismatch: got " + digest + ", expected " + descriptor.sha256;
            co_return;
        }
        qCDebug(lcUpdate).noquote() << "[UpdateService] Download verified: " + path;
        qCDebug(lcUpdate).noquote() << "[UpdateService] _applyUpdate: artifact ready at " + path + " (platform=windows)";
        // Set before the phase changes, so a listener that reacts to ReadyToInstall finds the
        // path.
        m_prepared = path;
        setProgress(Phase::ReadyToInstall, 1.0);
    } catch (const std::exception& e) {
        if (!self) co_return;
        // The path is still empty when the failure came before the folder was made, and there is
        // no file to remove.
        if (!path.isEmpty()) QFile::remove(path);
        m_prepared.reset();
        setProgress(Phase::Error, 0.0, QStringLiteral("Download failed. Please try again."));
        qCDebug(lcUpdate).noquote() << "[UpdateService] startDownloadAndPrepare failed: " + QString::fromUtf8(e.what());
    }
}

// The folder in use is skipped by comparing absolute paths. Results of the removal are ignored, so
// one folder that cannot go does not stop the others.
void UpdateService::removeEarlierDownloads()
{
    if (m_staging.isEmpty()) return;
    const QString current = m_downloadDir ? QFileInfo(m_downloadDir->path()).absoluteFilePath() : QString();
    // Folders only, never what a link points to. An installer still running keeps its folder
    // on some systems; it goes at a later turn.
    const auto earlier = QDir(m_staging).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::Hidden);
    for (const QFileInfo& folder : earlier)
        if (folder.absoluteFilePath() != current) QDir(folder.absoluteFilePath()).removeRecursively();
}

void UpdateService::triggerDesktopUpdate()
{
    detach(startDownloadAndPrepare(), QStringLiteral("UpdateService.startDownloadAndPrepare"));
}

// A running download or installation cannot be dismissed, since the phase is also what blocks a
// second one. Dismissing ReadyToInstall keeps m_prepared, but restartToUpdate then refuses until a
// new download has finished.
void UpdateService::dismissProgress()
{
    if (m_phase == Phase::Downloading || m_phase == Phase::Installing) return;
    setProgress(Phase::Idle, 0.0);
}

// Needs both a prepared file and the phase ReadyToInstall, so a second click while Installing does
// nothing. After a failure the phase is Error, and the next try goes through a new download.
void UpdateService::restartToUpdate()
{
    if (!m_prepared) {
        qCDebug(lcUpdate).noquote() << QStringLiteral("[UpdateService] restartToUpdate: no prepared installer — no-op.");
        return;
    }
    if (m_phase != Phase::ReadyToInstall) {
        qCDebug(lcUpdate).noquote() << QStringLiteral("[UpdateService] restartToUpdate: phase is ") + phaseName(m_phase)
                + QStringLiteral(", expected readyToInstall — no-op.");
        return;
    }
    setProgress(Phase::Installing, 1.0);
    qCDebug(lcUpdate).noquote() << QStringLiteral("[UpdateService] restartToUpdate: starting apply on windows, artifact=") + *m_prepared;
    try {
        applyWindows(*m_prepared);
    } catch (const std::exception& e) {
        qCDebug(lcUpdate).noquote() << QStringLiteral("[UpdateService] restartToUpdate: unexpected error: ") + QString::fromUtf8(e.what());
        // The client stays alive here, so the folder goes back to being deleted with its owner.
        if (m_downloadDir) m_downloadDir->setAutoRemove(true);
        setProgress(Phase::Error, 0.0, QStringLiteral("Something went wrong while applying the update. Please try again."));
    }
}

void UpdateService::applyWindows(const QString& path)
{
    qCDebug(lcUpdate).noquote() << QStringLiteral("[UpdateService] _applyWindows: launching ") + path + QStringLiteral(" /S");
    // The installer outlives the client; its folder must not go with it.
    if (m_downloadDir) m_downloadDir->setAutoRemove(false);
    // A failed start is reported by the return value and handled here, not by the caller's catch.
    // The client must not exit in that case.
    if (!m_launcher->launch(path, {QStringLiteral("/S")})) {
        qCDebug(lcUpdate).noquote() << QStringLiteral("[UpdateService] _applyWindows: starting the installer process failed: ") + path
                + QStringLiteral(" could not be started");
        if (m_downloadDir) m_downloadDir->setAutoRemove(true);
        setProgress(Phase::Error, 0.0, QStringLiteral("Couldn't start the installer. Please try again."));
        return;
    }
    qCDebug(lcUpdate).noquote() << QStringLiteral("[UpdateService] _applyWindows: installer launched, exiting.");
    m_exit->exit(0);
}

// Does not start the periodic checks, and shares a check that is already running.
QCoro::Task<UpdateService::CheckOutcome> UpdateService::checkForUpdateUserInitiated()
{
    QPointer<UpdateService> self(this);
    const bool ok = co_await checkManifest();
    if (!self || !ok) co_return CheckOutcome::Error;
    co_return m_update ? CheckOutcome::Available : CheckOutcome::UpToDate;
}

QString UpdateService::phaseName(Phase phase)
{
    // No default case, so a compiler can warn when a new phase has no name.
    switch (phase) {
    case Phase::Idle: return QStringLiteral("UpdatePhase.idle");
    case Phase::Downloading: return QStringLiteral("UpdatePhase.downloading");
    case Phase::ReadyToInstall: return QStringLiteral("UpdatePhase.readyToInstall");
    case Phase::Installing: return QStringLiteral("UpdatePhase.installing");
    case Phase::Error: return QStringLiteral("UpdatePhase.error");
    }
    return {};
}

// A detached process lives on after the client ends. True says that it was started, not that the
// installation worked.
bool ProcessInstallerLauncher::launch(const QString& path, const QStringList& arguments)
{
    return QProcess::startDetached(path, arguments);
}

// The preferences are synced first; QCoreApplication::exit then tells the event loop to leave and
// returns to its caller.
void ApplicationExit::exit(int code)
{
    m_preferences.sync();
    QCoreApplication::exit(code);
}
