// The note page offscreen: the read view of a loaded note, the edit view with its hide-keyboard
// and save controls, the save dialog of an untitled note filled and sent, a missing note apart
// from a failed read (neither writes), and the read view in both themes.

#include "notes_view_rig.h"

#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

namespace {

// The whole reply, envelope included. The content has three lines, and the edit test adds its text
// after the last one, "Ask Dana for the press list."
const char* kTitledNote = R"({"status":"success","data":{"id":"n1","title":"Q3 planning","content":"Hire two engineers before September.\nMove the launch review to the first week of October.\nAsk Dana for the press list.","tags":["Q3-Plan","work"],"isPrivate":true,"createdAt":"2026-03-02T09:15:02Z","updatedAt":"2026-03-02T09:15:02Z"}})";
// The empty title is what makes a save go through the dialog.
const char* kUntitledNote = R"({"status":"success","data":{"id":"n2","title":"","content":"Call the venue","tags":[],"isPrivate":false,"createdAt":"2026-03-04T08:15:02Z","updatedAt":"2026-03-04T08:15:02Z"}})";

} // namespace

// init() makes a new rig for each test and data row, so routes, requests and toasts do not carry
// over from one to the next.
class NoteDetailViewTests : public QObject {
    Q_OBJECT

    std::unique_ptr<NotesViewRig> m_rig;

