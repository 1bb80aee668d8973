#pragma once

// "What I can make": the assistant's skills catalogue grouped by category, each skill switched on
// or off at once. A switch shows its new position while the change saves, then the server's
// record; a refused change puts the exact previous record back with a toast. One change of a
// skill at a time; nothing changes once the page has gone.

#include "features/work_items/skill_catalog_item.h"
#include "view_models/page_view.h"

#include <QObject>
#include <QSet>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

class SkillsClient;
class ToastQueue;

class WhatIMakeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(PageView::State view READ view NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // Maps of kind ("category" or "skill"), text (the category label) or key, label,
    // description, enabled and switchable, in display order.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool canManage READ canManage CONSTANT)
public:
    struct Needs {
        SkillsClient& skills;
        ToastQueue& toasts;
        // Whether the user may change a switch ("skill_management" in a leader's team).
        std::function<bool()> canManage;
    };
    explicit WhatIMakeController(Needs needs, QObject* parent = nullptr);
    ~WhatIMakeController() override;

    Q_INVOKABLE void start() { load(); }
    // The pull-to-refresh: a full reload.
    Q_INVOKABLE void load();
    Q_INVOKABLE void toggle(const QString& key);

    PageView::State view() const;
    QString error() const { return m_error.value_or(QString()); }
    QVariantList rows() const;
    bool canManage() const { return m_canManage; }
    const QList<SkillCatalogItem>& skills() const { return m_skills; }
    bool saving(const QString& key) const { return m_saving.contains(key); }
    // A category as its label shows it: the first character raised, the rest as sent.
    static QString categoryLabel(const QString& category);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<void> fetch(quint64 generation);
    QCoro::Task<void> save(SkillCatalogItem previous, bool enabled);
    void replace(const SkillCatalogItem& skill);

    SkillsClient& m_client;
    ToastQueue& m_toasts;
    bool m_canManage = false;
    QList<SkillCatalogItem> m_skills;
    bool m_loading = true;
    std::optional<QString> m_error;
    QSet<QString> m_saving;
    quint64 m_generation = 0;
};
