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
        const bool known = std::any_of(m_components.begin(), m_components.end(),
                                       [&url](const auto& component) { return component->url() == url; });
        if (known) continue;
        m_components.push_back(std::make_unique<QQmlComponent>(m_engine, url, QQmlComponent::Asynchronous));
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
    QPointer<QQmlComponent> component;
    for (const auto& candidate : m_components)
        if (candidate->url() == url) component = candidate.get();
    while (component && component->isLoading()) co_await qCoro(component.data(), &QQmlComponent::statusChanged);
}

QCoro::Task<void> QmlPreloader::allLoaded() const
{
    for (const QUrl& url : requested()) co_await loaded(url);
}
