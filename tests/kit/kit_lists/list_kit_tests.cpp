/*
 * Checks the rules behind the list controls in plain C++, without loading QML: the footer's page
 * window, the layout numbers, and the texts and dismissal of intro cards. Most tests call list_kit
 * functions or use a lone PageIntroState. The last one lets several states share a PageIntroBands
 * object tied to one preferences store, to see how far a dismissal reaches.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "theme/ui/list_kit.h"
#include "theme/ui/page_intro_state.h"

#include <QTest>

class ListKitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void footerWindow_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("total");
        QTest::addColumn<QList<int>>("entries"); // 0 is a gap
        // Expected are the first page, the last page and the current one with two neighbours on
        // each side, with a 0 between parts that do not touch. Page 10 gives 8 to 12 and two gaps.
        QTest::newRow("20 pages on 1") << 1 << 20 << QList<int>{1, 2, 3, 0, 20};
        QTest::newRow("20 pages on 10") << 10 << 20 << QList<int>{1, 0, 8, 9, 10, 11, 12, 0, 20};
        QTest::newRow("20 pages on 4") << 4 << 20 << QList<int>{1, 2, 3, 4, 5, 6, 0, 20};
        QTest::newRow("20 pages on 20") << 20 << 20 << QList<int>{1, 0, 18, 19, 20};
        // Two neighbours around 5 reach from 3 to 7 and would leave out 2, yet with 7 pages the
        // whole list is expected.
        QTest::newRow("7 pages, no gap") << 5 << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7};
        // The neighbours reach from 2 to 6, so 7 is the one page left out, and it still becomes a
        // gap.
        QTest::newRow("8 pages on 4: 1 and 2 touch") << 4 << 8 << QList<int>{1, 2, 3, 4, 5, 6, 0, 8};
        QTest::newRow("1 page") << 1 << 1 << QList<int>{1};
    }
    void footerWindow()
    {
        QFETCH(int, current);
        QFETCH(int, total);
        QFETCH(QList<int>, entries);
        QCOMPARE(list_kit::windowedPages(current, total), entries);
    }

    void layoutRules()
    {
        QVERIFY(!list_kit::listControlsWide(639));
        QVERIFY(list_kit::listControlsWide(640));
        // Four tiles and three gaps of 16: (448 - 48) / 4 = 100.
        QCOMPARE(list_kit::iconGridTileWidth(448), 100.0);
        QCOMPARE(list_kit::dateOnly(QDateTime(QDate(2026, 8, 15), QTime(17, 45, 3))), QDateTime(QDate(2026, 8, 15), QTime(0, 0)));
    }

    void introTexts_data()
    {
        QTest::addColumn<QString>("eyebrow");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("exampleLine");
        QTest::newRow("eyebrow capitalises the title") << " What is on your " << " Tomorrow's rally " << "CALENDAR" << "e.g., Tomorrow's rally";
        QTest::newRow("blank eyebrow and example count as absent") << "   " << "  " << "Calendar" << "";
    }
    void introTexts()
    {
        QFETCH(QString, eyebrow);
        QFETCH(QString, example);
        QFETCH(QString, title);
        QFETCH(QString, exampleLine);
        PageIntroState state(nullptr);
        state.setTitle(QStringLiteral("Calendar"));
        state.setEyebrow(eyebrow);
        state.setExample(example);
        QCOMPARE(state.titleText(), title);
        QCOMPARE(state.exampleText(), exampleLine);
        QCOMPARE(state.hasEyebrow(), !eyebrow.trimmed().isEmpty());
        if (state.hasEyebrow()) QCOMPARE(state.eyebrowText(), eyebrow.trimmed());
    }

    // Hidden for good per page key: other keys stay, the same key elsewhere hides too, and a
    // band of another root (its own preferences) is left alone.
    void introDismissalPersists()
    {
        TestEnv env;
        TestEnv otherRoot;
        // The bands keep a pointer to the preferences, so both environments are declared first and
        // outlive them.
        PageIntroBands bands(&env.preferences());
        PageIntroBands otherBands(&otherRoot.preferences());
        {
            PageIntroState calendar(&bands);
            // Without a page key there is nothing to look up yet, so the dismissal is undecided.
            QCOMPARE(calendar.dismissal(), PageIntroState::Dismissal::pending);
            calendar.setPageKey(QStringLiteral("calendar"));
            QVERIFY(calendar.shown());
            PageIntroState sameKey(&bands);
            sameKey.setPageKey(QStringLiteral("calendar"));
            PageIntroState other(&bands);
            other.setPageKey(QStringLiteral("ads"));
            PageIntroState elsewhere(&otherBands);
            elsewhere.setPageKey(QStringLiteral("calendar"));
            calendar.dismiss();
            QVERIFY(!calendar.shown());
            QVERIFY(!sameKey.shown());
            QVERIFY(other.shown());
            QVERIFY(elsewhere.shown());
        }
        QCOMPARE(env.preferences().getBool(QStringLiteral("pageIntroCard.dismissed.calendar")), std::optional<bool>(true));
        QVERIFY(!env.preferences().contains(QStringLiteral("pageIntroCard.dismissed.ads")));
        QVERIFY(!otherRoot.preferences().contains(QStringLiteral("pageIntroCard.dismissed.calendar")));
        // The earlier states ended with the block, so this one can learn of the dismissal just
        // through the bands and their preferences.
        PageIntroState reopened(&bands);
        reopened.setPageKey(QStringLiteral("calendar"));
        QCOMPARE(reopened.dismissal(), PageIntroState::Dismissal::hidden);
    }
};
MORVANE_TEST(ListKitTest)

#include "list_kit_tests.moc"
