#pragma once

#include "features/dashboard/providers/typed_widget_provider.h"

#include <QList>
#include <QString>

// How one list-style module's card is made: the module, its provider priority, the card's
// title and icon, and the plural noun the subtitle counts the module's items with.
struct GenericListModule {
    QString moduleId;
    QString title;
    int priority = 0;
    char32_t icon = 0; // code point in the "Lucide200" icon font
    QString noun;
};

// The card of a module the server sends already shaped for display (preview items, a stat
// grid or an analysis): it only has to exist, carry its title and count what it shows. One
// class serves every such module of the vertical workspaces; each instance is configured once.
//
// "previewItems" and a stat grid's "stats" that are present but not lists, and a
// "previewRemainder" that is not a number, fail the call; a "previewVisual" or "analysis"
// that is not a map counts as missing.
class GenericListWidgetProvider final : public TypedWidgetProvider {
public:
    explicit GenericListWidgetProvider(GenericListModule module);

    const GenericListModule& module() const { return m_module; }

    // The data shows items, a stat grid with stats or an analysis.
    bool hasCardFor(const Json& data) const override { return shows(data); }
    // A generic card's tap and dismissal write no line: the dashboard and the orchestrator do
    // the work.
    QCoro::Task<void> onWidgetTapped(QString widgetId) override;
    QCoro::Task<void> onWidgetDismissed(QString widgetId) override;

    std::optional<HomeWidget> buildCard(const Json* data, WidgetMetadataMemo& memo) const override;
    // Whether this data gives a card.
    static bool shows(const Json& data);

    // The 27 list-style modules, in the order the module set-up registers them: the first six
    // (party and watch modules) after the customers card, the rest (farm, restaurant, retail,
    // hospital and salon) after the vendor health card.
    static const QList<GenericListModule>& modules();
    static constexpr int kRegisteredBeforeQueues = 6;

private:
    GenericListModule m_module;
};
