#include "features/dashboard/providers/sequence_cohort_pulse_widget_provider.h"

#include "features/dashboard/providers/summary_card_text.h"

SequenceCohortPulseWidgetProvider::SequenceCohortPulseWidgetProvider()
    : TypedWidgetProvider(QStringLiteral("sequence_cohort_pulse"), 15,
                          QStringLiteral("SequenceCohortPulseWidgetProvider"))
{
}

std::optional<HomeWidget> SequenceCohortPulseWidgetProvider::buildCard(const Json* data, WidgetMetadataMemo& memo) const
{
    static const WidgetCardConstants constants{QStringLiteral("sequence_cohort_pulse"),
                                               WidgetType::info,
                                               WidgetPriority::medium,
                                               QStringLiteral("Batch progress"),
                                               58665,
                                               std::nullopt,
                                               0xFFD97548,
                                               std::nullopt,
                                               std::nullopt,
                                               true};
    if (!data) return std::nullopt;
    const qint64 stalled = summary_card::number(*data, "stalledCount");
    const qint64 needYou = summary_card::number(*data, "needYouCount");
    const qint64 stillRunning = summary_card::number(*data, "stillRunningCount");
    const qint64 total = summary_card::number(*data, "totalInBatch");

    HomeWidget card = makeWidgetCard(constants, data, memo);
    if (stalled >= 1) {
        card.subtitle = stalled == 1
                            ? QStringLiteral("1 has been waiting a long time for you")
                            : QString::number(stalled) + QStringLiteral(" have been waiting a long time for you");
    } else if (needYou >= 1) {
        card.subtitle = needYou == 1 ? QStringLiteral("1 needs your go-ahead")
                                     : QString::number(needYou) + QStringLiteral(" need your go-ahead");
    } else if (stillRunning >= 1) {
        card.subtitle = QString::number(stillRunning) + QStringLiteral(" still running");
    } else if (total >= 1) {
        card.subtitle = QStringLiteral("All done");
    } else {
        card.subtitle = QStringLiteral("Nothing running yet");
    }
    if (stalled > 0 || needYou > 0) card.priority = WidgetPriority::high;
    return card;
}
