// The sales pipeline of the demo user's sales subject ("subj-riverside", whose sector is Sales):
// the dashboard's "prospects" observations, among them an overdue prospect, one due today, one
// without a date, one named only by its key and one with "status" and "action" in place of
// "stage" and "next_action". Any other subject has none.

#include "backend_area.h"

namespace {

using ProspectJson = BackendArea::Json;

std::string prospectDay(const QDateTime& now, int days)
{
    return now.toLocalTime().date().addDays(days).toString(Qt::ISODate).toStdString();
}

void buildPipeline(BackendArea& area)
{
    area.get(QStringLiteral("/dashboard/widget-observations"), [](const BackendArea::Call& call) {
        if (call.query(QStringLiteral("templateName")) != QLatin1String("prospects")
            || call.query(QStringLiteral("subjectId")) != QLatin1String("subj-riverside"))
            return BackendArea::json(ProspectJson{{"rows", ProspectJson::array()}});
        const QDateTime now = call.backend.now();
        const std::string lastWeek = now.addDays(-6).toUTC().toString(Qt::ISODate).toStdString();
        ProspectJson rows = ProspectJson::array({
            ProspectJson{{"contact_name", "Nora Lindqvist"}, {"company", "Harbour Foods"}, {"stage", "Proposal sent"},
                         {"next_follow_up_date", prospectDay(now, 3)}, {"last_touch", lastWeek}, {"next_action", "Check the proposal landed"}},
            ProspectJson{{"contact_name", "Ben Adler"}, {"company", "Adler & Sons"}, {"stage", "Discovery"},
                         {"next_follow_up_date", prospectDay(now, -2)}, {"last_touch", now.addDays(-9).toUTC().toString(Qt::ISODate).toStdString()},
                         {"next_action", "Send the pricing sheet"}},
            ProspectJson{{"prospect_key", " acme-42 "}, {"stage", "Qualified"}},
            ProspectJson{{"name", "Lea Park"}, {"organization", "Park Studio"}, {"status", "Negotiation"},
                         {"follow_up_date", prospectDay(now, 0)}, {"action", "Call about the contract"}},
            ProspectJson{{"contact_name", "Sam Ortiz"}, {"account", "Ortiz Bikes"}, {"stage", "Lead"}, {"last_contacted", lastWeek}},
        });
        return BackendArea::json(ProspectJson{{"rows", rows}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(pipeline, 50, buildPipeline)
