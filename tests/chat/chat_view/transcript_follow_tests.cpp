#include "support/test_main.h"
#include "features/chat/view/transcript_follow.h"

#include <QTest>

namespace {

// A transcript list of 3,000 px of rows in a 600 px view, shown at its end, driven the way the
// chat view drives it: each change is reported, and "frame" is the frame after the changes,
// where a due follow runs (the view then moves to the end and reports the move) and the user's
// place is read.
struct FollowedList {
    static constexpr qreal kSlack = 200;
    TranscriptScroll scroll{.contentY = 0, .originY = 0, .contentHeight = 3000, .topMargin = 16, .bottomMargin = 96,
                            .height = 600, .laidOut = true};
    TranscriptFollow rule{kSlack};
    bool away = false; // the jump to the end is offered
    int followed = 0;

    FollowedList()
    {
        scroll.contentY = scroll.endY();
        moveTo(scroll.contentY);
    }
    void apply(const std::optional<TranscriptPlaceRead>& place)
    {
        if (place) away = TranscriptFollow::isAway(*place, kSlack);
    }
    void moveTo(qreal y)
    {
        scroll.contentY = y;
        apply(rule.positionMoved(scroll));
    }
    void run(const QString& step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        const qreal by = words.size() > 1 ? words[1].toDouble() : 0;
        if (words[0] == QLatin1String("grow")) { // the reply streams on below
            scroll.contentHeight += by;
            rule.contentMoved(scroll, away);
        } else if (words[0] == QLatin1String("scroll")) { // the user scrolls by `by`
            moveTo(scroll.contentY + by);
        } else if (words[0] == QLatin1String("insert")) { // older rows arrive above, the rows on screen stay
            scroll.originY -= by;
            scroll.contentHeight += by;
            rule.contentMoved(scroll, away);
        } else if (words[0] == QLatin1String("hold") || words[0] == QLatin1String("release")) {
            scroll.holdsRows = words[0] == QLatin1String("hold");
            rule.update(scroll);
        } else if (words[0] == QLatin1String("drag") || words[0] == QLatin1String("drop")) {
            scroll.moving = words[0] == QLatin1String("drag");
            rule.update(scroll);
        } else if (words[0] == QLatin1String("read")) { // the place read before the follow ran
            apply(rule.read());
        } else if (words[0] == QLatin1String("frame")) {
            if (rule.follow()) {
                ++followed;
                moveTo(scroll.endY());
            }
            apply(rule.read());
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
};

} // namespace

// Whether the chat follows the end of its transcript, step by step.
class TranscriptFollowTest : public QObject {
    Q_OBJECT
private slots:
    // The steps from the end of the transcript; then how often the end was followed, how far
    // the view ends up from the end, and whether the jump to the end is offered.
    void followsTheEndOnlyFromThere_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("followed");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("away");
        QTest::newRow("at the end, a reply grows") << QStringList{"grow 40", "frame", "grow 60", "frame"} << 2 << 0.0 << false;
        // The growth read before the follow ran does not count as the user having scrolled up.
        QTest::newRow("a reply grows past the margin in one frame") << QStringList{"grow 400", "read", "frame"} << 1 << 0.0 << false;
        QTest::newRow("the user scrolled up, a reply grows")
            << QStringList{"scroll -500", "frame", "grow 40", "frame"} << 0 << 540.0 << true;
        QTest::newRow("scrolled up before the follow ran") << QStringList{"grow 40", "scroll -300", "frame"} << 0 << 340.0 << true;
        QTest::newRow("a move up within the margin still follows") << QStringList{"scroll -100", "grow 40", "frame"} << 1 << 0.0 << false;
        QTest::newRow("the user returns to within the margin")
            << QStringList{"scroll -500", "frame", "grow 40", "frame", "scroll 400", "grow 40", "frame"} << 1 << 0.0 << false;
        QTest::newRow("while the user drags, nothing follows")
            << QStringList{"drag", "grow 40", "frame"} << 0 << 40.0 << false;
        QTest::newRow("dropped at the end, it follows again")
            << QStringList{"drag", "grow 40", "frame", "drop", "grow 10", "frame"} << 1 << 0.0 << false;
        QTest::newRow("an older page inserted above") << QStringList{"hold", "insert 800", "frame"} << 0 << 0.0 << false;
        QTest::newRow("rows held when the follow was due") << QStringList{"grow 40", "hold", "frame"} << 0 << 40.0 << false;
        QTest::newRow("after the older page, a reply is followed")
            << QStringList{"hold", "insert 800", "frame", "release", "grow 40", "frame"} << 1 << 0.0 << false;
    }
    void followsTheEndOnlyFromThere()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, followed);
        QFETCH(double, distance);
        QFETCH(bool, away);
        FollowedList list;
        const qreal startY = list.scroll.contentY;
        for (const QString& step : steps) list.run(step);
        QCOMPARE(list.followed, followed);
        QCOMPARE(list.scroll.distanceFromEnd(), distance);
        QCOMPARE(list.away, away);
        QVERIFY(!list.rule.followDue());
        // The rows on screen stayed in place while nothing was followed and the user did not scroll.
        if (followed == 0 && !steps.join(QLatin1Char(' ')).contains(QLatin1String("scroll")))
            QCOMPARE(list.scroll.contentY, startY);
    }

    // The place the view reads: the distance to the end counts the room kept below the last
    // row and the content's origin; a list not laid out (hidden, no rows) is never away.
    void readsThePlaceFromTheGeometry_data()
    {
        QTest::addColumn<double>("contentY");
        QTest::addColumn<double>("originY");
        QTest::addColumn<bool>("laidOut");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("away");
        // End: origin + 3000 + 96 - 600.
        QTest::newRow("at the end") << 2496.0 << 0.0 << true << 0.0 << false;
        QTest::newRow("200 px up: still at the end") << 2296.0 << 0.0 << true << 200.0 << false;
        QTest::newRow("201 px up: away") << 2295.0 << 0.0 << true << 201.0 << true;
        QTest::newRow("past the end reads as the end") << 2600.0 << 0.0 << true << 0.0 << false;
        QTest::newRow("an origin above the top") << 1496.0 << -1000.0 << true << 0.0 << false;
        QTest::newRow("not laid out") << 0.0 << 0.0 << false << 2496.0 << false;
    }
    void readsThePlaceFromTheGeometry()
    {
        QFETCH(double, contentY);
        QFETCH(double, originY);
        QFETCH(bool, laidOut);
        QFETCH(double, distance);
        QFETCH(bool, away);
        TranscriptFollow rule(200);
        const TranscriptScroll scroll{.contentY = contentY, .originY = originY, .contentHeight = 3000, .topMargin = 16,
                                      .bottomMargin = 96, .height = 600, .laidOut = laidOut};
        const std::optional<TranscriptPlaceRead> place = rule.positionMoved(scroll);
        QVERIFY(place);
        QCOMPARE(place->distanceFromEnd, distance);
        QCOMPARE(TranscriptFollow::isAway(*place, 200), away);
    }
};

MORVANE_TEST(TranscriptFollowTest)
#include "transcript_follow_tests.moc"
