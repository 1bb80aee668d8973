#include "shell_fixture.h"

#include "support/sent_requests.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "app/theme_provider.h"
#include "local_backend.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "theme/app_theme.h"
#include "widgets/app/app_root_bridge.h"
#include "widgets/shell/menu_column_model.h"

#include <QDir>
#include <QQuickItem>
#include <QTest>

// The signed-in shell in the real window with the conversation column filled by the local
// backend's conversation endpoints: what a row shows, opening one, the delete flow through the
// menu and the dialog, and the pictures of the filled shell with the account menu open.
class SidebarViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ShellFixture> m_fixture;
    std::unique_ptr<WindowHarness> m_window;

    QQuickItem* shown(const char* name) const { return m_window->item(QString::fromLatin1(name), true); }
    int deleteRequests() const
    {
        int n = 0;
        for (const loopback::Request& r : m_fixture->env.server().requests()) n += r.method == QLatin1String("DELETE");
        return n;
    }
    // The rows a list has made (its delegates hang in the visual tree only).
    static void collectRows(QQuickItem* item, const QString& name, QList<QQuickItem*>& out)
    {
        if (item->objectName() == name && shownOnScreen(item)) out.append(item);
        for (QQuickItem* child : item->childItems()) collectRows(child, name, out);
    }
    QList<QQuickItem*> rows(const char* name = "conversationRow") const
    {
        QList<QQuickItem*> out;
        collectRows(m_window->window()->contentItem(), QString::fromLatin1(name), out);
        return out;
    }
    // "label:chip" of each menu row with a chip, "label" of the others.
    QStringList menuRows() const
    {
        QStringList out;
        for (QQuickItem* row : rows("menuRow")) {
            if (row->property("kind").toInt() != MenuColumnModel::Entry) continue;
            const int chip = row->property("chip").toInt();
            out.append(row->property("label").toString() + (chip >= 0 ? QLatin1Char(':') + QString::number(chip) : QString()));
        }
        return out;
    }
    QQuickItem* rowTitled(const QString& title) const
    {
        for (QQuickItem* row : rows()) {
            QQuickItem* t = findVisualItem(row, QStringLiteral("conversationTitle"));
            if (t && t->property("text").toString() == title) return row;
        }
        return nullptr;
    }
    void open(const QString& location, bool conversations = true)
    {
        m_fixture = std::make_unique<ShellFixture>();
        // The backend dates its rows by the wall clock, a moment before the client reads them.
        m_fixture->env.clock().set(QDateTime::currentDateTime().addSecs(30));
        m_fixture->signIn();
        // Whatever the test does not answer itself, the local backend's areas answer.
        m_fixture->env.server().setFallback([](const loopback::Request& request) {
            for (const char* service : {"api", "sm", "ai"}) {
                if (auto reply = LocalBackend::answer(QString::fromLatin1(service), request)) return *reply;
            }
            return loopback::Reply::empty(404);
        });
        // The views navigate through the application's navigator, as in the app.
        m_fixture->env.services().setNavigator(m_fixture->router->navigator());
        m_window = std::make_unique<WindowHarness>(m_fixture->env.services(), QSize(1400, 900));
        QVERIFY2(m_window->window(), qPrintable(m_window->errors()));
        m_fixture->router->go(location);
        if (!conversations) return;
        QTRY_VERIFY(shown("appSidebar"));
        QTRY_VERIFY(rows().size() >= 10);
    }
    void rightClick(QQuickItem* item)
    {
        const QPoint at = WindowHarness::centre(item);
        QTest::mousePress(m_window->window(), Qt::RightButton, {}, at);
        QTest::mouseRelease(m_window->window(), Qt::RightButton, {}, at);
    }

