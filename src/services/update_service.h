#pragma once

#include "config/env_config.h"
#include "utils/async.h"
#include "utils/json_fwd.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>
#include <optional>

class Clock;
class PreferenceStore;
class QTemporaryDir;

// Starts the downloaded installer (detached). The app's one runs the file; tests record.
class InstallerLauncher {
public:
    virtual ~InstallerLauncher() = default;
    virtual bool launch(const QString& path, const QStringList& arguments) = 0;
};

// Ends the client so that the installer can replace it.
class ProcessExit {
public:
    virtual ~ProcessExit() = default;
    virtual void exit(int code) = 0;
};

struct PlatformDownloadDescriptor {
    QString url;
    QString sha256;
    std::optional<QString> version;
};

struct UpdateInfo {
    QString version;
    bool required = false;
    std::optional<QString> notes;
    std::optional<PlatformDownloadDescriptor> descriptor;
};

// The self-updater: reads the manifest on the download host at start, every 4 h and on resume,
// announces a newer or a required version, downloads and verifies the installer and starts it.
class UpdateService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasUpdate READ hasUpdate NOTIFY availableUpdateChanged)
    Q_PROPERTY(QString updateVersion READ updateVersion NOTIFY availableUpdateChanged)
    Q_PROPERTY(bool forced READ isForced NOTIFY forcedChanged)
    Q_PROPERTY(Phase phase READ phase NOTIFY progressChanged)
    Q_PROPERTY(double fraction READ fraction NOTIFY progressChanged)
    Q_PROPERTY(QString message READ message NOTIFY progressChanged)
public:
    enum class Phase { Idle, Downloading, ReadyToInstall, Installing, Error };
    Q_ENUM(Phase)
    // What a check the user asked for found.
    enum class CheckOutcome { Available, UpToDate, Error };
    Q_ENUM(CheckOutcome)

    static constexpr const char* kManifestPath = "/ostrel/latest.json";
    static constexpr int kPeriodSeconds = 14400;

    // clock: the periodic checks' waits; stagingFolder: where each download gets a private
    // folder of its own (the installer handed over at the end of a run stays there for it, and
    // goes at the next run's first check or before the next download); environment: whose
    // download rules hold (plain http to this machine outside production).
    UpdateService(Clock& clock, QString runningVersion, std::shared_ptr<InstallerLauncher> launcher,
                           std::shared_ptr<ProcessExit> exit, QString stagingFolder,
                           EnvConfig::Environment environment = EnvConfig::environment(), QObject* parent = nullptr);
    ~UpdateService() override;

    // The app's own: the running version, the installer started for real, the client ended
    // (its preferences written out first), the downloads in the app's cache folder.
    static std::unique_ptr<UpdateService> makeForApp(PreferenceStore& preferences, Clock& clock);

    // Checks once, then starts the periodic checks (once). A check that arrives while one runs
    // shares its result.
    QCoro::Task<void> checkForUpdate();
    QCoro::Task<bool> checkManifest();
    QCoro::Task<void> startDownloadAndPrepare();
    // Error when the manifest could not be read; otherwise Available while an update is known
    // (from this check or an earlier one).
    QCoro::Task<CheckOutcome> checkForUpdateUserInitiated();
    // With a verified installer: starts it with "/S" and quits the client.
    Q_INVOKABLE void restartToUpdate();
    Q_INVOKABLE void triggerDesktopUpdate();
    Q_INVOKABLE void dismissProgress();

    const std::optional<UpdateInfo>& availableUpdate() const { return m_update; }
    bool hasUpdate() const { return m_update.has_value(); }
    QString updateVersion() const { return m_update ? m_update->version : QString(); }
    bool isForced() const { return m_forced; }
    Phase phase() const { return m_phase; }
    double fraction() const { return m_fraction; }
    QString message() const { return m_message; }
    std::optional<QString> preparedInstaller() const { return m_prepared; }
    // Where the last download was written (kept after it was deleted, for diagnostics).
    QString downloadPath() const { return m_downloadPath; }

    // "UpdatePhase.idle", "UpdatePhase.readyToInstall", ...
    static QString phaseName(Phase phase);

    static int semverCompare(const QString& a, const QString& b);
    static std::optional<PlatformDownloadDescriptor> parsePlatformDescriptor(const Json& manifest);
    // The notice's message: the notes trimmed, none when empty, cut to 117 characters and "..."
    // when longer than 120.
    static std::optional<QString> noticeMessage(const std::optional<QString>& notes);
    // Whether an installer may be fetched from the URL: https, or http to this machine in the
    // local and development environments.
    static bool isAllowedDownloadUrl(const QUrl& url, EnvConfig::Environment environment);

Q_SIGNALS:
    void availableUpdateChanged();
    void forcedChanged();
    void progressChanged();

private:
    QCoro::Task<bool> runCheck();
    QCoro::Task<void> periodicChecks();
    QCoro::Task<QString> download(PlatformDownloadDescriptor descriptor, QString path);
    void setProgress(Phase phase, double fraction, QString message = {});
    void applyWindows(const QString& path);
    // The folders earlier downloads left in the staging folder (an installer handed over as the
    // client ended), but for the one this service still uses.
    void removeEarlierDownloads();

    Clock& m_clock;
    QString m_running;
    std::shared_ptr<InstallerLauncher> m_launcher;
    std::shared_ptr<ProcessExit> m_exit;
    QString m_staging;
    EnvConfig::Environment m_environment;
    std::optional<UpdateInfo> m_update;
    bool m_forced = false;
    Phase m_phase = Phase::Idle;
    double m_fraction = 0.0;
    QString m_message;
    std::optional<QString> m_prepared;
    QString m_downloadPath;
    bool m_periodicStarted = false;
    // Shared with the checks in flight, which may outlive the service.
    std::shared_ptr<SingleFlight<bool>> m_check = std::make_shared<SingleFlight<bool>>();
    std::unique_ptr<QTemporaryDir> m_downloadDir;
};

// The app's seams: a detached process, and the application's own quit after the preferences
// are synced and the file log flushed.
class ProcessInstallerLauncher final : public InstallerLauncher {
public:
    bool launch(const QString& path, const QStringList& arguments) override;
};
class ApplicationExit final : public ProcessExit {
public:
    explicit ApplicationExit(PreferenceStore& preferences)
        : m_preferences(preferences)
    {
    }
    void exit(int code) override;

private:
    PreferenceStore& m_preferences;
};
