/*
 * Drives the pending action page in an application window against the loopback server. init()
 * serves a post record "p1" and a batch record "b1", then opens the shell over the fixture's
 * services. A test goes to a record through openPage(), which waits until the page's controller
 * holds that id and is ready. Items are then found by object name, tapped, and compared with the
 * record or with the requests the server kept. The fixture's own controller stays unset here,
 * because the page brings its own.
 */
#include "pending_fixture.h"

#include "support/json_literal.h"
#include "support/test_main.h"
#include "support/signed_in_shell.h"
#include "support/window_harness.h"

#include "app/auth_state.h"
#include "app/navigation_history.h"
#include "models/session_context.h"
#include "routing/app_router.h"
#include "routing/role_based_navigation.h"
#include "state/page_chrome_registry.h"
#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "widgets/router/router_bridge.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
QByteArray picture(QColor colour)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The media addresses are built on the given origin so that the page fetches them from the
// loopback server. Two images and one video make the expected thumbnail count 2, and the markup in
// the text is there for the plain-text check.
Json postRecord(const QString& origin)
{
    const std::string o = origin.toStdString();
    return Json{{"id", "p1"},
                {"actionType", "BROADCAST_POST"},
                {"status", "PENDING"},
                {"platform", "instagram"},
                {"action", "post"},
                {"leaderName", "Maya Chen"},
                {"campaignName", "Spring launch"},
                {"reason", "Your audience is most active this morning."},
                {"expiresAt", "2026-03-05T18:00:00Z"},
                {"content",
                 {{"text", "Our spring collection lands today. <b>Not bold</b> — come see it at the studio."},
                  {"media",
                   {{{"type", "IMAGE"}, {"url", o + "/media/a.png"}, {"filename", "a.png"}},
                    {{"type", "IMAGE"}, {"url", o + "/media/b.png"}, {"filename", "b.png"}},
                    {{"type", "VIDEO"}, {"url", o + "/media/v.mp4"}, {"filename", "v.mp4"}}}},
                  {"documents", {{{"url", o + "/media/brief.pdf"}, {"filename", "brief.pdf"}}}}}}};
}

// Only index 0 is approved, which gives the summary "6 recipients · 1 already approved" and one
// row that must ignore taps. Ids follow the index, so row 2 is "s2".
Json batchRecord()
{
    Json list = Json::array();
    const char* names[] = {"Ana Ruiz", "Bo Lindqvist", "Chidi Okafor", "Dana Levi", "Eitan Mor", "Fatima Noor"};
    for (int i = 0; i < 6; ++i) {
        list.push_back(Json{{"subjectId", numbered("s", i)},
                            {"name", names[i]},
                            {"channel", i % 2 ? "email" : "sms"},
                            {"message", "Hi! Thanks for coming to the open day — here is the recording I promised."},
                            {"approved", i == 0}});
    }
    return Json{{"id", "b1"}, {"actionType", "DM_REPLY"}, {"status", "PENDING"}, {"strategyId", "st1"},
                {"payload", {{"recipients", list}}}};
}
} // namespace

