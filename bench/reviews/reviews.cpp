// The reviews list at length: 100 pages of 20 reviews appended to the list's model, printing the
// time of each tenth page and whether an earlier row was rebuilt (a reset or a change of rows
// already shown).
// Run by hand: build/bench/bench_reviews
// Target: a page under 2 ms, independent of the rows already shown; no earlier row rebuilt.

#include "features/watch_feed/reviews/reviews_page_controller.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ReviewRowsModel rows;
    int rebuilt = 0;
    QObject::connect(&rows, &QAbstractItemModel::modelReset, [&] { ++rebuilt; });
    QObject::connect(&rows, &QAbstractItemModel::dataChanged, [&] { ++rebuilt; });
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<double> pageMs;
    for (int p = 0; p < 100; ++p) {
        QList<Review> page;
        for (int i = 0; i < 20; ++i) {
            Review r;
            r.reviewId = QString::fromStdString(benchNumbered("r", p * 20 + i));
            r.provider = QStringLiteral("google_business_profile");
            r.rating = (p + i) % 6;
            r.body = QString(240, QLatin1Char('x'));
            r.authorName = QStringLiteral("Ann");
            r.vendorCreatedAt = now.addSecs(-3600 * (p + i));
            page << r;
        }
        QElapsedTimer t;
        t.start();
        QList<ReviewRow> made;
        for (const Review& r : page) made << ReviewsPageController::rowOf(r, now);
        rows.append(made);
        pageMs.push_back(t.nsecsElapsed() / 1e6);
        if (p % 10 == 9) std::printf("page %d (%d rows): %.3f ms\n", p + 1, rows.count(), pageMs.back());
    }
    std::printf("median %.3f ms, worst %.3f ms (target < 2); earlier rows rebuilt: %d (target 0)\n", benchMedian(pageMs),
                *std::max_element(pageMs.begin(), pageMs.end()), rebuilt);
    return 0;
}
