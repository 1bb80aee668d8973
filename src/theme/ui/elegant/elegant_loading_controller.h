#pragma once

#include "theme/view_services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <type_traits>

// The state of one blocking loading dialog. An `ElegantLoadingDialog` view bound to it opens on
// `openRequested`, reports that it was built (`dialogBuilt`) and closed (`dialogClosed`), and
// closes on `closeRequested`. A dismiss that comes before the dialog's first frame is kept and
// carried out right after that frame, so an action that ends at once still closes the dialog.
class ElegantLoadingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the page's controller")
    Q_PROPERTY(QString message READ message WRITE setMessage NOTIFY messageChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool pendingClose READ pendingClose NOTIFY shownChanged)
    Q_PROPERTY(bool disposed READ disposed NOTIFY shownChanged)
public:
    // Made by the controller of the page that shows the dialog; the modal count and the frames
    // are those of the root handed in.
    explicit ElegantLoadingController(AppServices& services, QObject* parent = nullptr);
    ~ElegantLoadingController() override;

    QString message() const { return m_message; }
    void setMessage(const QString& message);
    bool shown() const { return m_shown; }
    bool pendingClose() const { return m_pendingClose; }
    bool disposed() const { return m_disposed; }

    Q_INVOKABLE void show();
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void dispose();

    // Called by the view.
    Q_INVOKABLE void dialogBuilt();
    Q_INVOKABLE void dialogClosed();

Q_SIGNALS:
    void messageChanged();
    void shownChanged();
    void openRequested();
    void closeRequested();

private:
    QString m_message;
    bool m_shown = false;
    bool m_built = false;
    bool m_drawn = false; // the frame in which the dialog was first drawn has passed
    int m_showing = 0;    // counts the showings, so a late frame callback finds its own
    bool m_pendingClose = false;
    bool m_disposed = false;
    ViewServices m_services;
};

// Runs `action` while the loading dialog of `controller` is shown; the dialog is closed and the
// controller disposed whether the action succeeds or throws, and a failure reaches the caller
// unchanged.
template<typename T>
QCoro::Task<T> withElegantLoading(QPointer<ElegantLoadingController> controller, QString message, QCoro::Task<T> action)
{
    if (controller) {
        controller->setMessage(message);
        controller->show();
    }
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        try {
            co_await std::move(action);
        } catch (...) {
            failure = std::current_exception();
        }
        if (controller) {
            controller->dismiss();
            controller->dispose();
        }
        if (failure) std::rethrow_exception(failure);
    } else {
        std::optional<T> result;
        try {
            result = co_await std::move(action);
        } catch (...) {
            failure = std::current_exception();
        }
        if (controller) {
            controller->dismiss();
            controller->dispose();
        }
        if (failure) std::rethrow_exception(failure);
        co_return std::move(*result);
    }
}
