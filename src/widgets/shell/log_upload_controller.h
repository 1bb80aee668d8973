#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

#include <QCoroTask>

#include <functional>

// The settings menu's "Upload Logs" action: a progress dialog the user may dismiss while the
// diagnostic log goes to the backend, then one toast saying how it went. The upload is given
// 30 s on the process clock; a slower one is reported as failed (the upload itself may still
// finish in the background, and its outcome is then dropped).
class AppServices;

class LogUploadController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the root's one, made by rootLogUpload")
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool dialogVisible READ dialogVisible NOTIFY changed)
public:
    using Upload = std::function<QCoro::Task<void>()>;

    // The clock of the time limit and the toasts of the outcome are the given root's.
    explicit LogUploadController(AppServices& services, QObject* parent = nullptr);

    bool running() const { return m_running; }
    bool dialogVisible() const { return m_dialogVisible; }

    // Ignored while an upload runs, so a second tap never sends the log twice.
    Q_INVOKABLE void start();
    // Hides the dialog; the upload goes on and its toast still shows.
    Q_INVOKABLE void dismissDialog();

    void setUploadForTests(Upload upload) { m_upload = std::move(upload); }

Q_SIGNALS:
    void changed();
    // The outcome as the toast shows it; for tests and views that want to react.
    void finished(bool ok, const QString& message);

private:
    QCoro::Task<void> run(quint64 generation);
    void finish(quint64 generation, bool ok, const QString& message);

    Upload m_upload;
    AppServices& m_services;
    quint64 m_generation = 0;
    bool m_running = false;
    bool m_dialogVisible = false;
};

// The root's one log upload: the shell's settings menu, the phone's setup hub and the
// diagnostics page all start this one, so the log is never sent twice at once and the toast of
// an upload started on a page that has gone still comes. Made on first use, gone with the root.
LogUploadController& rootLogUpload(AppServices& services);

// QML's way to it: `RootLogUploads.controller`.
class RootLogUploads : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(LogUploadController* controller READ controller CONSTANT)
public:
    explicit RootLogUploads(LogUploadController* controller, QObject* parent = nullptr)
        : QObject(parent)
        , m_controller(controller)
    {
    }
    static RootLogUploads* create(QQmlEngine* engine, QJSEngine*);
    LogUploadController* controller() const { return m_controller; }

private:
    QPointer<LogUploadController> m_controller;
};
