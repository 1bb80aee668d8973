// The task detail page and the tasks page on screen: the inline title editor (Escape keeps the
// title, moving the focus away saves), the strip's chips, the overflow menu; screenshots of the
// detail page with its overflow open and of the tasks page's list with the summary bar.

#include "task_server.h"

#include "support/feature_rig.h"
#include "support/kit_harness.h"
#include "support/quick_items.h"
#include "support/test_main.h"

#include "features/office/office_feature.h"
#include "features/office/task_detail_controller.h"
#include "services/speech/digest_audio_player.h"
#include "features/office/tasks_page_controller.h"
#include "theme/app_theme.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QTest>

using namespace task_pages_test;

namespace {

// The task fills every section that the screenshots check. Its ids come back in the QML object
// names: taskTag_q2 for the inherited tag, stepRow_s2 for the step, and dependencyRow_t2, which
// uses the other task's id and not the link's d1.
const char* kShown = R"({"id":"t1","title":"Plan the spring town hall","description":"Venue, speakers and the invitations.",)"
                     R"("status":"IN_PROGRESS","priority":"HIGH","assignedTo":"m2","assignedToName":"Ana Lopez",)"
                     R"("dueDate":"2026-03-06T12:00:00Z","tags":["events"],"effectiveTags":["events","q2"],)"
                     R"("dependsOn":[{"dependencyId":"d1","id":"t2","title":"Approve the print budget","status":"BLOCKED"}],)"
                     R"("childTasks":[{"id":"s1","title":"Book the venue","status":"COMPLETED"},)"
                     R"({"id":"s2","title":"Invite the speakers","status":"PENDING","childCount":2,"completionPercent":50}],)"
                     R"("history":[{"changeType":"progress_note","comment":"The venue holds the date.","userName":"Ana Lopez",)"
                     R"("createdAt":"2026-03-04T08:00:00Z"}]})";

// Stands in for the real player, so no sound is played. setUrl() still answers by isPlayable(), so
// an address that cannot be played is turned down as usual.
class SilentNotePlayer final : public DigestAudioPlayer {
public:
    bool setUrl(const QUrl& url) override { return isPlayable(url); }
    void play() override {}
    void pause() override {}
    void seek(std::chrono::milliseconds) override {}
};

// Puts a controller's QML page in a real window over the same kind of rig. The harness is declared
// last because its window uses the core and the controllers that rig keeps alive.
struct Screen {
    FeatureRig<OfficeFeature> rig;
    TaskServer server{rig.server()};
    std::unique_ptr<KitHarness> harness;

    // A fixed time keeps the relative texts in the screenshots the same on each run: the note is
    // one hour old and the deadline two days ahead.
    Screen() { rig.clock().set(QDateTime(QDate(2026, 3, 4), QTime(9, 0), Qt::UTC)); }
    // The window goes first, while the controller its bindings read still exists.
    ~Screen() { harness.reset(); }

    // Returns true only when the page was really created. A mistake in the QML file leaves the
    // Loader without an item, so it shows up here and not as a missing button later.
    bool show(const char* file, QObject* controller, int width = 1000, int height = 760)
    {
        harness = std::make_unique<KitHarness>(rig.core());
        // setSource() gets the controller as an initial property, so it is in place when the page
        // is created and no binding starts out with a null controller.
        const QByteArray body = "color: AppTheme.bg\nfunction show(url, controller) { host.setSource(url, {controller: controller}) }\n"
                                "Loader { id: host; objectName: \"host\"; anchors.fill: parent }";
        if (!harness->load(body, width, height)) return false;
        const QUrl url(QStringLiteral("qrc:/qt/qml/Morvane/Office/") + QLatin1String(file));
        // A function written in QML takes its arguments as QVariant, hence the wrapping; with
        // other types the call would not find it.
        QMetaObject::invokeMethod(harness->window(), "show", Q_ARG(QVariant, QVariant(url)), Q_ARG(QVariant, QVariant::fromValue(controller)));
        return harness->object(QStringLiteral("host"))->property("item").value<QObject*>() != nullptr;
    }
    // Gives the shown items with this name, so callers check a size of 1 for present and 0 for
    // hidden or absent.
    QList<QQuickItem*> shown(const QString& name) const { return shownVisualItems(harness->window()->contentItem(), name); }
    void type(const char* text)
    {
        for (const char* c = text; *c; ++c) QTest::keyClick(harness->window(), *c);
    }
    // A real click at the item's centre, so hit testing and focus changes work as they do for a
    // user.
    void tap(QQuickItem* item) { QTest::mouseClick(harness->window(), Qt::LeftButton, {}, KitHarness::centre(item)); }
    // The QVERIFY returns only from this helper. A shot that could not be saved marks the test as
    // failed, but the test's remaining lines still run.
    void save(const QString& file) { QVERIFY(!saveGalleryShot(harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file).isNull()); }
};

} // namespace

class TaskDetailViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void titleEditor()
    {
        Screen s;
        s.server.put(kShown);
        auto* page = s.rig.open<TaskDetailController>(QStringLiteral("/tasks/t1"));
        QVERIFY(page);
        // The page is loaded before it is shown, so the QML starts with the task in place.
        QTRY_COMPARE(page->view(), TaskDetailController::DetailView::Ready);
        QVERIFY(s.show("TaskDetailPageV2.qml", page));
        QTRY_COMPARE(s.shown(QStringLiteral("taskTitle")).size(), 1);

        // Escape: the editor goes and nothing is sent.
        s.tap(s.shown(QStringLiteral("taskTitle")).first());
        QTRY_COMPARE(s.shown(QStringLiteral("taskTitleEditor")).size(), 1);
        QQuickItem* editor = s.shown(QStringLiteral("taskTitleEditor")).first();
        // Key events go to whichever item has the focus, so typing any sooner would lose the
        // letters.
        QTRY_VERIFY(editor->hasActiveFocus());
        // End puts the cursor behind the title and drops any selection, so " now" is added and
        // does not replace the text.
        QTest::keyClick(s.harness->window(), Qt::Key_End);
        s.type(" now");
        QTest::keyClick(s.harness->window(), Qt::Key_Escape);
        QTRY_VERIFY(!page->editingTitle());
        // Escape also takes the focus from the editor, and losing the focus normally saves. The
        // empty list shows that this does not happen after a cancel.
        QVERIFY(s.rig.server().requestsTo("PUT", "/tasks/t1").isEmpty());

        // Typing, then the description taking the focus: the title is saved.
        s.tap(s.shown(QStringLiteral("taskTitle")).first());
        QTRY_COMPARE(s.shown(QStringLiteral("taskTitleEditor")).size(), 1);
        // The editor is looked up again, as the earlier pointer belongs to an editor that Escape
        // has closed.
        QTRY_VERIFY(s.shown(QStringLiteral("taskTitleEditor")).first()->hasActiveFocus());
        QTest::keyClick(s.harness->window(), Qt::Key_End);
        s.type(" now");
        // The click matters only for moving the focus away from the title; nothing is typed into
        // the description.
        s.tap(s.shown(QStringLiteral("taskDescription")).first());
        QTRY_COMPARE(s.rig.server().requestsTo("PUT", "/tasks/t1").size(), 1);
        QCOMPARE(QString::fromUtf8(s.rig.server().requestsTo("PUT", "/tasks/t1").first().body),
                 QStringLiteral(R"({"title":"Plan the spring town hall now"})"));
    }

    void detailShots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void detailShots()
    {
        QFETCH(bool, dark);
        Screen s;
        s.server.put(kShown);
        auto* page = s.rig.open<TaskDetailController>(QStringLiteral("/tasks/t1"));
        QVERIFY(page);
        QTRY_COMPARE(page->view(), TaskDetailController::DetailView::Ready);
        // Narrow enough that the frame's own bar holds the header actions.
        QVERIFY(s.show("TaskDetailPageV2.qml", page, 720, 900));
        // Set in both rows, so neither picture depends on the theme's default.
        AppTheme::of(s.rig.core()).setDark(dark);
        QTRY_COMPARE(s.shown(QStringLiteral("taskMetaStrip")).size(), 1);
        QCOMPARE(s.shown(QStringLiteral("taskTag_events")).size(), 1);
        QCOMPARE(s.shown(QStringLiteral("taskTag_q2")).size(), 1);
        QCOMPARE(s.shown(QStringLiteral("stepRow_s2")).size(), 1);
        QCOMPARE(s.shown(QStringLiteral("dependencyRow_t2")).size(), 1);
        QCOMPARE(s.shown(QStringLiteral("taskUpdates")).size(), 1);
        QTRY_COMPARE(s.shown(QStringLiteral("taskMore")).size(), 1);
        s.tap(s.shown(QStringLiteral("taskMore")).first());
        QObject* overflow = s.harness->object(QStringLiteral("taskOverflowMenu"));
        QVERIFY(overflow);
        // The menu is waited for until it is open, or the picture could be taken without it.
        QTRY_VERIFY(overflow->property("menu").value<QObject*>() && overflow->property("opened").toBool());
        // The task is in progress, so history, cancel and delete are all offered.
        QCOMPARE(page->overflowItems().size(), 3);
        s.save(dark ? QStringLiteral("task_detail_dark.png") : QStringLiteral("task_detail_light.png"));
    }

    // The strip with a photo, a PDF, a spreadsheet and a playing voice note, and the add sheet.
    void filesShots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void filesShots()
    {
        QFETCH(bool, dark);
        Screen s;
        // The factory is replaced before the page is opened, so the voice note below gets the
        // silent player.
        s.rig.core().made<DigestAudioPlayers>().make = [] { return std::make_unique<SilentNotePlayer>(); };
        // The photo is served by the test's own server, as a small picture.
        QImage picture(160, 120, QImage::Format_RGB32);
        picture.fill(QColor(0x6a, 0x9f, 0xb5));
        QByteArray png;
        QBuffer buffer(&png);
        // The buffer must be open for writing before the picture is saved; the bytes end up in
        // png, which the route below serves.
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        s.rig.server().route("GET", "/front.png", loopback::Reply::text(200, png, "image/png"));
        // The server's origin is known only at run time, so the task's JSON is put together here
        // and is not a constant.
        const QByteArray origin = s.rig.server().origin().toUtf8();
        const QByteArray task = "{\"id\":\"t1\",\"title\":\"Print the spring flyers\",\"status\":\"PENDING\",\"attachments\":["
                                "{\"id\":\"a1\",\"fileName\":\"front.png\",\"url\":\"" + origin + "/front.png\",\"fileType\":\"IMAGE\"},"
                                "{\"id\":\"a2\",\"fileName\":\"brief.pdf\",\"url\":\"" + origin + "/brief.pdf\",\"fileType\":\"DOCUMENT\"},"
                                "{\"id\":\"a3\",\"fileName\":\"budget.xlsx\",\"url\":\"" + origin + "/budget.xlsx\",\"fileType\":\"DOCUMENT\"},"
                                "{\"id\":\"a4\",\"fileName\":\"voice-note.m4a\",\"url\":\"" + origin + "/v.m4a\",\"fileType\":\"AUDIO\"}]}";
        s.server.put(task.constData());
        auto* page = s.rig.open<TaskDetailController>(QStringLiteral("/tasks/t1"));
        QVERIFY(page);
        QTRY_COMPARE(page->view(), TaskDetailController::DetailView::Ready);
        // Opening the voice note starts it, so the page is first drawn with a4 already playing.
        page->openAttachment(QStringLiteral("a4"));
        QVERIFY(s.show("TaskDetailPageV2.qml", page, 720, 900));
        AppTheme::of(s.rig.core()).setDark(dark);
        QTRY_COMPARE(s.shown(QStringLiteral("fileTile_a4")).size(), 1);
        QCOMPARE(s.shown(QStringLiteral("fileRemove_a2")).size(), 0); // only under the pointer
        // The glyph offers the next action: "pause" means that the note counts as playing,
        // although the silent player does nothing.
        QCOMPARE(s.harness->item(QStringLiteral("fileGlyph_a4"))->property("name").toString(), QStringLiteral("pause"));
        // The PDF and the spreadsheet are both of type DOCUMENT, so the type alone cannot lead to
        // this glyph.
        QCOMPARE(s.harness->item(QStringLiteral("fileGlyph_a3"))->property("name").toString(), QStringLiteral("fileSpreadsheet"));
        s.tap(s.shown(QStringLiteral("taskAddUpdate")).first());
        QObject* sheet = s.harness->object(QStringLiteral("taskAddSheet"));
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->property("opened").toBool());
        QTRY_COMPARE(sheet->property("dragOffset").toDouble(), 0.0); // the opening slide has ended
        QCOMPARE(s.shown(QStringLiteral("addKind_file")).size(), 1);
        s.save(dark ? QStringLiteral("task_files_dark.png") : QStringLiteral("task_files_light.png"));
    }

    void tasksPageShots_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void tasksPageShots()
    {
        QFETCH(bool, dark);
        Screen s;
        s.server.put(kShown);
        s.server.put(R"({"id":"t2","title":"Approve the print budget","status":"BLOCKED","priority":"MEDIUM","effectiveTags":["print"]})");
        // The only pending task, and so outside both statuses that the filter below picks.
        s.server.put(R"({"id":"t3","title":"Send the sponsor report","status":"PENDING","priority":"HIGH","dueDate":"2026-03-05T12:00:00Z"})");
        auto* page = s.rig.open<TasksPageController>(QStringLiteral("/tasks"));
        QVERIFY(page);
        QTRY_COMPARE(page->view(), PageView::State::Ready);
        // The width is given by hand because the page is not in a window yet; it matches the 900
        // passed to show().
        page->setWindowWidth(900);
        // Toggling only when the board is showing ends on the list, whichever mode the page starts
        // in.
        if (page->showBoard()) page->toggleViewMode();
        // The sheet is prepared first, then the statuses are picked, and apply() hands them to the
        // page. The applied filter is what makes the summary bar, awaited below, appear.
        page->prepareFilterSheet();
        page->filterSheet()->toggleStatus(QStringLiteral("BLOCKED"));
        page->filterSheet()->toggleStatus(QStringLiteral("IN_PROGRESS"));
        page->filterSheet()->apply();
        QVERIFY(s.show("TasksPage.qml", page, 900, 700));
        AppTheme::of(s.rig.core()).setDark(dark);
        QTRY_COMPARE(s.shown(QStringLiteral("filterSummary")).size(), 1);
        s.save(dark ? QStringLiteral("tasks_page_dark.png") : QStringLiteral("tasks_page_light.png"));
    }
};

MORVANE_TEST(TaskDetailViewTest)
#include "task_detail_view_tests.moc"
