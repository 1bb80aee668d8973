#pragma once

// The system's save dialog as the window's dialog layer shows it. A SaveFileRequest asks the
// window for one: titled "Save document", suggesting a file name in the user's documents folder
// and offering only the files of one extension; the view answers accept() with the chosen file
// or cancel(). HostSaveFileDialog is the app's SaveFileDialog: it hands a request to the root's
// dialog host and waits for the answer.

#include "services/artifact_panel/artifact_io.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

class DialogHost;

class SaveFileRequest : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    // The suggested file in the documents folder, as the dialog's first selection.
    Q_PROPERTY(QUrl suggestedFile READ suggestedFile CONSTANT)
    // One filter, "<EXT> files (*.<ext>)".
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(QString defaultSuffix READ defaultSuffix CONSTANT)
public:
    // folder: where the suggestion is; the user's documents folder when empty.
    SaveFileRequest(QString suggestedName, QString extension, QString folder = {}, QObject* parent = nullptr);
    // A request that goes unanswered (its layer went first) counts as cancelled.
    ~SaveFileRequest() override;

    QString title() const { return QStringLiteral("Save document"); }
    QUrl suggestedFile() const;
    QStringList nameFilters() const;
    QString defaultSuffix() const { return m_extension; }

    // The chosen file; a URL that is not a local file counts as cancelled.
    Q_INVOKABLE void accept(const QUrl& file);
    Q_INVOKABLE void cancel();
    bool isAnswered() const { return m_state->answered; }

    // The answer, shared with whoever waits for it: the waiter resumes on the next turn of the
    // event loop, never inside the view's call.
    struct State {
        bool answered = false;
        QString path; // empty: cancelled
        std::coroutine_handle<> waiter;
    };
    const std::shared_ptr<State>& state() const { return m_state; }

Q_SIGNALS:
    // Once, when answered.
    void finished();

private:
    void answer(const QString& path);

    QString m_suggestedName;
    QString m_extension;
    QString m_folder;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class AppServices;

class HostSaveFileDialog final : public SaveFileDialog {
public:
    // host: the root's dialog host at the moment of each request (none: every request is
    // cancelled, with a log line).
    explicit HostSaveFileDialog(std::function<DialogHost*()> host);
    // The dialog of the root's window at each request; every request is cancelled once the root
    // is gone (or when there is none).
    static std::shared_ptr<HostSaveFileDialog> ofRoot(AppServices* root);
    QCoro::Task<std::optional<QString>> chooseSavePath(QString suggestedName, QString extension) override;

private:
    std::function<DialogHost*()> m_host;
};
