#pragma once

#include <QCoroTask>
#include <QObject>

#include <memory>

class CredentialStore;
class FileLogger;

// The application's foreground and background changes, as the app's parts hear them: it logs
// every change, probes the stored tokens (presence only) on a return to the foreground, and
// tells its listeners through its signals. main connects the process's lifecycle to the
// application; tests call handleState (or emit the signals) themselves.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    // The resume probe reads the given store; the changes and the probe's findings go to log.
    AppLifecycle(CredentialStore& credentials, std::shared_ptr<FileLogger> log, QObject* parent = nullptr);

    // Listens to the application's state from now on.
    void observeApplication();
    void handleState(Qt::ApplicationState state);
    // How many listen to stateChanged.
    int observerCount() const;

    static QString stateName(Qt::ApplicationState state);
    static QCoro::Task<void> resumeProbe(CredentialStore& credentials, std::shared_ptr<FileLogger> log);

Q_SIGNALS:
    // Every change, after it was logged.
    void stateChanged(Qt::ApplicationState state);
    // A return to the foreground (the update check listens), before stateChanged.
    void resumed();

private:
    CredentialStore& m_credentials;
    std::shared_ptr<FileLogger> m_log;
};
