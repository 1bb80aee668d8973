/*
 * Checks the shell's navigation rules through direct calls, without opening a window. The rules
 * are reached in two ways: through ShellNav, whose rail and scope functions return variant lists,
 * and through the shell_nav functions, which work on C++ types. The helpers at the top turn
 * subjects into variant maps on the way in and scope rows into short strings on the way out, so
 * expected columns can be written as lists of text. Only the drawer test needs a TestEnv, since it
 * reads the shared modal count.
 */
#include "support/test_env.h"
#include "support/test_main.h"

#include "state/modal_presence.h"
#include "widgets/shell/shell_nav_rules.h"

#include <QMetaEnum>
#include <QSignalSpy>
#include <QTest>

namespace {
Subject subjectOf(const char* id, const char* name, const char* category)
{
    Subject s;
    s.id = QString::fromLatin1(id);
    s.name = QString::fromLatin1(name);
    s.category = QString::fromLatin1(category);
    return s;
}

// Renders a row as kind:text, with a trailing * when it is selected, for example "subject:North*".
// A row whose key differs from its kind gets the key added, so the comparison fails with a text
// that shows the mismatch.
QStringList scopeTexts(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& r : rows) {
        const QVariantMap m = r.toMap();
        QString kind = QString::fromLatin1(QMetaEnum::fromType<ScopeRowKind::Value>().valueToKey(m.value("kind").toInt()));
        // valueToKey() returns null for a number outside the enum, which leaves kind empty;
        // indexing its first character would then be out of range.
        if (!kind.isEmpty()) kind[0] = kind[0].toLower();
        // The row's item is named after its kind.
        if (m.value("key").toString() != kind) kind += QStringLiteral("(key ") + m.value("key").toString() + QLatin1Char(')');
        out.append(kind + QLatin1Char(':') + m.value("text").toString()
                   + (m.value("selected").toBool() ? QStringLiteral("*") : QString()));
    }
    return out;
}

// The map keys must be id, name and category, the form in which scopeRows() is handed its subjects
// here.
QVariantList subjectMaps(const QList<Subject>& subjects)
{
    QVariantList out;
    for (const Subject& s : subjects) out.append(QVariantMap{{"id", s.id}, {"name", s.name}, {"category", s.category}});
    return out;
}
} // namespace

class ShellNavRulesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void railSelection_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("selected");
        QTest::newRow("home") << "/unified-home" << "conversation";
        // Neither the conversation's id nor the query string may affect the match, and the area is
        // the same one that /unified-home selects.
        QTest::newRow("a conversation") << "/conversation/c1?x=1" << "conversation";
        QTest::newRow("dashboard") << "/dashboard" << "dashboard";
        QTest::newRow("no area") << "/help" << "";
        QTest::newRow("scope has no icon") << "/scope" << "";
        QTest::newRow("settings") << "/settings/theme" << "settings";
    }
    void railSelection()
    {
        QFETCH(QString, location);
        QFETCH(QString, selected);
        // Collects the mode of each marked entry instead of stopping at the first, so two icons
        // lit at once fail the comparison. An empty expected value means that no icon may be
        // marked.
        QStringList marked;
        for (const QVariant& v : ShellNav::railEntries(location)) {
            if (v.toMap().value("selected").toBool()) marked.append(v.toMap().value("mode").toString());
        }
        QCOMPARE(marked, selected.isEmpty() ? QStringList{} : QStringList{selected});
    }

    void railOrderAndRoutes()
    {
        QStringList seen;
        // The string holds label, route and a "|b" for entries at the bottom, so one comparison
        // pins the order, the targets and the placement together.
        for (const RailEntry& e : shell_nav::railEntries()) seen.append(e.label + QLatin1Char('>') + e.route + (e.bottom ? "|b" : ""));
        QCOMPARE(seen, (QStringList{"Dashboard>/dashboard", "New conversation>/unified-home", "Setup>/profile/research-context|b",
                                    "Command Center>/ccc|b", "Settings>/settings/privacy|b"}));
    }

    void scopeColumn_data()
    {
        QTest::addColumn<QList<Subject>>("subjects");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("addAnother");
        // With no subjects the "all" row is still there, and an empty current id selects it.
        QTest::newRow("none") << QList<Subject>{} << "" << QStringList{"header:What you run", "all:Everything you run*"}
                              << "Add another place";
        // The subjects arrive as North, East and come out sorted by name. A single category gets
        // no section row, and its noun appears in the header and the add label.
        QTest::newRow("one category")
            << QList<Subject>{subjectOf("b", "North", "REGION"), subjectOf("a", "East", "REGION")} << "b"
            << QStringList{"header:Pick a constituency", "all:Everything you run", "subject:East", "subject:North*",
                           "add:+ Add another constituency"}
            << "Add another constituency";
        // Groups follow their first name after sorting: Alpha puts the REGION group ahead of the
        // FARM group, although a farm comes first in the input. The current id "nobody" matches no
        // subject, so nothing is starred, not even the "all" row.
        QTest::newRow("two categories, order of first name")
            << QList<Subject>{subjectOf("1", "beta", "FARM"), subjectOf("2", "Alpha", "REGION"), subjectOf("3", "alpha2", "FARM")}
            << "nobody"
            << QStringList{"header:Pick a place you run", "all:Everything you run", "section:Constituencies", "subject:Alpha",
                           "add:+ Add another constituency", "section:Farms", "subject:alpha2", "subject:beta",
                           "add:+ Add another farm"}
            << "Add another place you run";
        // Two spellings of one category make two sections and the general header, yet both yield
        // the same noun, so the add label stays specific.
        QTest::newRow("letter case splits groups, not the label")
            << QList<Subject>{subjectOf("1", "A", "ORGANIZATION"), subjectOf("2", "B", "organization")} << ""
            << QStringList{"header:Pick a place you run", "all:Everything you run*", "section:Branches", "subject:A",
                           "add:+ Add another branch", "section:Branches", "subject:B", "add:+ Add another branch"}
            << "Add another branch";
    }
    void scopeColumn()
    {
        QFETCH(QList<Subject>, subjects);
        QFETCH(QString, current);
        QFETCH(QStringList, rows);
        QFETCH(QString, addAnother);
        QCOMPARE(scopeTexts(ShellNav::scopeRows(subjectMaps(subjects), current)), rows);
        QCOMPARE(shell_nav::addAnotherLabel(subjects), addAnother);
    }

    void plurals_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("plural");
        QTest::newRow("region") << "REGION" << "Constituencies";
        QTest::newRow("organization") << "ORGANIZATION" << "Branches";
        QTest::newRow("place") << "PLACE" << "Sites";
        // The lookup ignores letter case, since lower-case "farm" finds its plural; an unknown
        // category such as "SHIP" falls back to "Places".
        QTest::newRow("farm") << "farm" << "Farms";
        QTest::newRow("other") << "SHIP" << "Places";
    }
    void plurals()
    {
        QFETCH(QString, category);
        QFETCH(QString, plural);
        QCOMPARE(shell_nav::categoryPlural(category), plural);
    }

    void centredBody_data()
    {
        QTest::addColumn<double>("pane");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("body");
        QTest::newRow("1000") << 1000.0 << 1280.0 << 808.0;
        QTest::newRow("1600") << 1600.0 << 1280.0 << 1280.0;
        QTest::newRow("page maximum") << 1600.0 << 900.0 << 900.0;
        QTest::newRow("narrower than the margins") << 150.0 << 1280.0 << 150.0;
        // Subtracting the margins would leave 192 - 192 = 0, so at this width the body takes the
        // whole pane instead.
        QTest::newRow("exactly the margins") << 192.0 << 1280.0 << 192.0;
    }
    void centredBody()
    {
        QFETCH(double, pane);
        QFETCH(double, maxWidth);
        QFETCH(double, body);
        QCOMPARE(shell_nav::centredBodyWidth(pane, maxWidth), body);
    }

    void expandedFrom840()
    {
        QVERIFY(!ShellNav::isExpanded(839));
        QVERIFY(ShellNav::isExpanded(840));
    }

    void edgeSwipe_data()
    {
        QTest::addColumn<QList<double>>("moves");
        QTest::addColumn<int>("opens");
        QTest::newRow("leftward") << QList<double>{-10, -30, -40} << 0;
        QTest::newRow("25 px right") << QList<double>{25} << 1;
        // 12 + 12 = 24 does not open the drawer: the threshold has to be exceeded, not just
        // reached.
        QTest::newRow("exactly 24 px") << QList<double>{12, 12} << 0;
        // The running total is 20, 30, 70, 110. It passes 24 at the second move, and the later
        // ones must not ask again within the same drag.
        QTest::newRow("further movement after opening") << QList<double>{20, 10, 40, 40} << 1;
        // As a net distance the drag goes 20, 10, 20, 25 and opens on the last move.
        QTest::newRow("back and forth") << QList<double>{20, -10, 10, 5} << 1;
    }
    void edgeSwipe()
    {
        QFETCH(QList<double>, moves);
        QFETCH(int, opens);
        EdgeSwipeTracker tracker;
        QSignalSpy spy(&tracker, &EdgeSwipeTracker::openRequested);
        tracker.begin();
        for (double dx : moves) tracker.move(dx);
        QCOMPARE(spy.count(), opens);
        tracker.begin(); // a new drag may open again
        // Gives one more signal in each row only if begin() cleared the old drag. After the
        // leftward row a kept total of -80 would make this -50, and after an opened one the
        // request would stay spent.
        tracker.move(30);
        QCOMPARE(spy.count(), opens + 1);
    }

    void drawerRestoresOverlayCount()
    {
        TestEnv env;
        ModalPresence& presence = env.services().modalPresence();
        // Another overlay is already counted, so closing the drawer must take back its own entry
        // and not reset the count to zero. The exit() at the end balances this call.
        presence.enter();
        const int before = presence.count();
        ShellNav::of(env.services()).drawerOpened();
        QCOMPARE(presence.count(), before + 1);
        ShellNav::of(env.services()).drawerClosed();
        QCOMPARE(presence.count(), before);
        presence.exit();
    }

    void toneColours()
    {
        // QColor built from an RGB number ignores the top byte and is opaque, so this pins red D9,
        // green 53 and blue 4F at full opacity.
        QCOMPARE(ShellNav::toneColor("critical"), QColor(0xFFD9534F));
        QCOMPARE(ShellNav::toneColor("neutral"), ShellNav::toneColor("warning"));
        QCOMPARE(ShellNav::toneColor("info"), QColor(0xFF0078D4));
    }
};

MORVANE_TEST(ShellNavRulesTest)
#include "shell_nav_rules_test.moc"
