#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>
#include <vector>

class QQmlComponent;
class QQmlEngine;

// Compiles QML files on the engine's loader thread ahead of their use. Creating a file later
// (a Loader, a StackView push, QQmlApplicationEngine::load) then finds its types, imports and
// plugins ready instead of loading them while the UI thread waits, so the UI thread's own
// start-up work and the loading overlap.
//
// Each preloaded component is kept until the preloader goes: holding it keeps the compiled
// types in the engine's cache, which drops unreferenced entries as it grows. A file that does
// not compile is reported where it is really used, not here.
class QmlPreloader {
public:
    explicit QmlPreloader(QQmlEngine* engine);
    ~QmlPreloader();
    QmlPreloader(const QmlPreloader&) = delete;
    QmlPreloader& operator=(const QmlPreloader&) = delete;

    // Starts loading each file not asked for before, in order; returns at once.
    void preload(const QList<QUrl>& urls);
    // Starts loading `then` (as preload does) once every file of `first` has ended loading; at
    // once when none of them is loading. While the loader thread works on a file, the UI thread
    // cannot even queue another one without waiting for the loader's lock: this queues the next
    // files when the loader is between files, and the UI thread goes on meanwhile.
    void preloadAfter(const QList<QUrl>& first, QList<QUrl> then);
    // The files asked for so far, in order.
    QList<QUrl> requested() const;
    // The files whose loading has ended (ready or failed).
    int finishedCount() const;
    // Ends once the file's loading has ended, at once when it is not being preloaded: the
    // event loop runs meanwhile, where loading it outright would block it.
    QCoro::Task<void> loaded(QUrl url) const;
    // Ends once every file asked for so far has ended loading.
    QCoro::Task<void> allLoaded() const;

private:
    struct FollowUp {
        QList<QUrl> first;
        QList<QUrl> then;
    };
    QQmlComponent* component(const QUrl& url) const;
    void startReadyFollowUps();

    QQmlEngine* m_engine;
    std::vector<std::unique_ptr<QQmlComponent>> m_components;
    std::vector<FollowUp> m_followUps;
    // The receiver of the components' status changes: they stop with the preloader.
    QObject m_context;
};
