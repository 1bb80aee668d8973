#pragma once

#include <QCoroTask>
#include <QObject>

#include <functional>

// Logs every change of the application's state; on a return to the foreground it probes the
// stored tokens (presence only) and starts an update check.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    using ResumeCheck = std::function<void()>;
    // Without a check, the update service's check runs.
    explicit AppLifecycle(ResumeCheck onResume = {}, QObject* parent = nullptr);

    // Listens to the application's state from now on.
    void observeApplication();
    void handleState(Qt::ApplicationState state);

    static QString stateName(Qt::ApplicationState state);
    static QCoro::Task<void> resumeProbe();

private:
    ResumeCheck m_onResume;
};
