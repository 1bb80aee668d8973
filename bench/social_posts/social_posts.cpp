// What an expanded post with many comments costs: 5,000 comments (every fifth with two replies,
// one of them answered again) sorted into the comments model, and the order flipped.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_social_posts
// Targets: the sort into the model under 30 ms; the flip under 10 ms.

#include "features/social/posts/social_post_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <cstdio>
#include <vector>

namespace {

QList<SocialComment> benchComments(int count)
{
    QList<SocialComment> out;
    out.reserve(count);
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0), Qt::UTC);
    for (int i = 0; i < count; ++i) {
        SocialComment c;
        c.id = QString::fromStdString(benchNumbered("c", i));
        c.author = QStringLiteral("Author %1").arg(i % 97);
        c.text = QStringLiteral("A comment about the harbour plan, number %1").arg(i);
        if (i % 13 != 0) c.timestamp = start.addSecs((i * 7919LL) % 5000000);
        if (i % 5 == 0) {
            SocialComment reply = c;
            reply.id += QStringLiteral("-r");
            SocialComment deeper = reply;
            deeper.id += QStringLiteral("-r");
            reply.replies << deeper;
            c.replies << reply << reply;
        }
        out << c;
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = benchSizeArg(argc, argv, 1, 5000);
    const QList<SocialComment> comments = benchComments(count);
    const QDateTime now(QDate(2025, 3, 1), QTime(0, 0), Qt::UTC);
    std::vector<double> sortRuns, flipRuns;
    for (int run = 0; run < 30; ++run) {
        QList<SocialComment> list = comments;
        SocialCommentModel model;
        QElapsedTimer t;
        t.start();
        social_comments::sort(list, true);
        model.reset(list, now);
        sortRuns.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        social_comments::sort(list, false);
        model.reset(list, now);
        flipRuns.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("%d comments: sorted into the model %.2f ms (target < 30), order flipped %.2f ms (target < 10)\n", count,
                benchMedian(sortRuns), benchMedian(flipRuns));
    return 0;
}
