// The demo user's broadcast history: sagas in every status over two pages of 20, filtered by
// "status", among them one without counts, one without a saga id (its card takes no tap) and
// one of 25 posts; their ages run from minutes to weeks before the backend's now.

#include "backend_area.h"

namespace {

using BroadcastJson = BackendArea::Json;

std::vector<BroadcastJson> demoBroadcastSagas(const QDateTime& now)
{
    static const char* const kTitles[] = {"Rally invite for Friday", "Volunteer shift reminder", "Spring newsletter", "Town hall follow-up",
                                          "Fundraiser thank-you", "Canvassing update"};
    static const char* const kStatuses[] = {"COMPLETED", "IN_PROGRESS", "FAILED", "PENDING_APPROVAL", "COMPLETED", "in_progress"};
    static const char* const kPeople[] = {"Alex Morgan", "Priya Shah", "Sam Ortiz"};
    std::vector<BroadcastJson> sagas;
    for (int i = 0; i < 26; ++i) {
        const qint64 minutesAgo = i == 0 ? 3 : qint64(i) * i * 97;
        BroadcastJson s{{"sagaId", "saga-" + std::to_string(i + 1)},
                        {"conversationTitle", std::string(kTitles[i % 6]) + (i >= 6 ? " #" + std::to_string(i + 1) : std::string())},
                        {"invokingUser", {{"name", kPeople[i % 3]}}},
                        {"status", kStatuses[i % 6]},
                        {"createdAt", now.addSecs(-minutesAgo * 60).toUTC().toString(Qt::ISODate).toStdString()}};
        const int total = 4 + i % 9;
        s["totalPosts"] = total;
        s["completedPosts"] = i % 6 == 0 || i % 6 == 4 ? total : i % 3;
        s["successfulPosts"] = i % 6 == 2 ? 1 : s["completedPosts"].get<int>();
        s["failedPosts"] = i % 6 == 2 ? total - 1 : 0;
        s["pendingApprovalPosts"] = i % 6 == 3 ? total : 0;
        sagas.push_back(s);
    }
    // One of 25 posts, one without any count and one the server names no saga for.
    sagas[1]["totalPosts"] = 25;
    sagas[1]["completedPosts"] = 12;
    sagas[1]["successfulPosts"] = 11;
    sagas[1]["failedPosts"] = 1;
    for (const char* key : {"totalPosts", "completedPosts", "successfulPosts", "failedPosts", "pendingApprovalPosts"}) sagas[4].erase(key);
    sagas[7].erase("sagaId");
    return sagas;
}

void buildBroadcastActivity(BackendArea& area)
{
    area.get(QStringLiteral("/broadcast/activity"), [](const BackendArea::Call& call) {
        const QString status = call.query(QStringLiteral("status")).toUpper();
        std::vector<BroadcastJson> shown;
        for (const BroadcastJson& s : demoBroadcastSagas(call.backend.now())) {
            const QString own = QString::fromStdString(s.value("status", std::string())).toUpper();
            if (status.isEmpty() || own == status) shown.push_back(s);
        }
        const int page = std::max(1, call.intQuery(QStringLiteral("page"), 1));
        const int limit = std::clamp(call.intQuery(QStringLiteral("limit"), 20), 1, 100);
        const BackendArea::Slice slice = BackendArea::slice(shown, page, limit);
        return BackendArea::ok(BroadcastJson{{"items", slice.items},
                                             {"pagination", {{"page", page}, {"limit", limit}, {"total", slice.total},
                                                             {"totalPages", std::max(1, slice.totalPages)}}}});
    });
}

} // namespace

LOCAL_BACKEND_AREA(broadcast_activity, 50, buildBroadcastActivity)