    QQuickItem* item(const QString& name) const { return m_rig->item(name); }
    bool shows(const QString& name) const { return m_rig->shows(name); }
    // A failed click is recorded here but returns only from this helper; the calling test goes on.
    static void click(QQuickItem* target) { QVERIFY(NotesViewRig::click(target)); }
    // Opens the note's route and shows the page bound to its controller. The harness can be null
    // when the route gave no controller, so the failure text checks for it before asking for its
    // errors.
    void load(const QString& id, bool dark = false)
    {
        QVERIFY2(m_rig->load(QStringLiteral("/notes/") + id, "NoteDetailPage { anchors.fill: parent; controller: pageController }", dark, 760),
                 qPrintable(m_rig->harness ? m_rig->harness->errors() : QStringLiteral("the route made no controller")));
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and each row of data. A test can still put
    // another answer in front of these routes.
    void init()
    {
        m_rig = std::make_unique<NotesViewRig>();
        m_rig->env->server().route(QStringLiteral("GET"), QStringLiteral("/notes/n1"), loopback::Reply::json(200, kTitledNote));
        m_rig->env->server().route(QStringLiteral("GET"), QStringLiteral("/notes/n2"), loopback::Reply::json(200, kUntitledNote));
    }
    void cleanup() { m_rig.reset(); }

    void readsAndEditsANote()
    {
        // Holds the reply back so that the loading skeleton stays long enough to be seen; a
        // loopback answer could otherwise arrive before the first check.
        m_rig->env->server().setHeld(true);
        load(QStringLiteral("n1"));
        QTRY_VERIFY(shows(QStringLiteral("noteSkeleton")));
        // Holding is switched off before the held reply is let go, so that the later PUT is not
        // caught as well.
        m_rig->env->server().setHeld(false);
        m_rig->env->server().releaseHeld();
        QTRY_VERIFY(shows(QStringLiteral("noteReadView")));
        QCOMPARE(item(QStringLiteral("noteTitle"))->property("text").toString(), QStringLiteral("Q3 planning"));
        QVERIFY(shows(QStringLiteral("notePrivateIcon")));
        QCOMPARE(item(QStringLiteral("noteCreated"))->property("text").toString(), QStringLiteral("Created 2d ago"));
        QCOMPARE(item(QStringLiteral("scaffoldTitle"))->property("text").toString(), QStringLiteral("Q3 planning"));

        click(item(QStringLiteral("noteEdit")));
        QTRY_VERIFY(shows(QStringLiteral("noteEditView")));
        QVERIFY(shows(QStringLiteral("noteSave")));
        // The control depends on focus, not on edit mode: it appears when the content field is
        // clicked and goes again once it has been used.
        QVERIFY(!shows(QStringLiteral("noteHideKeyboard")));
        click(item(QStringLiteral("noteContentField")));
        QTRY_VERIFY(shows(QStringLiteral("noteHideKeyboard")));
        // Ctrl+End goes to the end of the whole text. The click may have put the cursor on any
        // line, and End alone would stop at the end of that one.
        QTest::keyClick(m_rig->harness->window(), Qt::Key_End, Qt::ControlModifier);
        m_rig->type(QStringLiteral(" Done."));
        click(item(QStringLiteral("noteHideKeyboard")));
        QTRY_VERIFY(!shows(QStringLiteral("noteHideKeyboard")));

        // Has to be in place before the click on save. The answer is the unchanged note, so the
        // new text is looked for in the request and not on the page.
        m_rig->env->server().route(QStringLiteral("PUT"), QStringLiteral("/notes/n1"), loopback::Reply::json(200, kTitledNote));
        click(item(QStringLiteral("noteSave")));
        QTRY_VERIFY(shows(QStringLiteral("noteReadView")));
        const loopback::Request& put = m_rig->env->server().requests().constLast();
        QCOMPARE(put.method, QStringLiteral("PUT"));
        QVERIFY(QString::fromUtf8(put.body).contains(QStringLiteral("Ask Dana for the press list. Done.")));
        // The tags go back with their capitals, as this save did not pass through the dialog.
        QVERIFY(QString::fromUtf8(put.body).contains(QStringLiteral(R"("tags":["Q3-Plan","work"],"isPrivate":true)")));
    }

    void savesAnUntitledNoteThroughItsDialog()
    {
        load(QStringLiteral("n2"));
        QTRY_VERIFY(shows(QStringLiteral("noteReadView")));
        click(item(QStringLiteral("noteEdit")));
        QTRY_VERIFY(shows(QStringLiteral("noteEditView")));
        click(item(QStringLiteral("noteContentField")));
        QTest::keyClick(m_rig->harness->window(), Qt::Key_End, Qt::ControlModifier);
        m_rig->type(QStringLiteral(" today"));
        click(item(QStringLiteral("noteSave")));
        QTRY_VERIFY(shows(QStringLiteral("noteTitleField")));
        QQuickItem* title = item(QStringLiteral("noteTitleField"));
        // Only the date is compared; the seconds at the end are left open.
        QVERIFY(title->property("text").toString().startsWith(QLatin1String("Untitled - 03-04-26 - ")));
        // Sets the field outright, which replaces the default title where typing would add to it.
        title->setProperty("text", QStringLiteral("Venue"));
        // Comes out as "errands" and "venue": lowered, with the blank entry between the commas
        // dropped.
        item(QStringLiteral("noteTagsField"))->setProperty("text", QStringLiteral("Errands, , venue"));
        m_rig->env->server().route(QStringLiteral("PUT"), QStringLiteral("/notes/n2"), loopback::Reply::json(200, kUntitledNote));
        click(item(QStringLiteral("noteSaveConfirm")));
        // The request leaves after the click has returned, so the test waits until the newest one
        // is the PUT before reading its body.
        QTRY_COMPARE(m_rig->env->server().requests().constLast().method, QStringLiteral("PUT"));
        QCOMPARE(QString::fromUtf8(m_rig->env->server().requests().constLast().body),
                 QStringLiteral(R"({"title":"Venue","content":"Call the venue today","tags":["errands","venue"],"isPrivate":false})"));
        QTRY_VERIFY(toastLines(m_rig->env->services().toasts()).contains(QStringLiteral("success|Note saved|")));
    }

    // Only a 404 reads "Note not found"; a read that failed shows the error view, whose "Try again"
    // reads the note again. Neither body offers edit, save or delete, and the controller refuses
    // them when asked: whatever is pressed, the server never sees a write.
    void aFailedReadIsNeverNotFound_data()
    {
        QTest::addColumn<QString>("answer"); // a status, or "refused": nothing listens
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing") << "404" << "noteNotFound";
        QTest::newRow("server error") << "500" << "noteLoadError";
        QTest::newRow("refused connection") << "refused" << "noteLoadError";
    }
    void aFailedReadIsNeverNotFound()
    {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        loopback::Server& server = m_rig->env->server();
        // Remembered so that the server can come back on the same port, the one the page's
        // requests go to.
        const quint16 port = server.port();
        if (answer == QLatin1String("refused")) server.stopListening();
        else server.enqueue(QStringLiteral("GET"), QStringLiteral("/notes/n1"), loopback::Reply::json(answer.toInt(), R"({"message":"down"})"));
        load(QStringLiteral("n1"));
        // Allows up to 15 seconds in place of the usual five, and goes on as soon as the view
        // appears.
        QTRY_VERIFY_WITH_TIMEOUT(shows(shown), 15000);
        // If the server stayed down, a wrongly sent write would leave no trace and the check for
        // GETs alone would pass for nothing.
        if (answer == QLatin1String("refused")) QVERIFY(server.listen(port)); // back, to record what is sent
        // Goes through the controls and all the bodies, the other error view among them, and skips
        // just the one that is expected.
        for (const char* name : {"noteEdit", "noteMore", "noteSave", "noteReadView", "noteEditView", "noteNotFound", "noteLoadError"})
            if (shown != QLatin1String(name)) QVERIFY2(!shows(QLatin1String(name)), name);
        QCOMPARE(item(QStringLiteral("scaffoldTitle"))->property("text").toString(), QStringLiteral("Note"));

        // What the removed controls would have asked for, typed "draft" and saved as "Save Note"
        // would have, then the delete confirmed.
        QObject* page = m_rig->controller.get();
        QVERIFY(page);
        // Called by name, as QML does; invokeMethod() returns false if there is no such method, so
        // a renamed one fails here and is not taken for a refusal.
        QVERIFY(QMetaObject::invokeMethod(page, "toggleEdit"));
        QVERIFY(!shows(QStringLiteral("noteEditView")));
        page->setProperty("contentText", QStringLiteral("draft"));
        QVERIFY(QMetaObject::invokeMethod(page, "save"));
        // Answers a dialog that was not opened. The controller has to turn down the answer too,
        // not only the question; the same goes for answerDelete() below.
        QVERIFY(QMetaObject::invokeMethod(page, "answerSaveDialog", Q_ARG(bool, true), Q_ARG(QString, QStringLiteral("Untitled")),
                                          Q_ARG(QString, QString()), Q_ARG(bool, false)));
        QVERIFY(QMetaObject::invokeMethod(page, "deleteNote"));
        QVERIFY(QMetaObject::invokeMethod(page, "answerDelete", Q_ARG(bool, true)));
        // Lets a stray request or dialog turn up before the checks that there is none.
        QVERIFY(settle());
        QVERIFY(!shows(QStringLiteral("noteTitleField"))); // no save dialog
        QVERIFY(!shows(QStringLiteral("dialogTitle")));    // no delete question
        QVERIFY(shows(shown));
        for (const loopback::Request& r : server.requests()) QCOMPARE(r.method, QStringLiteral("GET"));

        // A missing note has no error toast and no "Try again", so its row ends here.
        if (answer == QLatin1String("404")) {
            QVERIFY(!toastLines(m_rig->env->services().toasts()).contains(QStringLiteral("error|Failed to load note|")));
            return;
        }
        QCOMPARE(item(QStringLiteral("friendlyErrorTitle"))->property("text").toString(), QStringLiteral("I had trouble loading this note"));
        QCOMPARE(item(QStringLiteral("friendlyErrorButton"))->property("text").toString(), QStringLiteral("Try again"));
        QVERIFY(toastLines(m_rig->env->services().toasts()).contains(QStringLiteral("error|Failed to load note|")));
        QVERIFY(!saveGalleryShot(m_rig->harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT),
                                 QStringLiteral("note_detail_load_error.png")).isNull());
        // Compared with the count before the click, so the check holds however many reads came
        // first.
        const int reads = server.count(QStringLiteral("GET"), QStringLiteral("/notes/n1"));
        click(item(QStringLiteral("friendlyErrorButton")));
        // The failure was a single queued answer or a stopped server, and both are over, so this
        // read gets the note set up in init().
        QTRY_VERIFY(shows(QStringLiteral("noteReadView")));
        QCOMPARE(server.count(QStringLiteral("GET"), QStringLiteral("/notes/n1")), reads + 1);
        QVERIFY(shows(QStringLiteral("noteEdit")));
        QVERIFY(!shows(QStringLiteral("noteLoadError")));
    }

    void looksInBothThemes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "note_detail_light.png";
        QTest::newRow("dark") << true << "note_detail_dark.png";
    }
    void looksInBothThemes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        load(QStringLiteral("n1"), dark);
        QTRY_VERIFY(shows(QStringLiteral("noteReadView")));
        // The text gets its height when it is laid out; a picture taken earlier could show an
        // empty page.
        QTRY_VERIFY(item(QStringLiteral("noteContent"))->height() > 0);
        const QImage image = saveGalleryShot(m_rig->harness->window(), QStringLiteral(MORVANE_SCREENSHOT_OUT), file);
        QVERIFY(!image.isNull());
        // On failure the message names the colour near the top left corner, which shows which
        // surface was painted.
        QVERIFY2(paintedInModeSurface(image, dark), qPrintable(image.pixelColor(2, 2).name()));
    }
};

MORVANE_TEST(NoteDetailViewTests)
#include "note_detail_view_tests.moc"
