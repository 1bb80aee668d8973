/*
 * Keeps a capped list of visited locations by listening to a navigator, and steps back by
 * navigating to the last entry but one. Location changes end in record(), which appends an entry,
 * drops the last one or clears the list. goBack() itself drops nothing: it raises a flag that the
 * following record() reads. Adding or dropping an entry moves m_generation on, which voids a depth
 * stamp still waiting for its frame. hasOverlayOnTop() compares that stamp with the live shell
 * depth.
 */
#include "app/navigation_history.h"

#include <QTimer>

namespace {
const char* const resetLocations[] = {"/login", "/switching", "/onboarding", "/collect-email"};
} // namespace

// A navigator that outlives the root hears nothing more of its history.
NavigationHistory::~NavigationHistory() { detach(); }

void NavigationHistory::afterFrame(std::function<void()> callback) const
{
    if (m_frameScheduler) m_frameScheduler(std::move(callback));
    else QTimer::singleShot(0, std::move(callback));
}

void NavigationHistory::attach(AppNavigator* navigator)
{
    detach();
    m_navigator = navigator;
    if (!navigator) return;
    // The page already showing sends no signal, so it is recorded by hand.
    record(navigator->currentLocation());
    m_connection = QObject::connect(navigator, &AppNavigator::locationChanged, navigator, [this] {
        if (m_navigator) record(m_navigator->currentLocation());
    });
}

void NavigationHistory::detach()
{
    if (m_connection) QObject::disconnect(m_connection);
    m_connection = {};
    m_navigator = nullptr;
    m_entries.clear();
    m_navigatingBack = false;
    ++m_generation;
}

bool NavigationHistory::isReset(const QString& location)
{
    const int q = location.indexOf(QLatin1Char('?'));
    const QString path = q < 0 ? location : location.left(q);
    for (const char* reset : resetLocations) {
        const QLatin1String r(reset);
        // The added slash keeps the match to whole segments: "/login/code" and "/login?next=x" are
        // resets, "/login-help" is not.
        if (path == r || path.startsWith(r + QLatin1Char('/'))) return true;
    }
    return false;
}

void NavigationHistory::record(const QString& location)
{
    if (location.isEmpty()) return;
    if (isReset(location)) {
        m_entries.clear();
        m_navigatingBack = false;
        ++m_generation;
        return;
    }
    if (!m_entries.isEmpty() && m_entries.constLast().location == location) return;
    if (m_navigatingBack) {
        m_navigatingBack = false;
        // With entries /a, /b, /c, a step back that lands on /b leaves /a, /b. One that lands
        // elsewhere, say on /d, is appended like any visit.
        if (m_entries.size() >= 2 && m_entries.at(m_entries.size() - 2).location == location) {
            m_entries.removeLast();
            ++m_generation;
            stampCurrent();
            return;
        }
    }
    m_entries.append(Entry{location, std::nullopt});
    if (m_entries.size() > maxEntries) m_entries.removeFirst();
    ++m_generation;
    stampCurrent();
}

void NavigationHistory::replaceEntryLocation(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty()) return;
    for (qsizetype i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).location != from) continue;
        // m_generation stays as it is, because the entry is still the same one and a pending stamp
        // should reach it.
        m_entries[i].location = to;
        return;
    }
}

void NavigationHistory::stampCurrent()
{
    if (m_entries.isEmpty()) return;
    const quint64 generation = m_generation;
    // The history goes with its root, maybe before the frame comes.
    afterFrame([this, generation, alive = std::weak_ptr<const bool>(m_lifetime)] {
        // The lifetime check comes first, since the other two read members through this.
        if (alive.expired() || generation != m_generation || m_entries.isEmpty()) return;
        m_entries.last().shellDepth = m_shellDepth.depth;
    });
}

std::optional<QString> NavigationHistory::previousLocation() const
{
    if (m_entries.size() < 2) return std::nullopt;
    return m_entries.at(m_entries.size() - 2).location;
}

void NavigationHistory::goBack()
{
    const auto previous = previousLocation();
    if (!m_navigator || !previous) return;
    if (!m_navigator->mayLeave()) return;
    // Set before go(), which may report the new location before it returns.
    m_navigatingBack = true;
    m_navigator->go(*previous);
}

bool NavigationHistory::hasOverlayOnTop()
{
    if (m_entries.isEmpty() || !m_entries.constLast().shellDepth) return false;
    const int depth = m_shellDepth.depth;
    const int stamp = *m_entries.constLast().shellDepth;
    if (depth > stamp) return true;
    // The stamp follows the depth down, or a later push would go unseen: with stamp 3 and depth 2
    // it becomes 2, so the next push to 3 counts as an overlay.
    if (depth < stamp) m_entries.last().shellDepth = depth;
    return false;
}
