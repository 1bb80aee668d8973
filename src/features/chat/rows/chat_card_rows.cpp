/*
 * Maps a row kind to its card component and optional state maker, and stamps each made state with
 * a dynamic property that release checks before deleting.
 */
#include "features/chat/rows/chat_card_rows.h"

#include <QJSEngine>

namespace {
// Marks the view models the registry made: release deletes those and nothing else QML hands it.
constexpr const char* kMadeState = "_chatCardState";
} // namespace

void ChatCardRowRegistry::add(ChatRowKind::Value kind, QUrl component, StateMaker makeState)
{
    m_entries.insert(int(kind), Entry{std::move(component), std::move(makeState)});
}

QObject* ChatCardRowRegistry::makeState(int kind, QObject* parent) const
{
    const auto found = m_entries.constFind(kind);
    if (found == m_entries.constEnd() || !found->makeState) return nullptr;
    QObject* state = found->makeState(parent);
    if (!state) return nullptr;
    // Set explicitly, so the script engine's garbage collector leaves the state alone even if the
    // maker gave it no parent.
    QJSEngine::setObjectOwnership(state, QJSEngine::CppOwnership);
    state->setProperty(kMadeState, true);
    return state;
}

void ChatCardRowRegistry::release(QObject* state)
{
    if (state && state->property(kMadeState).toBool()) state->deleteLater();
}
