/*
 * Keeps one module entry of a screen context registry in step with a QML item. Setters, visibility
 * changes and completion lead to sync(), which updates or removes the entry through m_scope. Until
 * componentComplete() has found a registry and made the scope, sync() does nothing, so settings
 * assigned during creation are only stored and go out together in the first registration.
 * Separately, the children's geometry signals drive followChildrenSize(), which sets the implicit
 * size.
 */
#include "features/chat/chat_state/screen_context_scope_item.h"

#include "app/app_services.h"
#include "state/active_screen_context.h"

#include <QJSEngine>
#include <QJsonDocument>
#include <QQmlEngine>

#include <algorithm>

namespace {

// The JS value as JSON with its keys in the order the page wrote them (QVariantMap would sort
// them). Undefined and null give none.
std::optional<Json> toJson(const QJSValue& value, QJSEngine* engine)
{
    if (value.isUndefined() || value.isNull()) return std::nullopt;
    QByteArray text;
    if (engine) {
        const QJSValue stringify = engine->globalObject().property(QStringLiteral("JSON")).property(QStringLiteral("stringify"));
        const QJSValue written = stringify.call({value});
        if (written.isString()) text = written.toString().toUtf8();
    } else {
        text = QJsonDocument::fromVariant(value.toVariant()).toJson(QJsonDocument::Compact);
    }
    return json::parse(text);
}

} // namespace

ScreenContextScopeItem::ScreenContextScopeItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

ScreenContextScopeItem::ScreenContextScopeItem(ScreenContextRegistry& registry, QQuickItem* parent)
    : QQuickItem(parent)
    , m_registry(&registry)
{
}

// m_scope unregisters as it goes.
ScreenContextScopeItem::~ScreenContextScopeItem() = default;

// The early return keeps an unchanged value from registering the tile again. The field must be
// stored before sync(), which reads it back, partly through moduleId().
void ScreenContextScopeItem::setSetting(QString& field, const QString& value)
{
    if (field == value) return;
    field = value;
    Q_EMIT settingsChanged();
    sync();
}

void ScreenContextScopeItem::setLayoutId(const QString& id) { setSetting(m_layoutId, id); }
void ScreenContextScopeItem::setWidgetId(const QString& id) { setSetting(m_widgetId, id); }
void ScreenContextScopeItem::setTitle(const QString& title) { setSetting(m_title, title); }
void ScreenContextScopeItem::setSubtitle(const QString& subtitle) { setSetting(m_subtitle, subtitle); }

void ScreenContextScopeItem::setMetadata(const QJSValue& metadata)
{
    m_metadataValue = metadata;
    // Converted once here, so later syncs reuse the JSON. There is no equality check as in
    // setSetting: each assignment notifies and registers again.
    m_metadata = toJson(metadata, qjsEngine(this));
    Q_EMIT settingsChanged();
    sync();
}

void ScreenContextScopeItem::componentComplete()
{
    // Must run first: isComponentComplete() turns true in the base call, and sync() returns early
    // without it.
    QQuickItem::componentComplete();
    if (!m_registry) {
        if (AppServices* root = AppServices::of(qmlEngine(this))) {
            ActiveScreenContext& screen = root->activeScreen();
            m_registry = &screen.dashboardTiles();
            // A tile that outlives its root registers nowhere from then on.
            connect(&screen, &QObject::destroyed, this, [this] {
                // destroyed is emitted from the QObject destructor, when the registry inside the
                // screen context is already gone. The scope has to forget it before reset(), whose
                // unregistering would otherwise reach into it.
                if (m_scope) m_scope->forget();
                m_scope.reset();
                m_registry = nullptr;
                setRegistered(false);
            });
        }
    }
    if (m_registry) m_scope.emplace(*m_registry);
    sync();
}

void ScreenContextScopeItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemVisibleHasChanged:
        sync();
        break;
    case ItemChildAddedChange: {
        QQuickItem* child = value.item;
        for (auto signal : {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged,
                            &QQuickItem::heightChanged}) {
            connect(child, signal, this, &ScreenContextScopeItem::followChildrenSize);
        }
        followChildrenSize();
        break;
    }
    case ItemChildRemovedChange:
        // Drops the geometry connections, so a child moved to another parent no longer resizes
        // this item.
        disconnect(value.item, nullptr, this, nullptr);
        followChildrenSize();
        break;
    default:
        break;
    }
}

void ScreenContextScopeItem::sync()
{
    if (!isComponentComplete() || !m_scope) return; // the settings are still being assigned, or nowhere to register
    const QString id = moduleId();
    // isVisible() also covers the ancestors, so a tile on a hidden page is removed as well.
    if (!isVisible() || id.isEmpty()) {
        m_scope->remove();
        setRegistered(false);
        return;
    }
    const std::optional<QString> summary = m_subtitle.isEmpty() ? std::nullopt : std::optional<QString>(m_subtitle);
    m_scope->update(id, m_title, summary, m_metadata);
    setRegistered(true);
}

void ScreenContextScopeItem::setRegistered(bool registered)
{
    if (m_registered == registered) return;
    m_registered = registered;
    Q_EMIT registeredChanged();
}

void ScreenContextScopeItem::followChildrenSize()
{
    // Starting at 0, the size reaches the farthest right and bottom edges: children at x 10 with
    // width 100 and x 50 with width 80 give 130. Hidden children count too.
    qreal width = 0;
    qreal height = 0;
    for (const QQuickItem* child : childItems()) {
        width = std::max(width, child->x() + child->width());
        height = std::max(height, child->y() + child->height());
    }
    setImplicitSize(width, height);
}
