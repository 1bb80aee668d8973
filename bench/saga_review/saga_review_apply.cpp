// A 100-row saga review reply read and applied to the review's list models 100 times: the time
// per read and apply (target under 5 ms), and how many row delegates the models asked the
// view to make again for rows that did not change (target 0). Run by hand.

#include "features/side_panel/saga_review/saga_review_api.h"
#include "features/side_panel/saga_review/saga_review_rows.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

QByteArray benchReply(int round)
{
    Json rows = Json::array();
    for (int i = 0; i < 100; ++i) {
        // One row changes its status each round; the rest stay as they were.
        const bool moving = i == round % 100;
        rows.push_back({{"postId", QStringLiteral("p%1").arg(i).toStdString()},
                        {"target", {{"name", QStringLiteral("Person %1").arg(i).toStdString()}, {"handle", QStringLiteral("@p%1").arg(i).toStdString()}}},
                        {"variables", {{"first_name", "Ana"}, {"city", "Leeds"}, {"offer", "10%"}}},
                        {"content", {{"text", "Hi Ana, the spring catalogue is out and the Leeds store has it first."}}},
                        {"media", Json::array({{{"type", "image"}, {"url", "https://example.com/a.png"}}})},
                        {"status", moving ? "EXECUTING" : "PENDING"}});
    }
    const Json body{{"status", "success"},
                    {"data",
                     {{"saga", {{"id", "s"}, {"status", "IN_PROGRESS"}, {"totalPosts", 100}, {"releasedCount", 1}}},
                      {"sections", Json::array({{{"channel", "email"}, {"mode", "auto"}, {"header", {{"script", "Hi {{ first_name }}"}}}, {"rows", rows}}})}}}};
    return QByteArray::fromStdString(body.dump());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SagaReviewSectionsModel sections;
    const QStringList selection{"p3", "p7"};
    sections.apply(HttpSagaReviewDataSource::readReview(*json::parse(benchReply(0)), QStringLiteral("s")).sections, selection);
    const quint64 madeAtStart = sections.rowsMade();
    QList<QByteArray> replies;
    for (int round = 1; round <= 100; ++round) replies << benchReply(round);
    QElapsedTimer timer;
    qint64 readNs = 0;
    qint64 applyNs = 0;
    for (const QByteArray& reply : replies) {
        timer.start();
        const SagaReviewResponse review = HttpSagaReviewDataSource::readReview(*json::parse(reply), QStringLiteral("s"));
        readNs += timer.nsecsElapsed();
        timer.start();
        sections.apply(review.sections, selection);
        applyNs += timer.nsecsElapsed();
    }
    const double n = double(replies.size());
    std::printf("read and apply of a 100-row review: %.3f ms each (target under 5 ms): read %.3f ms, apply %.3f ms\n",
                (readNs + applyNs) / 1e6 / n, readNs / 1e6 / n, applyNs / 1e6 / n);
    std::printf("row delegates made again for unchanged rows: %llu (target 0)\n",
                static_cast<unsigned long long>(sections.rowsMade() - madeAtStart));
    return 0;
}
