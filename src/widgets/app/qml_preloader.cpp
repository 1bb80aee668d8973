/*
 * Compiles QML files through asynchronous components, kept in the order asked for. Follow-up
 * batches wait in m_followUps; when a loading component changes status, startReadyFollowUps()
 * feeds the batches that are no longer held back into preload(). The coroutines wait on the same
 * status changes.
 */
#include "widgets/app/qml_preloader.h"

#include <QCoroSignal>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>

QmlPreloader::QmlPreloader(QQmlEngine* engine)
    : m_engine(engine)
{
}

QmlPreloader::~QmlPreloader() = default;

void QmlPreloader::preload(const QList<QUrl>& urls)
{
    if (!m_engine) return;
    for (const QUrl& url : urls) {
        if (!url.isValid() || url.isEmpty()) continue;
        // Also skips a repeat within one list, and a file that failed, which is not tried again.
        if (component(url)) continue;
        m_components.push_back(std::make_unique<QQmlComponent>(m_engine, url, QQmlComponent::Asynchronous));
        // Only a file still loading can hold a follow-up back.
        if (m_components.back()->isLoading())
            QObject::connect(m_components.back().get(), &QQmlComponent::statusChanged, &m_context,
                             [this] { startReadyFollowUps(); });
    }
}

void QmlPreloader::preloadAfter(const QList<QUrl>& first, QList<QUrl> then)
{
    if (!m_engine) return;
    m_followUps.push_back({first, std::move(then)});
    // Needed at once: if the first files have already ended, no status change may follow to start
    // the batch.
    startReadyFollowUps();
}

QQmlComponent* QmlPreloader::component(const QUrl& url) const
{
    for (const auto& candidate : m_components)
        if (candidate->url() == url) return candidate.get();
    return nullptr;
}

void QmlPreloader::startReadyFollowUps()
{
    for (auto it = m_followUps.begin(); it != m_followUps.end();) {
        // With A ready and B loading the batch waits; it starts even if B then fails. A file never
        // asked for holds nothing back.
        const bool waiting = std::any_of(it->first.cbegin(), it->first.cend(), [this](const QUrl& url) {
            const QQmlComponent* first = component(url);
            return first && first->isLoading();
        });
        if (waiting) {
            ++it;
            continue;
        }
        // Moved out first, because erase() destroys the entry that holds the list.
        const QList<QUrl> then = std::move(it->then);
        it = m_followUps.erase(it);
        // Adds components and connections, never follow-ups: the iterator stays valid.
        preload(then);
    }
}

QList<QUrl> QmlPreloader::requested() const
{
    QList<QUrl> urls;
    for (const auto& component : m_components) urls << component->url();
    return urls;
}

int QmlPreloader::finishedCount() const
{
    return int(std::count_if(m_components.begin(), m_components.end(), [](const auto& component) {
        return component->isReady() || component->isError();
    }));
}

QCoro::Task<void> QmlPreloader::loaded(QUrl url) const
{
    // A weak pointer, since the component can be deleted while the coroutine is suspended.
    const QPointer<QQmlComponent> loading(component(url));
    while (loading && loading->isLoading()) co_await qCoro(loading.data(), &QQmlComponent::statusChanged);
}

QCoro::Task<void> QmlPreloader::allLoaded() const
{
    // Walks a copy of the list, so files added during the wait are not waited for.
    for (const QUrl& url : requested()) co_await loaded(url);
}
