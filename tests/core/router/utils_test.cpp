/*
 * Checks helper functions by their results: width breakpoints, relative times, counts, currency
 * symbols, link kinds, hand-off payloads, help topics and page transition values. A slot ending in
 * _data fills a table, and Qt Test then runs the slot of the same name once for each row, with
 * QFETCH reading the row's columns. The other slots hold their cases inline. Only the breakpoint
 * test needs a service environment; the rest call functions directly and share no state.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "models/help_content.h"
#include "state/conversation_handoff.h"
#include "utils/format_utils.h"
#include "utils/link_classifier.h"
#include "utils/page_transitions.h"
#include "utils/responsive_utils.h"
#include "routing/role_based_navigation.h"

#include <QTest>

// Table columns hold their values by metatype, so both enums are declared here, ahead of the
// addColumn and QFETCH calls that use them.
Q_DECLARE_METATYPE(LayoutBreakpoint)
Q_DECLARE_METATYPE(LinkKind)

class FormattingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows sit on both sides of each limit. A limit belongs to the wider class: 599 is compact
    // and 600 is medium. 839.9 must stay medium, so a fractional width may not be rounded up to
    // 840 before it is compared.
    void breakpoints_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<LayoutBreakpoint>("expected");
        QTest::newRow("599") << 599.0 << LayoutBreakpoint::compact;
        QTest::newRow("600") << 600.0 << LayoutBreakpoint::medium;
        QTest::newRow("839") << 839.0 << LayoutBreakpoint::medium;
        QTest::newRow("839.9") << 839.9 << LayoutBreakpoint::medium;
        QTest::newRow("840") << 840.0 << LayoutBreakpoint::expanded;
    }
    void breakpoints()
    {
        QFETCH(double, width);
        QFETCH(LayoutBreakpoint, expected);
        QCOMPARE(ResponsiveUtils::breakpointFor(width), expected);
        TestEnv env;
        // homeForBreakpoint takes no width; it reads this shared value from the services. Writing
        // the row's width here sends the same number through both paths, so 839.9 must give
        // "/unified-home" and 840 "/dashboard".
        env.services().made<WindowWidth>().value = width;
        // The root's window decides the home of its breakpoint.
        QCOMPARE(RoleBasedNavigation::homeForBreakpoint(env.services()),
                 expected == LayoutBreakpoint::expanded ? QStringLiteral("/dashboard") : QStringLiteral("/unified-home"));
    }

    // Units are cut down, not rounded: 59 * 60 + 59 = 3599 seconds is still "59m ago". The month
    // rows fit whole 30-day months, as 45 / 30 gives 1 and 364 / 30 gives 12. So "12mo ago" is a
    // legal result just before the text changes to years.
    void relativeTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("expected");
        QTest::newRow("59 s") << qint64(59) << "59s ago";
        QTest::newRow("60 s") << qint64(60) << "1m ago";
        QTest::newRow("59 min") << qint64(59 * 60 + 59) << "59m ago";
        QTest::newRow("23 h") << qint64(23 * 3600) << "23h ago";
        QTest::newRow("29 d") << qint64(29 * 86400) << "29d ago";
        QTest::newRow("45 d") << qint64(45 * 86400) << "1mo ago";
        QTest::newRow("364 d") << qint64(364 * 86400) << "12mo ago";
        QTest::newRow("400 d") << qint64(400 * 86400) << "1y ago";
    }
    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, expected);
        // A fixed present is passed in, so no row depends on the machine's clock.
        const QDateTime now = QDateTime::fromString("2026-03-04T09:15:02", Qt::ISODate);
        QCOMPARE(formatRelativeTime(now.addSecs(-secondsAgo), now), expected);
        // A missing time is not an error and has its own text. This check does not use the row and
        // simply repeats with each one.
        QCOMPARE(formatRelativeTime(std::nullopt, now), QStringLiteral("Never"));
    }

    // From 1000 on, the number is shortened with one decimal. The unit is picked before rounding:
    // 999999 is below a million, so it is divided by 1000, and 999.999 then prints as "1000.0K"
    // instead of moving up to "1.0M".
    void counts_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("999") << qint64(999) << "999";
        QTest::newRow("1000") << qint64(1000) << "1.0K";
        QTest::newRow("999999") << qint64(999999) << "1000.0K";
        QTest::newRow("1.5M") << qint64(1500000) << "1.5M";
    }
    void counts()
    {
        QFETCH(qint64, n);
        QFETCH(QString, expected);
        QCOMPARE(formatCount(n), expected);
    }

    // The lookup accepts a lower case code, and a code without a symbol comes back in upper case,
    // so the caller still has something to print.
    void currency_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("eur lower case") << "eur" << "€";
        QTest::newRow("HKD") << "HKD" << "HK$";
        QTest::newRow("unknown") << "xyz" << "XYZ";
    }
    void currency()
    {
        QFETCH(QString, code);
        QFETCH(QString, expected);
        QCOMPARE(currencySymbol(code), expected);
    }

    // An empty text in the last three columns stands for a value that is absent. The rows pin
    // which rule wins: an app path such as "/tasks/abc" names an entity, but the same path behind
    // a host does not, while a file extension counts in both forms.
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<LinkKind>("kind");
        QTest::addColumn<QString>("entityId");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("extension");
        QTest::newRow("task with query") << "/tasks/abc?x=1" << LinkKind::task << "abc" << "" << "";
        // Surrounding spaces are dropped, and the id is the segment after "/team/member/", so the
        // trailing "edit" does not become part of it.
        QTest::newRow("team member") << " /team/member/u7/edit " << LinkKind::teamMember << "u7" << "" << "";
        QTest::newRow("goals alone") << "/goals/" << LinkKind::external << "" << "" << "";
        QTest::newRow("capital PDF") << "https://x.test/files/Report.PDF" << LinkKind::pdf << "" << "Report.PDF" << "pdf";
        // A last segment that is just "pdf" gives the kind and the extension, but there is no file
        // name to report. The query after it plays no part.
        QTest::newRow("signed pdf tail") << "https://x.test/d/abc/pdf?sig=1" << LinkKind::pdf << "" << "" << "pdf";
        QTest::newRow("full url app path") << "https://x.test/tasks/12" << LinkKind::external << "" << "" << "";
        QTest::newRow("full url image") << "https://x.test/tasks/a.png" << LinkKind::image << "" << "a.png" << "png";
        // The dot stands in an earlier segment, so it must not be taken for the start of an
        // extension. Searching the whole path for the last dot would find "2/file" here.
        QTest::newRow("dot before slash") << "https://x.test/v1.2/file" << LinkKind::external << "" << "" << "";
        QTest::newRow("sheet") << "data.csv" << LinkKind::spreadsheet << "" << "data.csv" << "csv";
        QTest::newRow("empty") << "  " << LinkKind::external << "" << "" << "";
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(LinkKind, kind);
        QFETCH(QString, entityId);
        QFETCH(QString, fileName);
        QFETCH(QString, extension);
        const LinkClassification c = classifyLink(link);
        QCOMPARE(c.kind, kind);
        // An absent value and an empty one compare equal here, so these three checks cannot tell
        // them apart.
        QCOMPARE(c.entityId.value_or(QString()), entityId);
        QCOMPARE(c.fileName.value_or(QString()), fileName);
        QCOMPARE(c.extension.value_or(QString()), extension);
    }

    // An expiry alone does not make a link signed; it needs the user id beside it. A "sig"
    // parameter is enough on its own.
    void signedUrls()
    {
        QVERIFY(isSignedExpiringUrl("https://x.test/a?exp=1&uid=2"));
        QVERIFY(!isSignedExpiringUrl("https://x.test/a?exp=1"));
        QVERIFY(isSignedExpiringUrl("https://x.test/a?sig=abc"));
    }

    // A route's extra is an untyped variant, and two forms are understood: a list of attachments
    // and a whole hand-off. Anything else, including an invalid variant, gives an empty hand-off
    // and not a failure.
    void handoffFromExtra()
    {
        QVERIFY(ConversationHandoff::fromExtra({}).isEmpty());
        QVERIFY(ConversationHandoff::fromExtra(QStringLiteral("text")).isEmpty());
        // A plain list is not a list of attachments.
        QVERIFY(ConversationHandoff::fromExtra(QVariantList{QStringLiteral("a1")}).isEmpty());
        Attachment a;
        a.id = QStringLiteral("a1");
        // The variant must carry exactly QList<Attachment>, which is what separates it from the
        // plain list refused above.
        const auto fromList = ConversationHandoff::fromExtra(QVariant::fromValue(QList<Attachment>{a}));
        QCOMPARE(fromList.attachments->size(), 1);
        QCOMPARE(fromList.attachments->first().id, QStringLiteral("a1"));
        QVERIFY(!fromList.snapshot && !fromList.prefilledText);
        ConversationHandoff h;
        h.prefilledText = QStringLiteral("hi");
        h.snapshot = ScreenSnapshot{QStringLiteral("dashboard"), {}, {}, {}, {}};
        const auto same = ConversationHandoff::fromExtra(QVariant::fromValue(h));
        QCOMPARE(same.prefilledText.value_or(QString()), "hi");
        QCOMPARE(same.snapshot->source, QStringLiteral("dashboard"));
        // A part that was never set stays absent after the round trip; it does not turn into an
        // empty list.
        QVERIFY(!same.attachments);
    }
};
MORVANE_TEST(FormattingTest)

class HelpContentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A prefix matches up to the end of a path segment, so "/goals/42" and "/goals?x=1" match but
    // "/goalsx" does not. For the same reason "/team/abc" has a topic and "/team-selector" has
    // none. "/settings" has no topic of its own although "/settings/accounts" below it does.
    void routeToTopic_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("topic"); // empty: none
        QTest::newRow("goals sub") << "/goals/42" << "goalsStrategy";
        QTest::newRow("goals query") << "/goals?x=1" << "goalsStrategy";
        QTest::newRow("goals letters") << "/goalsx" << "";
        QTest::newRow("team dash") << "/team-selector" << "";
        QTest::newRow("team id") << "/team/abc" << "teamSupporters";
        QTest::newRow("profile") << "/profile" << "";
        QTest::newRow("settings") << "/settings" << "";
        QTest::newRow("root") << "/" << "";
        QTest::newRow("digest") << "/digest" << "checkIns";
        QTest::newRow("digests") << "/digests" << "checkIns";
        QTest::newRow("audit") << "/audit" << "watching";
        QTest::newRow("settings accounts") << "/settings/accounts" << "accounts";
    }
    void routeToTopic()
    {
        QFETCH(QString, route);
        QFETCH(QString, topic);
        const auto found = routeToHelpTopic(route);
        // No topic is turned into an empty text, so one comparison covers rows with and without a
        // match.
        QCOMPARE(found ? helpTopicName(*found) : QString(), topic);
    }

    // Pins the size of the fixed help tables and a few entries by position, so adding, removing or
    // moving an entry can require a change here. The loop checks the rule each prompt keeps: at
    // least one topic and exactly two examples, with the question printed on failure.
    void tables()
    {
        const auto& prompts = helpPrompts();
        QCOMPARE(prompts.size(), 35);
        QCOMPARE(prompts.at(8).question, QStringLiteral("How do I get you to send an email?"));
        for (const auto& p : prompts) {
            QVERIFY2(!p.topics.isEmpty() && p.examples.size() == 2, qPrintable(p.question));
        }
        const auto& howTos = helpHowTos();
        QCOMPARE(howTos.size(), 5);
        QCOMPARE(howTos.first().action->label, QStringLiteral("Get my invite PDF"));
        QCOMPARE(howTos.first().primaryTopic(), HelpTopic::teamSupporters);
        // This text carries the "HelpTopic." prefix, unlike the bare name from helpTopicName used
        // above.
        QCOMPARE(helpTopicText(HelpTopic::accounts), QStringLiteral("HelpTopic.accounts"));
        // A name that matches no topic gives no value instead of some default topic.
        QCOMPARE(helpTopicFromName("Ads"), std::nullopt);
    }
};
MORVANE_TEST(HelpContentTest)

class PageTransitionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The specs are plain values evaluated at a progress from 0 to 1, so no window or running
    // animation is needed.
    void specs()
    {
        const auto fade = PageTransitions::spec(PageTransitionKind::fade);
        QCOMPARE(fade.forwardMs, 250);
        QCOMPARE(fade.reverseMs, 300);
        QCOMPARE(fade.opacityAt(0), 0.0);
        QCOMPARE(fade.opacityAt(1), 1.0);

        // The platform is passed in, so the result is the same on whichever system the tests run.
        const auto android = PageTransitions::spec(PageTransitionKind::platform, TransitionPlatform::android);
        QCOMPARE(android.forwardMs, 300);
        // 90 of the 300 ms is a progress of 0.3, where the fade is already complete; at 45 ms, or
        // 0.15, it must still be under way.
        QCOMPARE(android.opacityAt(90.0 / 300.0), 1.0); // fully opaque after 90 ms
        QVERIFY(android.opacityAt(45.0 / 300.0) < 1.0);
        QCOMPARE(android.offsetXAt(0), 1.0);

        const auto windows = PageTransitions::spec(PageTransitionKind::platform, TransitionPlatform::windows);
        QVERIFY(windows.fades);
        QCOMPARE(windows.offsetXAt(0), 0.0);

        // The two slides differ in the sign of the starting offset.
        QCOMPARE(PageTransitions::spec(PageTransitionKind::slideLeft).offsetXAt(0), -1.0);
        QCOMPARE(PageTransitions::spec(PageTransitionKind::slideRight).offsetXAt(0), 1.0);
        const auto scale = PageTransitions::spec(PageTransitionKind::scale);
        QCOMPARE(scale.scaleAt(0), 0.8);
        QCOMPARE(scale.opacityAt(0), 0.0);
        QCOMPARE(scale.opacityAt(0.5), 0.5); // the opacity follows the raw animation
        // The curve is symmetric, so half the time gives half the way. The tolerance allows for a
        // result that is calculated and not exact.
        QVERIFY(qAbs(PageTransitionSpec::curve(PageTransitionSpec::Curve::easeInOut, 0.5) - 0.5) < 1e-6);
    }
};
MORVANE_TEST(PageTransitionsTest)

#include "utils_test.moc"
