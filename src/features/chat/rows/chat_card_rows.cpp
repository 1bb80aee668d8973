#include "features/chat/rows/chat_card_rows.h"

#include "app/app_services.h"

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
    QJSEngine::setObjectOwnership(state, QJSEngine::CppOwnership);
    state->setProperty(kMadeState, true);
    return state;
}

ChatCardRows::ChatCardRows(AppServices* root, QObject* parent)
    : QObject(parent)
    , m_registry(root ? &root->made<ChatCardRowRegistry>() : nullptr)
{
}

ChatCardRows* ChatCardRows::create(QQmlEngine* engine, QJSEngine*) { return new ChatCardRows(AppServices::of(engine)); }

QUrl ChatCardRows::component(int kind) const { return m_registry ? m_registry->component(kind) : QUrl(); }

QObject* ChatCardRows::makeState(int kind, QObject* owner) const { return m_registry ? m_registry->makeState(kind, owner) : nullptr; }

void ChatCardRows::release(QObject* state) const
{
    if (state && state->property(kMadeState).toBool()) state->deleteLater();
}