private Q_SLOTS:
    void cleanup()
    {
        m_window.reset();
        m_fixture.reset();
        NO_QML_WARNINGS();
    }

    void rowsShowTitleAgeAndLastMessage()
    {
        open(QStringLiteral("/conversation/conv-002"));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = rowTitled(QStringLiteral("Reply to the housing op-ed"))));
        QCOMPARE(findVisualItem(row, QStringLiteral("conversationAge"))->property("text").toString(), QStringLiteral("42m"));
        QQuickItem* last = findVisualItem(row, QStringLiteral("conversationLastMessage"));
        QVERIFY(last->isVisible());
        QCOMPARE(last->property("text").toString(), QStringLiteral("I drafted a response that keeps to the facts."));
        // The open conversation's row is the one selected.
        QVERIFY(row->property("selected").toBool());
        QVERIFY(!rowTitled(QStringLiteral("Weekly briefing for the board"))->property("selected").toBool());
        // A click opens another one.
        const QString target = QStringLiteral("/conversation/conv-003");
        for (int attempt = 0; attempt < 10 && m_fixture->router->currentLocation() != target; ++attempt) {
            if (QQuickItem* other = rowTitled(QStringLiteral("Town hall follow-up"))) m_window->click(other);
            (void)QTest::qWaitFor([&] { return m_fixture->router->currentLocation() == target; }, 200);
        }
        QCOMPARE(m_fixture->router->currentLocation(), target);
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("selected");
        // The backend keeps deletions for its run: each row deletes another conversation.
        QTest::newRow("cancel") << "conv-003" << "Town hall follow-up" << false << false;
        QTest::newRow("another one") << "conv-004" << "Thread on the budget vote" << true << false;
        QTest::newRow("the open one") << "conv-005" << "Volunteer drive post" << true << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(QString, id);
        QFETCH(QString, title);
        QFETCH(bool, confirm);
        QFETCH(bool, selected);
        open(selected ? QStringLiteral("/conversation/") + id : QStringLiteral("/conversation/conv-001"));
        // A reload may still replace the rows: click the row shown once the menu is up.
        QQuickItem* menuRow = nullptr;
        for (int attempt = 0; attempt < 10 && !menuRow; ++attempt) {
            QQuickItem* row = nullptr;
            QTRY_VERIFY((row = rowTitled(title)));
            rightClick(row);
            (void)QTest::qWaitFor([&] { return (menuRow = findVisualItem(m_window->window()->contentItem(), QStringLiteral("customMenuRow"), true)); },
                            200);
        }
        QVERIFY(menuRow);
        QVERIFY(waitForAnimations(m_window->window()));
        m_window->click(menuRow);
        QQuickItem* body = nullptr;
        QTRY_VERIFY((body = shown("dialogBody")));
        QCOMPARE(body->property("text").toString(), QStringLiteral("Delete \"%1\"? This cannot be undone.").arg(title));
        SentRequests sent(m_fixture->env.server(), m_fixture->env.services().http());
        m_window->click(shown(confirm ? "destructiveConfirmButton" : "cancelButton"));
        QTRY_VERIFY(!shown("dialogBody"));
        if (!confirm) {
            QVERIFY(sent.settle());
            QCOMPARE(deleteRequests(), 0);
            QVERIFY(rowTitled(title));
            return;
        }
        QTRY_COMPARE(deleteRequests(), 1);
        QTRY_VERIFY(!rowTitled(title));
        QTRY_COMPARE(m_fixture->router->currentPath(),
                     selected ? QStringLiteral("/dashboard") : QStringLiteral("/conversation/conv-001"));
    }

    // The menu columns' chips show the local backend's counts, those of its lists as many as
    // the lists hold (5 tasks, 32 notes, 30 goals, 40 rules); a count of 0 shows none, and the
    // setup column adds a row per provider with streams, in the fixed provider order.
    void menuChips_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("command centre") << "/tasks"
                                        << QStringList{"Notifications:6", "System Alerts", "Tasks:11", "Calendar", "Notes:36", "Contacts:28"};
        QTest::newRow("setup") << "/goals" << QStringList{"Goals:30", "Decisions:40", "Projects:5", "Instagram:1", "Cameras"};
    }
    void menuChips()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, expected);
        open(location, false);
        QTRY_VERIFY(shown("menuListColumn"));
        for (const QString& row : expected) {
            if (row == QLatin1String("Cameras")) {
                QTRY_VERIFY(!menuRows().isEmpty());
                QVERIFY2(!menuRows().contains(row), "no demo camera feeds: no Cameras row");
                continue;
            }
            QTRY_VERIFY2(menuRows().contains(row), qPrintable(menuRows().join(", ") + " lacks " + row));
        }
    }

    void screenshots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "sidebar_light.png";
        QTest::newRow("dark") << true << "sidebar_dark.png";
    }
    void screenshots()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        open(QStringLiteral("/conversation/conv-001"));
        auto* theme = qobject_cast<ThemeProvider*>(AppRootBridge::of(m_fixture->env.services()).themeProvider());
        theme->setThemeMode(dark ? ThemeProvider::ThemeMode::Dark : ThemeProvider::ThemeMode::Light);
        QVERIFY2(!m_window->item(QStringLiteral("accountMenuName")), "the account menu is made at its first opening");
        m_window->click(shown("userAvatarSlot"));
        QTRY_VERIFY(shown("accountMenuName"));
        const QImage image = m_window->settledGrab();
        theme->setThemeMode(ThemeProvider::ThemeMode::System);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(1400, 900));
        QVERIFY(image.save(QDir(QStringLiteral(MORVANE_SIDEBAR_SHOTS_OUT)).filePath(file)));
    }
};
MORVANE_TEST(SidebarViewTest)

#include "sidebar_view_test.moc"