// The page in the application window: the content its record calls for, the decline dialog, and
// its look in both themes.
class PendingPageViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PendingFixture> m_fixture;
    SignedInShell m_shell;

    // Hidden items of that name on the page are passed over, and the result is null while there is
    // no page. Callers that read a property at once therefore wait for another item of the same
    // content first.
    QQuickItem* shown(const QString& name) const
    {
        QQuickItem* page = m_shell.window->currentPage(QStringLiteral("shellStack"));
        if (!page) return nullptr;
        for (QQuickItem* item : page->findChildren<QQuickItem*>(name)) {
            if (item->isVisible()) return item;
        }
        // List delegates hang in the item tree only.
        return m_shell.window->item(name, true);
    }
    // Waits for the shown item of that name.
    QQuickItem* waitShown(const QString& name) const
    {
        // The result is kept inside the condition, so the pointer returned is the one that ended
        // the wait, or null after 5000 ms.
        QQuickItem* found = nullptr;
        if (!QTest::qWaitFor([&] { return (found = shown(name)) != nullptr; }, 5000)) {
            qWarning("%s is not shown", qPrintable(name));
        }
        return found;
    }
    int readyThumbnails() const
    {
        // Repeater rows hang in the item tree only.
        int ready = 0;
        // The list serves as a stack for walking the tree. With no current page it starts with a
        // null entry, which is skipped, and the count is 0.
        QList<QQuickItem*> todo{m_shell.window->currentPage(QStringLiteral("shellStack"))};
        while (!todo.isEmpty()) {
            QQuickItem* item = todo.takeLast();
            if (!item) continue;
            if (item->objectName() == QLatin1String("thumbnail") && item->property("status").toInt() == 1) ++ready;
            todo.append(item->childItems());
        }
        return ready;
    }
    bool tap(const QString& name) const
    {
        QQuickItem* item = waitShown(name);
        // Laid out and still: the list places its rows after they are made.
        if (item && QTest::qWaitFor([&] { return item->width() > 0 && item->height() > 0; }, 5000)) {
            (void)m_shell.window->settledGrab();
            m_shell.window->click(item);
        }
        return item != nullptr;
    }
    PendingActionDetailController* controller() const
    {
        QQuickItem* page = m_shell.window->currentPage(QStringLiteral("shellStack"));
        return page ? qobject_cast<PendingActionDetailController*>(page->property("controller").value<QObject*>()) : nullptr;
    }
    void openPage(const QString& id)
    {
        RouterBridge::of(m_fixture->env().services()).go(QStringLiteral("/pending-action/") + id);
        QTRY_COMPARE(m_shell.window->currentPageName(QStringLiteral("shellStack")), QStringLiteral("page_PendingActionDetailPage"));
        // From p1 to b1 the page name stays the same, so the check above can pass on the old page.
        // The id tells the new page from the old one, and "ready" tells that its record is in.
        QTRY_VERIFY(controller() && controller()->actionId() == id && controller()->state() == QLatin1String("ready"));
    }

