// The briefing view's small rules: palette slots, the "… ago" texts and the goal horizon labels.

#include "support/test_main.h"
#include "theme/app_theme.h"
#include "features/home/briefing/briefing_rules.h"

#include <QTest>

class BriefingRulesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paletteSlots()
    {
        // One code point counts once, whether it takes one UTF-16 unit or two.
        QCOMPARE(briefing::paletteHash(QStringLiteral("ab")), qint64('a') * 31 + 'b');
        QCOMPARE(briefing::paletteHash(QString::fromUcs4(U"a\U0001F600")), qint64('a') * 31 + 0x1F600);
        // Long ids stay within 31 bits.
        QVERIFY(briefing::paletteHash(QString(200, QLatin1Char('z'))) < (qint64(1) << 31));

        // Two ids of one slot get neighbouring slots; the 13th module differs from the 12th.
        QStringList ids;
        for (int i = 0; i < 13; ++i) ids << QStringLiteral("module_") + QString::number(i);
        const QHash<QString, int> given = briefing::assignModuleSlots(ids);
        QSet<int> first12;
        for (int i = 0; i < 12; ++i) first12.insert(given.value(ids.at(i)));
        QCOMPARE(first12.size(), 12);
        QVERIFY(given.value(ids.at(12)) != given.value(ids.at(11)));
        // "a" and "m" share slot 1 (97 and 109 mod 12): the later takes the next one.
        const QHash<QString, int> pair = briefing::assignModuleSlots({QStringLiteral("a"), QStringLiteral("m")});
        QCOMPARE(pair.value(QStringLiteral("a")), 97 % 12);
        QCOMPARE(pair.value(QStringLiteral("m")), (97 % 12 + 1) % 12);
    }

    void moduleTextInTheDarkTheme_data()
    {
        QTest::addColumn<QColor>("module");
        QTest::newRow("near black first slot") << QColor(0x13, 0x03, 0x03);
        QTest::newRow("deep indigo") << QColor(0x39, 0x49, 0xAB);
        QTest::newRow("light enough already") << QColor(0x7C, 0xB3, 0x42);
    }
    void moduleTextInTheDarkTheme()
    {
        QFETCH(QColor, module);
        const QColor ink = briefing::moduleTextColorDark(module);
        // Readable over the dark card, the hue kept; a colour already light enough is the
        // theme's own dark-mode accent.
        QVERIFY2(ink.toHsl().lightnessF() >= 0.59, qPrintable(ink.name()));
        QCOMPARE(ink.alpha(), 255);
        if (module.toHsl().saturationF() > 0.1) QVERIFY(qAbs(ink.toHsl().hslHue() - module.toHsl().hslHue()) <= 2);
        if (module == QColor(0x7C, 0xB3, 0x42)) QCOMPARE(ink, AppTheme::accentText(module, true));
    }

    void relativeTime_data()
    {
        QTest::addColumn<qint64>("secondsAgo");
        QTest::addColumn<QString>("text");
        const qint64 day = 86400;
        QTest::newRow("future") << qint64(-5) << "just now";
        QTest::newRow("59 s") << qint64(59) << "just now";
        QTest::newRow("60 s") << qint64(60) << "1 minute ago";
        QTest::newRow("2 h") << qint64(7200) << "2 hours ago";
        QTest::newRow("6 d") << 6 * day << "6 days ago";
        QTest::newRow("7 d") << 7 * day << "1 week ago";
        QTest::newRow("29 d") << 29 * day << "4 weeks ago";
        QTest::newRow("30 d") << 30 * day << "1 month ago";
        QTest::newRow("364 d") << 364 * day << "12 months ago";
        QTest::newRow("365 d") << 365 * day << "1 year ago";
    }
    void relativeTime()
    {
        QFETCH(qint64, secondsAgo);
        QFETCH(QString, text);
        const QDateTime now(QDate(2026, 3, 4), QTime(12, 0));
        QCOMPARE(briefing::relativeTime(now.addSecs(-secondsAgo), now), text);
    }

    void horizonLabel_data()
    {
        QTest::addColumn<QString>("horizon");
        QTest::addColumn<QString>("label");
        const QDateTime now = QDateTime(QDate(2026, 3, 4), QTime(12, 0)).toUTC();
        QTest::newRow("+36 h") << now.addSecs(36 * 3600).toString(Qt::ISODate) << "1d to go";
        QTest::newRow("+12 h") << now.addSecs(12 * 3600).toString(Qt::ISODate) << "today";
        QTest::newRow("-25 h") << now.addSecs(-25 * 3600).toString(Qt::ISODate) << "overdue 1d";
        QTest::newRow("not a time") << "soon" << "";
        QTest::newRow("empty") << "" << "";
    }
    void horizonLabel()
    {
        QFETCH(QString, horizon);
        QFETCH(QString, label);
        const QDateTime now(QDate(2026, 3, 4), QTime(12, 0));
        QCOMPARE(briefing::horizonLabel(horizon, now).value_or(QString()), label);
    }
};

MORVANE_TEST(BriefingRulesTests)
#include "briefing_rules_tests.moc"
