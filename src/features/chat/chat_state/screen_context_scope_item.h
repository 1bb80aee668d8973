#pragma once

// ScreenContextScope in QML: wraps one dashboard tile and keeps the tile's module registered
// in the dashboard's screen context while the tile is shown. It registers once the tile is
// complete and visible, registers again whenever the tile's settings change (dropping the old
// id when the module id changed), and unregisters when the tile is hidden or destroyed. Its
// children are shown unchanged; its implicit size follows them.
//
// The module id is the tile's layout id, else its card id.

#include "state/screen_context_registry.h"

#include <QJSValue>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

class ScreenContextScopeItem : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(ScreenContextScope)
    Q_PROPERTY(QString layoutId READ layoutId WRITE setLayoutId NOTIFY settingsChanged)
    Q_PROPERTY(QString widgetId READ widgetId WRITE setWidgetId NOTIFY settingsChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY settingsChanged)
    // Empty when the tile has none.
    Q_PROPERTY(QString subtitle READ subtitle WRITE setSubtitle NOTIFY settingsChanged)
    // The tile's metadata map ("previewItems", "previewRemainder", ...); its key order is kept.
    Q_PROPERTY(QJSValue metadata READ metadata WRITE setMetadata NOTIFY settingsChanged)
    Q_PROPERTY(QString moduleId READ moduleId NOTIFY settingsChanged)
    Q_PROPERTY(bool registered READ isRegistered NOTIFY registeredChanged)
public:
    // Registers in the dashboard tiles of its engine's root, found once the item is complete
    // (nowhere where the engine has no root).
    explicit ScreenContextScopeItem(QQuickItem* parent = nullptr);
    // Registers in this registry instead of the root's (tests).
    explicit ScreenContextScopeItem(ScreenContextRegistry& registry, QQuickItem* parent = nullptr);
    ~ScreenContextScopeItem() override;

    QString layoutId() const { return m_layoutId; }
    void setLayoutId(const QString& id);
    QString widgetId() const { return m_widgetId; }
    void setWidgetId(const QString& id);
    QString title() const { return m_title; }
    void setTitle(const QString& title);
    QString subtitle() const { return m_subtitle; }
    void setSubtitle(const QString& subtitle);
    QJSValue metadata() const { return m_metadataValue; }
    void setMetadata(const QJSValue& metadata);

    QString moduleId() const { return m_layoutId.isEmpty() ? m_widgetId : m_layoutId; }
    bool isRegistered() const { return m_registered; }

Q_SIGNALS:
    void settingsChanged();
    void registeredChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void setSetting(QString& field, const QString& value);
    void sync();
    void setRegistered(bool registered);
    void followChildrenSize();

    ScreenContextRegistry* m_registry = nullptr;
    std::optional<ScreenContextScope> m_scope;
    QString m_layoutId;
    QString m_widgetId;
    QString m_title;
    QString m_subtitle;
    QJSValue m_metadataValue;
    std::optional<Json> m_metadata;
    bool m_registered = false;
};
