#pragma once

#include <QtGlobal>

#include <functional>
#include <map>

// The application's foreground and background changes as the dashboard hears them. main
// feeds the application's state changes in; tests call notify themselves.
class LifecycleSource {
public:
    using Observer = std::function<void(Qt::ApplicationState)>;

    // Returns the id to remove the observer with.
    int addObserver(Observer observer)
    {
        m_observers.emplace(++m_nextId, std::move(observer));
        return m_nextId;
    }
    void removeObserver(int id) { m_observers.erase(id); }
    int observerCount() const { return static_cast<int>(m_observers.size()); }

    void notify(Qt::ApplicationState state)
    {
        // A copy: an observer may remove itself (or another) while it is told.
        const std::map<int, Observer> observers = m_observers;
        for (const auto& [id, observer] : observers) {
            if (m_observers.count(id)) observer(state);
        }
    }

    // The process's source, which main connects to the application.
    static LifecycleSource& shared()
    {
        static LifecycleSource source;
        return source;
    }

private:
    std::map<int, Observer> m_observers;
    int m_nextId = 0;
};
