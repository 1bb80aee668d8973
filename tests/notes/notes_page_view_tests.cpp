// The notes page offscreen: the placeholder cards, the cards of a page of notes, a press and hold
// that enters selection mode, a tap that adds a note, the delete button and its question, and
// the page in both themes with two notes selected.

#include "notes_view_rig.h"

#include "support/test_main.h"

namespace {

// Three notes that fill a single page, with hasNext false, so the page has nothing further to
// fetch. The tests find the cards by these ids with "note_" in front, so renaming an id here
// breaks the lookups below.
const char* kNotesPage = R"({"status":"success","data":{"items":[
  {"id":"q3","title":"Q3 planning","content":"Hire two engineers before September. Move the launch review to the first week of October and ask Dana for the press list.","tags":["Q3-Plan","work","hiring","later"],"isPrivate":false,"createdAt":"2026-03-04T07:15:02Z","updatedAt":"2026-03-04T07:15:02Z"},
  {"id":"board","title":"Board feedback","content":"The board wants a clearer story on margins before the next round.","tags":["board"],"isPrivate":true,"createdAt":"2026-03-02T09:15:02Z","updatedAt":"2026-03-02T09:15:02Z"},
  {"id":"books","title":"Books to read","content":"The Mom Test. Working Backwards. High Output Management.","tags":[],"isPrivate":false,"createdAt":"2026-02-20T09:15:02Z","updatedAt":"2026-02-20T09:15:02Z"}],
  "pagination":{"page":1,"limit":25,"total":3,"totalPages":1,"hasNext":false,"hasPrevious":false}}})";

} // namespace

// Each test function and data row gets a rig of its own from init(), and load() must run before
// item() or shows(), because the harness they look in is made there.
class NotesPageViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<NotesViewRig> m_rig;

    QQuickItem* item(const QString& name) const { return m_rig->item(name); }
    bool shows(const QString& name) const { return m_rig->shows(name); }
    static void click(QQuickItem* target) { QVERIFY(NotesViewRig::click(target)); }
    // A press held until the card reports it, then the release.
    void pressAndHold(QQuickItem* target)
    {
        // QVERIFY leaves the function with a bare return, so helpers that use it have to return
        // void.
        QVERIFY(target);
        const QPoint at = NotesViewRig::settledCentre(target);
        // settledCentre gives (-1, -1) for a card that never stood still, and a press there would
        // miss it.
        QVERIFY(at.x() >= 0);
        QObject* controller = m_rig->controller.get();
        QTest::mousePress(target->window(), Qt::LeftButton, {}, at);
        // The button stays down until selection mode is on. Releasing straight after the press
        // would make it a tap instead of a hold.
        QTRY_VERIFY(controller->property("selectionMode").toBool());
        QTest::mouseRelease(target->window(), Qt::LeftButton, {}, at);
    }
    void load(bool dark = false)
    {
        // The rig returns before making a harness when the route gives no controller, so the
        // message checks for a null harness before asking it for the page's errors.
        QVERIFY2(m_rig->load(QStringLiteral("/notes"), "NotesPage { anchors.fill: parent; controller: pageController }", dark, 820),
                 qPrintable(m_rig->harness ? m_rig->harness->errors() : QStringLiteral("the route made no controller")));
    }

private Q_SLOTS:
    void init()
    {
        m_rig = std::make_unique<NotesViewRig>();
        // The route is set before a page is opened, so the first fetch already has its answer.
        m_rig->env->server().route(QStringLiteral("GET"), QStringLiteral("/notes"), loopback::Reply::json(200, kNotesPage));
    }
    void cleanup() { m_rig.reset(); }

    void selectsAndAsksBeforeDeleting()
    {
        // Replies are held before the page opens. Otherwise the notes could arrive before the
        // placeholder cards were looked at.
        m_rig->env->server().setHeld(true);
        load();
        QTRY_VERIFY(shows(QStringLiteral("pagedSkeleton")));
        QCOMPARE(m_rig->harness->items(QStringLiteral("noteCardSkeleton")).size(), 6);
        m_rig->env->server().setHeld(false);
        m_rig->env->server().releaseHeld();
        QTRY_VERIFY(shows(QStringLiteral("note_q3")));
        QVERIFY(shows(QStringLiteral("notesNew")));
        QCOMPARE(item(QStringLiteral("scaffoldTitle"))->property("text").toString(), QStringLiteral("Notes"));

        // The hold both enters selection mode and selects the pressed card, so one tap on a second
        // card brings the count to 2.
        pressAndHold(item(QStringLiteral("note_q3")));
        click(item(QStringLiteral("note_board")));
        QTRY_COMPARE(item(QStringLiteral("scaffoldTitle"))->property("text").toString(), QStringLiteral("2 selected"));
        QTRY_VERIFY(shows(QStringLiteral("notesDelete")));
        QVERIFY(shows(QStringLiteral("noteCheck")));
        // The delete button opens the question first. The test ends there, with nothing confirmed,
        // and checks that the count of 2 reached the text.
        click(item(QStringLiteral("notesDelete")));
        QTRY_VERIFY(shows(QStringLiteral("dialogBody")));
        QCOMPARE(item(QStringLiteral("dialogBody"))->property("text").toString(),
                 QStringLiteral("Are you sure you want to delete 2 note(s)? This action cannot be undone."));
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "notes_page_light.png";
        QTest::newRow("dark") << true << "notes_page_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        load(dark);
        // The last note of the reply is waited for, so the picture is not taken over placeholders.
        QTRY_VERIFY(shows(QStringLiteral("note_books")));
        pressAndHold(item(QStringLiteral("note_q3")));
        click(item(QStringLiteral("note_board")));
        QTRY_COMPARE(item(QStringLiteral("scaffoldTitle"))->property("text").toString(), QStringLiteral("2 selected"));
        const QImage image = saveGalleryShot(m_rig->harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message gives the colour of the pixel at (2, 2), near the top left
        // corner, to show which surface was painted.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(NotesPageViewTests)
#include "notes_page_view_tests.moc"
