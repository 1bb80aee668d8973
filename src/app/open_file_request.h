#pragma once

// The system's open dialog as the window's dialog layer shows it: one file (or several, when
// asked), offered only with the given extensions (any file without them). The view answers
// accept() with the chosen file, acceptMany() with the chosen files, or cancel().
// pickFileThroughHost and pickFilesThroughHost hand a request to the root's dialog host and wait
// for the answer.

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
    Q_PROPERTY(bool multiple READ multiple CONSTANT)
public:
    // title: the dialog's title; empty: "Choose a file".
    explicit OpenFileRequest(QStringList extensions, QObject* parent = nullptr, bool multiple = false, QString title = {});
    // A request that goes unanswered counts as cancelled.
    ~OpenFileRequest() override;

    QString title() const { return m_title.isEmpty() ? QStringLiteral("Choose a file") : m_title; }
    // "Accepted files (*.pdf *.csv)" for the extensions (a leading dot dropped), else "All files (*)".
    QStringList nameFilters() const;
    bool multiple() const { return m_multiple; }

    Q_INVOKABLE void accept(const QUrl& file);
    // The chosen files in the dialog's order; those that are not local files are dropped.
    Q_INVOKABLE void acceptMany(const QList<QUrl>& files);
    Q_INVOKABLE void cancel();

    struct State {
        bool answered = false;
        QString path; // empty: cancelled
        QStringList paths; // every chosen file (path is the first); empty: cancelled
        std::coroutine_handle<> waiter;
    };
    const std::shared_ptr<State>& state() const { return m_state; }

Q_SIGNALS:
    void finished();

private:
    void answer(const QStringList& paths);

    QStringList m_extensions;
    bool m_multiple = false;
    QString m_title;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The chosen file's local path, or none when the dialog was closed; throws std::runtime_error
// when there is no window to show it in. title: the dialog's own; empty: "Choose a file".
QCoro::Task<std::optional<QString>> pickFileThroughHost(DialogHost* host, QStringList extensions, QString title = {});
// The chosen files' local paths, in the dialog's order; empty when the dialog was closed. Throws
// as pickFileThroughHost does.
QCoro::Task<QStringList> pickFilesThroughHost(DialogHost* host, QStringList extensions);
