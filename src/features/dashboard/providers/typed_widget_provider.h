#pragma once

#include "models/home_widget.h"
#include "features/dashboard/providers/home_widget_provider.h"
#include "utils/json_fwd.h"

#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

// The fixed fields of one module's card; what a provider composes (subtitle, description and,
// where its rules say, title, colour, priority or route) it sets on the card afterwards.
struct WidgetCardConstants {
    QString id;
    WidgetType type = WidgetType::info;
    WidgetPriority priority = WidgetPriority::medium;
    QString title;
    char32_t icon = 0; // code point in the "Lucide200" icon font
    std::optional<QString> iconAsset;
    quint32 color = 0; // ARGB, fixed whatever the theme
    std::optional<QString> actionLabel;
    std::optional<QString> actionRoute;
    bool isDismissible = true;
};

class TypedWidgetProvider;

// The preview metadata of the cards of one build: a provider's getWidgets hands its build a memo
// over the orchestrator's data and the provider, so that the metadata of data the provider has
// seen before is not copied again but shared. A memo made alone copies every time.
class WidgetMetadataMemo {
public:
    WidgetMetadataMemo() = default;
    WidgetMetadataMemo(std::shared_ptr<const Json> data, TypedWidgetProvider& provider);

    // The preview metadata of moduleData.
    std::shared_ptr<const Json> metadataFor(const Json* moduleData);

private:
    std::shared_ptr<const Json> m_data;
    TypedWidgetProvider* m_provider = nullptr;
};

// A card with the constants, the current local time, the preview metadata of the module's data
// (through the build's memo) and isFresh set.
HomeWidget makeWidgetCard(const WidgetCardConstants& constants, const Json* moduleData, WidgetMetadataMemo& memo);

// What the providers of the dashboard modules share: the orchestrator lookup, the one-card
// result and the debug line of a tap or a dismissal. A provider holds no state; every call
// reads the module's data afresh from the orchestrator.
//
// Module values are read with the strict readers of json::exact (utils/json_read.h): a value
// of the wrong JSON kind throws, which fails the call, and the orchestrator skips this
// provider for that collection. Missing keys and nulls take their defaults.
class TypedWidgetProvider : public WidgetProvider {
public:
    QString moduleId() const override { return m_moduleId; }
    int priority() const override { return m_priority; }
    void registeredWith(const WidgetOrchestrator& orchestrator) override;

    // True when the module's data is present and hasCardFor it. Throws std::logic_error while no
    // orchestrator holds the provider.
    QCoro::Task<bool> hasWidgets() override;
    // No data gives no card (unless buildsWithoutData), else the card of build, if any.
    QCoro::Task<QList<HomeWidget>> getWidgets() override;
    QCoro::Task<void> onWidgetTapped(QString widgetId) override;
    QCoro::Task<void> onWidgetDismissed(QString widgetId) override;

    // The card for this data: the provider's whole reading and text rules, without the
    // orchestrator. data is null only for a provider that builds without data. May throw
    // (json::TypeError) on a value of the wrong kind.
    std::optional<HomeWidget> build(const Json* data) const
    {
        WidgetMetadataMemo alone;
        return buildCard(data, alone);
    }
    // Whether an absent module still gives a card built from every default.
    virtual bool buildsWithoutData() const { return false; }
    // Whether the module's data, when present, gives a card: the rule of hasWidgets, which
    // the orchestrator asks before build. May throw like build.
    virtual bool hasCardFor(const Json& data) const
    {
        (void)data;
        return true;
    }

protected:
    // build(), with the memo the card's preview metadata goes through (makeWidgetCard).
    virtual std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const = 0;
    // logTag is the name in the brackets of the tap and dismissal lines.
    TypedWidgetProvider(QString moduleId, int priority, QString logTag);

    // The module's data as the orchestrator it is registered with holds it, or null. Throws
    // std::logic_error ("WidgetOrchestrator not initialized. ...") while none holds it (before
    // the module set-up has run, or once its orchestrator is gone).
    std::shared_ptr<const Json> moduleData() const;

private:
    QString m_moduleId;
    QPointer<const WidgetOrchestrator> m_orchestrator;
    int m_priority = 0;
    QString m_logTag;
    // The preview metadata made from the module's data the last time (module data is never
    // changed once held, so the same data gives the same metadata): providers are asked on
    // every collection, and copying a large module's preview on each would cost a frame.
    std::weak_ptr<const Json> m_metadataSource;
    std::shared_ptr<const Json> m_metadata;
    friend class WidgetMetadataMemo;
};
