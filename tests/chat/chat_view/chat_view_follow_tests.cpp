#include "state/floating_composer_session.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "features/chat/view/chat_view_controller.h"

#include <QTest>

#include <algorithm>

namespace {

using Change = ChatViewController::TranscriptChange;

// The chat view's transcript list as the controller sees it: 3,000 px of rows in a 600 px view,
// shown at its end. Every change is reported the way the view reports it; asked for the end,
// the list moves there and reports the move before the signal returns. "frame" is the frame
// after the changes: the step the controller asked for, if it asked.
struct ReportedList {
    TestEnv env;
    FloatingComposerSession session{env.services().frameSource()};
    ChatViewController view{env.services(), nullptr, &session};
    TranscriptScroll scroll{.contentY = 0, .originY = 0, .contentHeight = 3000, .topMargin = 16, .bottomMargin = 96,
                            .height = 600, .laidOut = true};
    bool stepAsked = false;
    int shownEnd = 0;
    qreal userY = 0; // where the user last left the list

    ReportedList()
    {
        view.setTranscriptStepAsker([this] { stepAsked = true; });
        QObject::connect(&view, &ChatViewController::endPositionRequested, &view, [this] {
            ++shownEnd;
            scroll.contentY = std::max(scroll.originY - scroll.topMargin, scroll.endY());
            report(Change::Position);
        });
        scroll.contentY = userY = scroll.endY();
        report(Change::Position);
    }
    void report(Change change)
    {
        view.reportTranscript(change, scroll.contentY, scroll.originY, scroll.contentHeight, scroll.topMargin,
                              scroll.bottomMargin, scroll.height, scroll.laidOut, scroll.moving, scroll.holdsRows);
    }
    void run(const QString& step)
    {
        const QStringList words = step.split(QLatin1Char(' '));
        const qreal by = words.size() > 1 ? words[1].toDouble() : 0;
        const QString& what = words[0];
        if (what == QLatin1String("grow")) { // the reply streams on below
            scroll.contentHeight += by;
            report(Change::Content);
        } else if (what == QLatin1String("scroll")) { // the user scrolls by `by`
            scroll.contentY = userY = scroll.contentY + by;
            report(Change::Position);
        } else if (what == QLatin1String("insert")) { // older rows arrive above, the rows on screen stay
            scroll.originY -= by;
            scroll.contentHeight += by;
            report(Change::Content);
        } else if (what == QLatin1String("shrink")) { // the view gets shorter (the prompts below it show)
            scroll.height -= by;
            report(Change::Size);
        } else if (what == QLatin1String("hold") || what == QLatin1String("release")) {
            scroll.holdsRows = what == QLatin1String("hold");
            report(Change::State);
        } else if (what == QLatin1String("drag") || what == QLatin1String("drop")) {
            scroll.moving = what == QLatin1String("drag");
            report(Change::State);
        } else if (what == QLatin1String("jump")) { // a sent message, a loaded history
            Q_EMIT view.scrollToBottomRequested();
        } else if (what == QLatin1String("dispose")) {
            view.dispose();
        } else if (what == QLatin1String("offered")) { // the jump to the end is offered now
            QVERIFY2(view.showScrollToBottom(), qPrintable(step));
        } else if (what == QLatin1String("not-offered")) {
            QVERIFY2(!view.showScrollToBottom(), qPrintable(step));
        } else if (what == QLatin1String("frame")) {
            if (!std::exchange(stepAsked, false)) return;
            view.settleTranscript();
        } else {
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
};

} // namespace

// The chat view's controller follows the end of the transcript from the geometry the view
// reports, and carries its decisions out in one step after each change.
class ChatViewFollowTest : public QObject {
    Q_OBJECT
private slots:
    // The steps from the end of the transcript; then how often the end was shown, how far the
    // view ends up from the end, and whether the jump to the end is offered.
    void followsFromTheReportedGeometry_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("shownEnd");
        QTest::addColumn<double>("distance");
        QTest::addColumn<bool>("offered");
        QTest::newRow("at the end, a reply grows") << QStringList{"grow 40", "frame", "grow 60", "frame"} << 2 << 0.0 << false;
        // The content that grew below counts as the user having scrolled up only if no follow comes.
        QTest::newRow("a reply grows past the margin in one frame")
            << QStringList{"grow 400", "not-offered", "frame"} << 1 << 0.0 << false;
        QTest::newRow("the user scrolled up, a reply grows")
            << QStringList{"scroll -500", "offered", "frame", "grow 40", "frame"} << 0 << 540.0 << true;
        QTest::newRow("scrolled up before the follow ran") << QStringList{"grow 40", "scroll -300", "frame"} << 0 << 340.0 << true;
        QTest::newRow("a move up within the margin still follows")
            << QStringList{"scroll -100", "not-offered", "grow 40", "frame"} << 1 << 0.0 << false;
        QTest::newRow("the user returns to within the margin")
            << QStringList{"scroll -500", "frame", "grow 40", "frame", "scroll 400", "not-offered", "grow 40", "frame"} << 1
            << 0.0 << false;
        QTest::newRow("while the user drags, nothing follows") << QStringList{"drag", "grow 40", "frame"} << 0 << 40.0 << false;
        QTest::newRow("dropped at the end, it follows again")
            << QStringList{"drag", "grow 40", "frame", "drop", "grow 10", "frame"} << 1 << 0.0 << false;
        // Read at the top, the rows on screen stay while the older page arrives above them.
        QTest::newRow("an older page inserted above")
            << QStringList{"scroll -2400", "frame", "hold", "insert 800", "frame", "release", "grow 40", "frame"} << 0
            << 2440.0 << true;
        QTest::newRow("rows held when the follow was due") << QStringList{"grow 40", "hold", "frame"} << 0 << 40.0 << false;
        QTest::newRow("after the older page, a reply is followed")
            << QStringList{"hold", "insert 800", "frame", "release", "grow 40", "frame"} << 1 << 0.0 << false;
        // A shorter view is read once its layout is over, and is not followed.
        QTest::newRow("the view gets shorter at the end")
            << QStringList{"shrink 300", "not-offered", "frame"} << 0 << 300.0 << true;
        QTest::newRow("a jump shows the end from far up")
            << QStringList{"scroll -2000", "frame", "jump", "offered", "frame"} << 1 << 0.0 << false;
        QTest::newRow("a jump while the rows are held still shows the end")
            << QStringList{"scroll -2000", "hold", "jump", "frame"} << 1 << 0.0 << false;
        QTest::newRow("a disposed view does nothing more") << QStringList{"grow 40", "jump", "dispose", "frame"} << 0 << 40.0 << false;
    }
    void followsFromTheReportedGeometry()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, shownEnd);
        QFETCH(double, distance);
        QFETCH(bool, offered);
        ReportedList list;
        for (const QString& step : steps) {
            list.run(step);
            if (QTest::currentTestFailed()) return;
        }
        QCOMPARE(list.shownEnd, shownEnd);
        QCOMPARE(list.scroll.distanceFromEnd(), distance);
        QCOMPARE(list.view.showScrollToBottom(), offered);
        // Nothing is left for another frame, and nothing but the end shown moved the list.
        QVERIFY(!list.stepAsked);
        if (!steps.contains(QStringLiteral("dispose"))) QVERIFY(!list.view.followDue());
        if (shownEnd == 0) QCOMPARE(list.scroll.contentY, list.userY);
    }
};

MORVANE_TEST(ChatViewFollowTest)
#include "chat_view_follow_tests.moc"
