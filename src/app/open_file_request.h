#pragma once

// The system's open dialog as the window's dialog layer shows it: one file, offered only with
// the given extensions (any file without them). The view answers accept() with the chosen file
// or cancel(). HostFilePicker hands a request to the root's dialog host and waits for the answer.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>

class DialogHost;

class OpenFileRequest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
public:
    explicit OpenFileRequest(QStringList extensions, QObject* parent = nullptr);
    // A request that goes unanswered counts as cancelled.
    ~OpenFileRequest() override;

    QString title() const { return QStringLiteral("Choose a file"); }
    // "Accepted files (*.pdf *.csv)" for the extensions (a leading dot dropped), else "All files (*)".
    QStringList nameFilters() const;

    Q_INVOKABLE void accept(const QUrl& file);
    Q_INVOKABLE void cancel();

    struct State {
        bool answered = false;
        QString path; // empty: cancelled
        std::coroutine_handle<> waiter;
    };
    const std::shared_ptr<State>& state() const { return m_state; }

Q_SIGNALS:
    void finished();

private:
    void answer(const QString& path);

    QStringList m_extensions;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The chosen file's local path, or none when the dialog was closed; throws std::runtime_error
// when there is no window to show it in.
QCoro::Task<std::optional<QString>> pickFileThroughHost(DialogHost* host, QStringList extensions);
