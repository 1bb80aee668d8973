#pragma once

// The state of what a page loads, written once: whether it loads, the error text of a failed
// load, the value of the last good answer, and the generation that drops an answer a newer load
// overtook. A load's answer is dropped too when the page (the owner) went while it was on its way.
// Each answer that is taken calls `changed` once; a failure is logged once with the page's tag
// ("[UpdatesPage] load failed: ...", never a body).
//
//   Loaded<Update> m_update{this, "UpdateDetail", [this] { Q_EMIT changed(); }};
//   detach(m_update.load([client = m_client, id] { return client->update(id); }), "update");
//
// The owner keeps the Loaded as a member, so it goes with the owner.

#include "net/client_reply.h"
#include "view_models/page_view.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

template <class T>
class Loaded {
public:
    using Fetch = std::function<QCoro::Task<ClientReply<T>>()>;

    Loaded(QObject* owner, QString tag, std::function<void()> changed)
        : m_owner(owner)
        , m_tag(std::move(tag))
        , m_changed(std::move(changed))
    {
    }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;

    bool loading() const { return m_loading; }
    // The failure of the last load, for the error state; empty after a good answer.
    const QString& error() const { return m_error; }
    // The failure's outcome (notFound, notReady or failed); ok after a good answer or none yet.
    typename ClientReply<T>::Outcome failure() const { return m_failure; }
    bool failed() const { return !m_error.isEmpty(); }
    const std::optional<T>& value() const { return m_value; }
    bool hasValue() const { return m_value.has_value(); }
    quint64 generation() const { return m_generation; }

    // Loading until a first answer, Error when the last load failed and no value is kept (a
    // failed refresh keeps showing the last value), Empty when isEmpty says so of the value, else
    // Ready.
    PageView::State view(const std::function<bool(const T&)>& isEmpty = {}) const
    {
        if (m_value) return isEmpty && isEmpty(*m_value) ? PageView::State::Empty : PageView::State::Ready;
        if (failed()) return PageView::State::Error;
        return PageView::State::Loading;
    }

    // Starts a load; one still on its way is overtaken (its answer is dropped). The text of a
    // failure is its server message, else `failureText` (what the page tells the user).
    QCoro::Task<void> load(Fetch fetch, QString failureText = {})
    {
        const quint64 mine = ++m_generation;
        const QPointer<QObject> owner(m_owner);
        const bool wasLoading = m_loading;
        m_loading = true;
        if (!wasLoading) notify();
        const ClientReply<T> reply = co_await fetch();
        // Nothing of this object may be touched unless its owner is still there.
        if (!owner || mine != m_generation) co_return;
        m_loading = false;
        if (reply.ok() && reply.value) {
            m_value = *reply.value;
            m_error.clear();
            m_failure = ClientReply<T>::Outcome::ok;
        } else {
            m_failure = reply.outcome;
            m_error = !reply.message.isEmpty() ? reply.message
                      : !failureText.isEmpty() ? failureText
                                               : QStringLiteral("Something went wrong. Please try again.");
            qCWarning(lcPageState).noquote() << QStringLiteral("[%1] load failed: %2").arg(m_tag, reply.error.isEmpty() ? m_error : reply.error);
        }
        notify();
    }

    // A value the page changed itself (an edit that the server took): any load on its way is
    // overtaken.
    void set(T value)
    {
        ++m_generation;
        m_loading = false;
        m_value = std::move(value);
        m_error.clear();
        m_failure = ClientReply<T>::Outcome::ok;
        notify();
    }
    // Back to nothing loaded (a filter changed so that the old value must not show).
    void clear()
    {
        ++m_generation;
        m_loading = false;
        m_value.reset();
        m_error.clear();
        m_failure = ClientReply<T>::Outcome::ok;
        notify();
    }

private:
    void notify()
    {
        if (m_changed) m_changed();
    }

    QObject* m_owner;
    QString m_tag;
    std::function<void()> m_changed;
    bool m_loading = false;
    QString m_error;
    typename ClientReply<T>::Outcome m_failure = ClientReply<T>::Outcome::ok;
    std::optional<T> m_value;
    quint64 m_generation = 0;
};
