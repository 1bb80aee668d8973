#include "features/dashboard/providers/strategies_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"

StrategiesWidgetProvider::StrategiesWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("strategies"), 11, QStringLiteral("StrategiesProvider"))
{
}

std::optional<HomeWidget> StrategiesWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("strategies_active"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Strategies"),
                                               58021,
                                               QStringLiteral("assets/icons/target.svg"),
                                               0xFFD97548,
                                               QStringLiteral("View All"),
                                               QStringLiteral("/strategies"),
                                               true};
    if (!data) return std::nullopt;
    const qint64 active = summary_card::number(*data, "activeCount");
    const qint64 pending = summary_card::number(*data, "pendingActionCount");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    if (active == 0) {
        card.subtitle = QStringLiteral("No strategies running");
    } else if (pending < 1) {
        card.subtitle = active == 1 ? QStringLiteral("1 active strategy")
                                    : QString::number(active) + QStringLiteral(" active strategies");
    } else {
        card.subtitle = QString::number(active) + QStringLiteral(" active · ") + QString::number(pending)
                        + QStringLiteral(" awaiting your approval");
    }
    return card;
}