private Q_SLOTS:
    void init()
    {
        // The fixture comes first: the shell runs on its services, and the post record carries its
        // server's origin.
        m_fixture = std::make_unique<PendingFixture>();
        loopback::Server& server = m_fixture->server();
        server.route("GET", "/media/a.png", loopback::Reply::text(200, picture(QColor(0xE4405F)), "image/png"));
        server.route("GET", "/media/b.png", loopback::Reply::text(200, picture(QColor(0x3D4A94)), "image/png"));
        m_fixture->serve(QStringLiteral("p1"), postRecord(server.origin()));
        m_fixture->serve(QStringLiteral("b1"), batchRecord());
        QVERIFY2(m_shell.open(m_fixture->env().services(), QSize(1280, 1100)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The window goes while the services it was opened on still exist; the other way round it
        // would outlive them.
        m_shell.close();
        m_fixture.reset();
        NO_QML_WARNINGS();
    }

    void contentFollowsTheRecord()
    {
        openPage(QStringLiteral("p1"));
        QVERIFY(waitShown(QStringLiteral("markPostedButton")));
        QCOMPARE(shown(QStringLiteral("platformName"))->property("text").toString(), QStringLiteral("INSTAGRAM"));
        // Server text stays text.
        QCOMPARE(shown(QStringLiteral("postContentText"))->property("textFormat").toInt(), int(Qt::PlainText));

        openPage(QStringLiteral("b1"));
        QVERIFY(waitShown(QStringLiteral("approveAllButton")));
        QCOMPARE(shown(QStringLiteral("recipientsSummaryLine"))->property("text").toString(),
                 QStringLiteral("6 recipients · 1 already approved"));
        // Row 2 joins the selection and row 0 must not: a tap that took effect there would add
        // "s0" and turn the button's count into 2.
        QVERIFY(tap(QStringLiteral("recipientRow_2")));
        QVERIFY(tap(QStringLiteral("recipientRow_0"))); // approved: inert
        QCOMPARE(controller()->recipients()->selection(), QStringList{QStringLiteral("s2")});
        QCOMPARE(shown(QStringLiteral("approveSelectedButton"))->property("text").toString(), QStringLiteral("Approve selected (1)"));
    }

    // The shell's one bar titles the page "Approval Required" with a back control, in place of
    // whatever the page before it showed.
    void theBarTitlesTheApproval()
    {
        openPage(QStringLiteral("p1"));
        // The first two checks show what the page published to the registry, the later ones that
        // the window's title item carries it.
        QTRY_COMPARE(m_fixture->env().services().pageChrome().current().title.value_or(QString()), QStringLiteral("Approval Required"));
        QCOMPARE(m_fixture->env().services().pageChrome().current().showBack, std::optional<bool>(true));
        QQuickItem* title = m_shell.window->item(QStringLiteral("topBarTitle"), true);
        QVERIFY(title);
        QVERIFY(title->property("text").toString().contains(QStringLiteral("Approval Required")));
        QVERIFY(!m_shell.window->item(QStringLiteral("hideKeyboardButton"), true)); // only while the composer has the focus
    }

    void declineThroughTheDialog()
    {
        m_fixture->server().route("POST", "/broadcast/pending-actions/p1/reject", loopback::Reply::json(200, "{}"));
        openPage(QStringLiteral("p1"));
        QVERIFY(tap(QStringLiteral("manualDeclineButton")));
        QTRY_VERIFY(m_shell.window->item(QStringLiteral("declineReasonField"), true));
        // Typed with a space on either side; the body expected below holds "too early", so the
        // reason is trimmed before it is sent.
        m_shell.window->type(m_shell.window->item(QStringLiteral("declineReasonField"), true), QStringLiteral(" too early "));
        QQuickItem* confirm = m_shell.window->item(QStringLiteral("confirmButton"), true);
        QVERIFY(confirm);
        m_shell.window->click(confirm);
        QTRY_COMPARE(m_fixture->posts(QStringLiteral("/broadcast/pending-actions/p1/reject")).size(), 1);
        QCOMPARE(QString::fromUtf8(m_fixture->posts(QStringLiteral("/broadcast/pending-actions/p1/reject")).first().body),
                 QStringLiteral(R"({"reason":"too early"})"));
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "pending_light.png";
        QTest::newRow("dark") << true << "pending_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        AppTheme::of(m_fixture->env().services()).setDark(dark);
        openPage(QStringLiteral("p1"));
        // The two image thumbnails are in (the video has none).
        QTRY_COMPARE(m_fixture->server().count("GET", "/media/b.png"), 1);
        // A request seen by the server does not yet mean a picture on screen, so the thumbnails
        // are waited for too; an earlier grab could show them unfinished.
        QTRY_COMPARE(readyThumbnails(), 2);
        const QImage post = m_shell.window->settledGrab();
        openPage(QStringLiteral("b1"));
        const QImage batch = m_shell.window->settledGrab();
        QVERIFY(!post.isNull() && !batch.isNull());

        // The canvas takes the sum of the widths and the greater height: two grabs of 1280 by 1100
        // make one picture of 2560 by 1100.
        QImage both(post.width() + batch.width(), std::max(post.height(), batch.height()), QImage::Format_RGB32);
        QPainter painter(&both);
        painter.drawImage(0, 0, post);
        painter.drawImage(post.width(), 0, batch);
        painter.end();
        QVERIFY(both.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));
        // The pixel 4 in from the bottom right corner has to be bare page background, which ties
        // the picture to the theme that was set. rgb() leaves alpha out of the comparison.
        QCOMPARE(post.pixelColor(post.width() - 4, post.height() - 4).rgb(), AppTheme::of(m_fixture->env().services()).bg().rgb());
    }
};
MORVANE_TEST(PendingPageViewTest)

#include "pending_page_view_test.moc"
