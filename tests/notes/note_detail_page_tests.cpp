// The note page's controller over a router of its own and the loopback server: loading, the
// three bodies, what each save sends (exact request text), the save dialog's fields, the
// unsaved-changes question on every road out, delete, and the snapshot for the assistant.

#include "support/feature_rig.h"
#include "support/json_literal.h"
#include "support/settle.h"
#include "support/test_main.h"
#include "support/toast_lines.h"

#include "app/toast_queue.h"
#include "features/notes/note_detail_controller.h"
#include "features/notes/notes_feature.h"
#include "routing/router.h"
#include "state/entity_refresh_bus.h"
#include "theme/ui/kit_enums.h"

#include <QSignalSpy>
#include <QTest>

#include <map>

namespace {

using Body = NoteDetailController::Body;

// Builds a route whose page gets the "id" path parameter as an argument, if the location has one.
// "/notes/:id" opened as "/notes/n1" gives args {id: n1}, while "/tasks" gives none.
RouteDef noteTestRoute(const QString& pattern, const QString& page)
{
    RouteDef r;
    r.pattern = pattern;
    // The page name is captured by value because the router calls the builder on later navigation,
    // when the parameter reference is gone.
    r.builder = [page](const RouteState& s) {
        QVariantMap args;
        if (s.pathParameters.contains(QStringLiteral("id"))) args.insert(QStringLiteral("id"), s.param(QStringLiteral("id")));
        return PageSpec{page, args};
    };
    return r;
}

// The server's notes by id; each save answers with the note as sent.
struct NotePageRig {
    // Stays the first member: env and router below are initialised from it, and members are
    // initialised in order of declaration.
    FeatureRig<NotesFeature> feature;
    TestEnv& env = feature.env();
    Router* router = &feature.router();
    // What serve() reads and changes. A PUT or DELETE alters it, so a later GET answers with the
    // result of the save and not with the first text.
    std::map<std::string, Json> notes;
    // The page's controller, held past its page (a save that opens the saved note replaces it).
    std::shared_ptr<QObject> held;
    // Null until open() sets it. It owns nothing; held is what keeps the controller alive.
    NoteDetailController* page = nullptr;
    // Numbers the notes made by POST, so the first is "new-1" and a test can name its address in
    // advance.
    int created = 0;
    // Makes serve() answer 500 to whatever is not a GET, deletes included. Reads still work, so it
    // can be set before or after open().
    bool failSaves = false;

    NotePageRig()
    {
        feature.core().toasts().attachLayer();
        // Pins the time on which the expected texts rest: addNote() dates its notes 09:00, which
        // reads "3h ago" at 12:00, and the default title ends in the seconds of this moment.
        env.clock().set(QDateTime::fromString(QStringLiteral("2025-03-07T12:00:00Z"), Qt::ISODate));
        // Puts the list beneath the note's page, which gives back() and pop() a place to return
        // to.
        router->go(QStringLiteral("/notes"));
        // The lambda holds this, so the rig has to stay where it was built for as long as the
        // server can call it.
        env.server().setFallback([this](const loopback::Request& r) { return serve(r); });
    }
    EntityRefreshBus& bus() { return feature.core().entityRefresh(); }

    // Answers from notes: the forced failure first, then creation on the bare "/notes", then the
    // requests for one id. Returning nullopt means the rig has no answer for that request.
    std::optional<loopback::Reply> serve(const loopback::Request& r)
    {
        auto reply = [](const Json& data) {
            // Wraps the note in the status and data envelope that the page's reads and saves
            // expect.
            return loopback::Reply::json(200, QByteArray::fromStdString(Json{{"status", "success"}, {"data", data}}.dump()));
        };
        // Comes ahead of all changes to notes, so a refused save or delete leaves the stored note
        // as it was.
        if (failSaves && r.method != QLatin1String("GET")) return loopback::Reply::json(500, R"({"message":"down"})");
        // "/notes/" has seven characters, so "/notes/n1" leaves "n1". Decoding undoes the
        // percent-encoding that open() applies. The bare "/notes" is shorter than that and gives
        // an empty id, which the POST branch does not use.
        const std::string id = QUrl::fromPercentEncoding(r.path.mid(7).toUtf8()).toStdString();
        // A body that does not parse, such as the empty one of a GET, becomes a null value instead
        // of failing the request.
        const Json body = json::parse(r.body).value_or(Json());
        if (r.method == QLatin1String("POST") && r.path == QLatin1String("/notes")) {
            Json note = body;
            note["id"] = "new-" + std::to_string(++created);
            // The same moment as the pinned clock, so a created note is zero seconds old.
            note["createdAt"] = note["updatedAt"] = "2025-03-07T12:00:00Z";
            notes[note["id"].get<std::string>()] = note;
            return reply(note);
        }
        if (!r.path.startsWith(QLatin1String("/notes/"))) return std::nullopt;
        auto it = notes.find(id);
        // An unknown id gets 404 whatever the method. This is how a test opens a missing note: it
        // just doesn't add one.
        if (it == notes.end()) return loopback::Reply::json(404, R"({"message":"Note not found"})");
        if (r.method == QLatin1String("GET")) return reply(it->second);
        if (r.method == QLatin1String("PUT")) {
            // Merges only the keys that were sent. The id and createdAt, which the page leaves out
            // of its request, stay in the stored note and so in the answer.
            for (const auto& [key, value] : body.items()) it->second[key] = value;
            return reply(it->second);
        }
        if (r.method == QLatin1String("DELETE")) {
            notes.erase(it);
            return loopback::Reply::json(200, R"({"status":"success"})");
        }
        return std::nullopt;
    }

    // Stores a note as if it had been saved at 09:00. Call it before open(), which loads the note
    // at once; a second call with the same id replaces the first.
    void addNote(const std::string& id, const std::string& title, const std::string& content, Json tags = Json::array(),
                 bool isPrivate = false)
    {
        notes[id] = Json{{"id", id},         {"title", title},   {"content", content}, {"tags", std::move(tags)},
                         {"isPrivate", isPrivate}, {"createdAt", "2025-03-07T09:00:00Z"}, {"updatedAt", "2025-03-07T09:00:00Z"}};
    }

    // The list, then the note's page pushed on it, its controller started (and loaded).
    NoteDetailController& open(const QString& id)
    {
        // Encoded so that an id with a slash or a space stays one path segment and still matches
        // the route.
        page = feature.push<NoteDetailController>(QStringLiteral("/notes/") + QString::fromLatin1(QUrl::toPercentEncoding(id)));
        // Throws because QVERIFY cannot be used in a function that returns a value, and the lines
        // below would use the null pointer.
        if (!page) throw std::runtime_error("the note route made no page controller");
        // Taken straight after the push, while the current page is still the note's own. After a
        // save that replaces the page, this would give another controller.
        held = router->currentPage()->controller;
        page->start();
        // "new" has no stored note to wait for; its controller is in edit mode right after
        // start().
        if (id != QLatin1String("new")) waitLoaded();
        return *page;
    }
    // A timeout here records the failure but returns only from this helper, so the test that
    // called it still runs on.
    void waitLoaded()
    {
        QTRY_VERIFY(!page->loading());
    }
    // Waits for the write to reach the server, then for the controller to finish with the reply.
    // Arrival alone is too early, since the body, toast and location change after the answer. The
    // number is the total of writes so far, not of new ones.
    void waitSaved(int requests)
    {
        QTRY_COMPARE(writes().size(), requests);
        QTRY_VERIFY(!page->saving());
    }
    // The requests that are not GETs, in the order the server lists them. Refused ones count too,
    // as a 500 is still an answered request.
    QList<loopback::Request> writes()
    {
        QList<loopback::Request> out;
        for (const loopback::Request& r : env.server().requests())
            if (r.method != QLatin1String("GET")) out.append(r);
        return out;
    }
    // Gives an empty string when nothing was written, so a comparison fails with a readable
    // message; constLast() on an empty list would not be valid.
    QString lastBody() { return writes().isEmpty() ? QString() : QString::fromUtf8(writes().constLast().body); }
    QString location() const { return router->currentLocation(); }
};

// What the page asked the view for.
struct NoteAsks {
    QSignalSpy dialog;
    QSignalSpy leave;
    QSignalSpy remove;
    // The spies count from here on, so build it after open() and before the action under test. No
    // view is attached: the test plays the view's part and replies through answerSaveDialog(),
    // answerLeave() or answerDelete().
    explicit NoteAsks(NoteDetailController& page)
        : dialog(&page, &NoteDetailController::saveDialogRequested)
        , leave(&page, &NoteDetailController::leaveQuestionRequested)
        , remove(&page, &NoteDetailController::deleteQuestionRequested)
    {
    }
};

// The default title for the rig's pinned time: the date as month-day-year, then the seconds since
// the epoch, here "Untitled - 03-07-25 - 1741348800". It must change together with the time set in
// the rig's constructor.
QString pinnedDefaultTitle()
{
    return QStringLiteral("Untitled - 03-07-25 - ")
        + QString::number(QDateTime::fromString(QStringLiteral("2025-03-07T12:00:00Z"), Qt::ISODate).toSecsSinceEpoch());
}

} // namespace

// Each test builds a rig of its own on the stack, so notes, toasts, clock and location start
// afresh and the tests can run in any order.
class NoteDetailPageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadsIntoTheReadView()
    {
        NotePageRig rig;
        rig.addNote("n1", "Q3 plan", "Hire two engineers", {"Q3-Plan"}, true);
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        QCOMPARE(page.body(), Body::Read);
        QCOMPARE(page.frameTitle(), QStringLiteral("Q3 plan"));
        // 12:00 on the rig's clock less the 09:00 given by addNote().
        QCOMPARE(page.createdText(), QStringLiteral("Created 3h ago"));
        // Loading keeps the capitals; tags are lowered only when they come through the save
        // dialog.
        QCOMPARE(page.noteTags(), QStringList{QStringLiteral("Q3-Plan")});
        QVERIFY(page.notePrivate());
        QVERIFY(page.showsViewActions());
        QCOMPARE(page.tagsText(), QStringLiteral("Q3-Plan"));
    }

    // The server has no note "gone", so the load ends in a 404. That is a body of its own, with no
    // toast, and not a failed read.
    void aNoteThatLoadsAsNothing()
    {
        NotePageRig rig;
        NoteDetailController& page = rig.open(QStringLiteral("gone"));
        QCOMPARE(page.body(), Body::Missing);
        QCOMPARE(page.frameTitle(), QStringLiteral("Note"));
        QVERIFY(!page.showsViewActions()); // nothing to edit or delete
        // Calling the controller directly shows that it refuses by itself, and does not merely
        // rely on the hidden button.
        page.toggleEdit();
        QCOMPARE(page.body(), Body::Missing);
        QVERIFY(!page.buildSnapshot());
        QVERIFY(toastLines(rig.feature.core().toasts()).isEmpty());
    }

    // A note with a title saves its content at once, its title, tags (capitals and all) and flag
    // sent back as they are.
    void aTitledNoteSavesAtOnce()
    {
        NotePageRig rig;
        rig.addNote("n1", "Q3 plan", "Old", {"Q3-Plan", "Work"}, true);
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        NoteAsks asks(page);
        page.toggleEdit();
        QCOMPARE(page.body(), Body::Edit);
        // The blanks around the text are there to be trimmed: both the request and the note shown
        // afterwards hold just "New text".
        page.setContentText(QStringLiteral("  New text \n"));
        page.save();
        // Checked before the event loop has run, so the saving state is set by save() itself and
        // not by the reply.
        QVERIFY(page.saving());
        rig.waitSaved(1);
        QCOMPARE(asks.dialog.count(), 0);
        QCOMPARE(rig.writes().first().target, QStringLiteral("/notes/n1"));
        // Compared as text, so the order of the keys and the absence of other keys are part of
        // what is tested.
        QCOMPARE(rig.lastBody(), QStringLiteral(R"({"title":"Q3 plan","content":"New text","tags":["Q3-Plan","Work"],"isPrivate":true})"));
        QCOMPARE(page.body(), Body::Read);
        QCOMPARE(page.noteContent(), QStringLiteral("New text"));
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{QStringLiteral("success|Note saved|")});
        QCOMPARE(rig.location(), QStringLiteral("/notes/n1"));
    }

    // An empty title turns save() into a question. Nothing is sent until answerSaveDialog() comes,
    // and then the dialog's values replace the stored title, tags and flag.
    void anUntitledNoteAsksForItsDetails()
    {
        NotePageRig rig;
        rig.addNote("n2", "", "Call the venue", {"errands", "Venue"}, true);
        NoteDetailController& page = rig.open(QStringLiteral("n2"));
        NoteAsks asks(page);
        QCOMPARE(page.frameTitle(), QString());
        page.toggleEdit();
        page.setContentText(QStringLiteral("Call the venue today"));
        page.save();
        QCOMPARE(asks.dialog.count(), 1);
        QCOMPARE(asks.dialog.first().at(0).toString(), pinnedDefaultTitle());
        // The signal carries the title, the tags joined with ", " and the private flag, in that
        // order.
        QCOMPARE(asks.dialog.first().at(1).toString(), QStringLiteral("errands, Venue"));
        QCOMPARE(asks.dialog.first().at(2).toBool(), true);
        QVERIFY(rig.writes().isEmpty());
        // Title and tags are cleaned on the way in: " Venue " loses its blanks, and "a, , B" is
        // split at the commas, its blank entry dropped and the rest lowered, giving "a" and "b".
        page.answerSaveDialog(true, QStringLiteral(" Venue "), QStringLiteral("a, , B"), false);
        rig.waitSaved(1);
        QCOMPARE(rig.lastBody(), QStringLiteral(R"({"title":"Venue","content":"Call the venue today","tags":["a","b"],"isPrivate":false})"));
        QCOMPARE(page.frameTitle(), QStringLiteral("Venue"));
        QCOMPARE(page.tagsText(), QStringLiteral("a, b"));
    }

    // A title of blanks counts as cleared, and the default that takes its place is made at the
    // moment of the answer.
    void aClearedTitleSavesUnderAFreshDefault()
    {
        NotePageRig rig;
        rig.addNote("n2", "", "Body");
        NoteDetailController& page = rig.open(QStringLiteral("n2"));
        page.toggleEdit();
        page.setContentText(QStringLiteral("Body 2"));
        page.save();
        // Moves the clock between question and answer to tell the two defaults apart: the dialog
        // offered one ending in 1741348800, the saved one must end in 1741348805.
        rig.env.clock().advance(std::chrono::seconds(5));
        page.answerSaveDialog(true, QStringLiteral("   "), QString(), false);
        rig.waitSaved(1);
        const QString fresh = QStringLiteral("Untitled - 03-07-25 - ")
            + QString::number(rig.env.clock().now().toSecsSinceEpoch());
        QCOMPARE(requestJson(rig.writes().first())["title"], Json(fresh.toStdString()));
    }

    // A new note always asks; its save creates the note and moves to the note's own page.
    void aNewNoteIsCreatedAndOpened()
    {
        NotePageRig rig;
        NoteDetailController& page = rig.open(QStringLiteral("new"));
        NoteAsks asks(page);
        QCOMPARE(page.body(), Body::Edit);
        QCOMPARE(page.frameTitle(), QStringLiteral("New Note"));
        QVERIFY(!page.showsViewActions());
        // Read before the save, so that the last line can show the creation raised it by exactly
        // one.
        const int revision = rig.bus().notesRevision();
        page.setContentText(QStringLiteral("First thoughts"));
        page.save();
        QCOMPARE(asks.dialog.count(), 1);
        QCOMPARE(asks.dialog.first().at(0).toString(), pinnedDefaultTitle());
        // "Work, work" becomes the single tag "work", since duplicates are dropped after lowering.
        page.answerSaveDialog(true, QStringLiteral("Ideas"), QStringLiteral("Work, work"), true);
        rig.waitSaved(1);
        QCOMPARE(rig.lastBody(), QStringLiteral(R"({"title":"Ideas","content":"First thoughts","tags":["work"],"isPrivate":true})"));
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{QStringLiteral("success|Note created|")});
        QCOMPARE(rig.location(), QStringLiteral("/notes/new-1"));
        QCOMPARE(rig.bus().notesRevision(), revision + 1);
    }

    // Content is trimmed before it is judged, so blanks and line breaks alone count as empty: the
    // user gets a warning and stays in edit mode.
    void blankContentIsNotSent()
    {
        NotePageRig rig;
        rig.addNote("n1", "Plan", "Old");
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        page.toggleEdit();
        page.setContentText(QStringLiteral(" \n "));
        page.save();
        // Gives a request that should not exist the time to arrive; without it the empty list
        // would prove nothing.
        QVERIFY(settle());
        QVERIFY(rig.writes().isEmpty());
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{QStringLiteral("warning|Please enter some content|")});
        QCOMPARE(page.body(), Body::Edit);
    }

    void aFailedSaveStaysInEditMode()
    {
        NotePageRig rig;
        rig.addNote("n1", "Plan", "Old");
        // Set before open() without harm, as the load is a GET and still succeeds.
        rig.failSaves = true;
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        page.toggleEdit();
        page.setContentText(QStringLiteral("New"));
        page.save();
        // The refused PUT counts as the one write, and saving() drops again after a failure too.
        rig.waitSaved(1);
        QTRY_VERIFY(toastLines(rig.feature.core().toasts()).contains(QStringLiteral("error|Failed to save note|")));
        QCOMPARE(page.body(), Body::Edit);
        // The typed text has to survive the failure, so that the user can try again.
        QCOMPARE(page.contentText(), QStringLiteral("New"));
    }

    // An empty content means that the test types nothing.
    void leavingWithoutChangesAsksNothing_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("content");
        QTest::newRow("view mode") << "n1" << false << "";
        // The comparison is on trimmed text: "\n  Old  " comes down to "Old", the same as the
        // stored content.
        QTest::newRow("only surrounding blanks changed") << "n1" << true << "\n  Old  ";
        QTest::newRow("a new note of blanks") << "new" << true << "   ";
    }
    void leavingWithoutChangesAsksNothing()
    {
        QFETCH(QString, id);
        QFETCH(bool, edit);
        QFETCH(QString, content);
        NotePageRig rig;
        rig.addNote("n1", "Plan", "Old");
        NoteDetailController& page = rig.open(id);
        NoteAsks asks(page);
        // "new" is already in edit mode, and a toggle there would not open it but act on the open
        // editor.
        if (edit && !page.editing()) page.toggleEdit();
        if (!content.isEmpty()) page.setContentText(content);
        page.back();
        QCOMPARE(asks.leave.count(), 0);
        // Read without waiting: with nothing to ask, back() leaves within the call.
        QCOMPARE(rig.location(), QStringLiteral("/notes"));
    }

    // Each row gives the choice, where the page ends up and how many writes the server sees.
    // Saving from this question goes on to the list, unlike a plain save, which stays on the note.
    void theUnsavedChangesQuestion_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("location");
        QTest::addColumn<int>("writes");
        QTest::newRow("save") << int(UnsavedChangesChoice::Save) << "/notes" << 1;
        QTest::newRow("discard") << int(UnsavedChangesChoice::Discard) << "/notes" << 0;
        QTest::newRow("cancel") << int(UnsavedChangesChoice::Cancel) << "/notes/n1" << 0;
        // -1 is the question closed without a choice. It has to act like Cancel, so that the text
        // is not lost.
        QTest::newRow("dismissed") << -1 << "/notes/n1" << 0;
    }
    void theUnsavedChangesQuestion()
    {
        QFETCH(int, choice);
        QFETCH(QString, location);
        QFETCH(int, writes);
        NotePageRig rig;
        rig.addNote("n1", "Plan", "Old");
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        NoteAsks asks(page);
        page.toggleEdit();
        page.setContentText(QStringLiteral("Changed"));
        page.back();
        QCOMPARE(asks.leave.count(), 1);
        QCOMPARE(rig.location(), QStringLiteral("/notes/n1"));
        page.answerLeave(choice);
        // Waits only where a write is due; the count at the end covers the rows that must send
        // none.
        if (writes) rig.waitSaved(writes);
        QTRY_COMPARE(rig.location(), location);
        QCOMPARE(rig.writes().size(), writes);
    }

    // A step back of the window (a pop) runs the same question and is refused until answered.
    void aPopAsksToo()
    {
        NotePageRig rig;
        rig.addNote("n1", "Plan", "Old");
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        NoteAsks asks(page);
        page.toggleEdit();
        page.setContentText(QStringLiteral("Changed"));
        // False tells the caller that the step was refused. The question has been asked by the
        // time pop() returns.
        QVERIFY(!rig.router->pop());
        QCOMPARE(asks.leave.count(), 1);
        // The answer carries out the refused step itself; the test does not pop again.
        page.answerLeave(int(UnsavedChangesChoice::Discard));
        QCOMPARE(rig.location(), QStringLiteral("/notes"));
    }

    // "Cancel" in the save dialog saves nothing and keeps editing; back asks again.
    void cancellingTheDialogAsksAgainOnBack()
    {
        NotePageRig rig;
        NoteDetailController& page = rig.open(QStringLiteral("new"));
        NoteAsks asks(page);
        page.setContentText(QStringLiteral("Draft"));
        page.back();
        // A new note has no title, so choosing Save leads to a second question, the save dialog,
        // before anything is sent.
        page.answerLeave(int(UnsavedChangesChoice::Save));
        QCOMPARE(asks.dialog.count(), 1);
        page.answerSaveDialog(false);
        QVERIFY(settle());
        QVERIFY(rig.writes().isEmpty());
        QVERIFY(page.editing());
        QCOMPARE(rig.location(), QStringLiteral("/notes/new"));
        page.back();
        // A second question shows that the cancelled dialog also ended the pending leave; back()
        // starts over and does not slip through.
        QCOMPARE(asks.leave.count(), 2);
    }

    // "Save" in the question on a new note creates it and ends on the notes list.
    void savingANewNoteOnTheWayOut()
    {
        NotePageRig rig;
        NoteDetailController& page = rig.open(QStringLiteral("new"));
        page.setContentText(QStringLiteral("Draft"));
        page.back();
        page.answerLeave(int(UnsavedChangesChoice::Save));
        page.answerSaveDialog(true, QStringLiteral("Draft"), QString(), false);
        rig.waitSaved(1);
        // Without a pending leave, creating a note opens "/notes/new-1". Here the way out wins and
        // the page ends on the list.
        QTRY_COMPARE(rig.location(), QStringLiteral("/notes"));
    }

    // A change of location from the sidebar or a link asks first, then goes where it was headed.
    void aSidebarChangeOfLocationAsksFirst_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("location");
        QTest::newRow("discard goes on") << int(UnsavedChangesChoice::Discard) << "/tasks";
        QTest::newRow("save goes on after the save") << int(UnsavedChangesChoice::Save) << "/tasks";
        QTest::newRow("cancel stays") << int(UnsavedChangesChoice::Cancel) << "/notes/n1";
    }
    void aSidebarChangeOfLocationAsksFirst()
    {
        QFETCH(int, choice);
        QFETCH(QString, location);
        NotePageRig rig;
        rig.addNote("n1", "Plan", "Old");
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        NoteAsks asks(page);
        page.toggleEdit();
        page.setContentText(QStringLiteral("Changed"));
        rig.router->go(QStringLiteral("/tasks"));
        QCOMPARE(asks.leave.count(), 1);
        // go() returns with the location unchanged; the target "/tasks" is kept until the answer.
        QCOMPARE(rig.location(), QStringLiteral("/notes/n1"));
        page.answerLeave(choice);
        QTRY_COMPARE(rig.location(), location);
        // Looks again once things are quiet, to catch a late move, such as one made after the
        // save's reply. In the cancel row the first check passes at once, so this one does the
        // work.
        QVERIFY(settle());
        QCOMPARE(rig.location(), location);
    }

    // Going to "/login" passes without a question even with changed text, so that text is dropped.
    void signingOutIsNotHeldUp()
    {
        NotePageRig rig;
        rig.addNote("n1", "Plan", "Old");
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        NoteAsks asks(page);
        page.toggleEdit();
        page.setContentText(QStringLiteral("Changed"));
        rig.router->go(QStringLiteral("/login"));
        QCOMPARE(asks.leave.count(), 0);
        QCOMPARE(rig.location(), QStringLiteral("/login"));
    }

    // Only a delete that the server accepted leaves the page. A refused one stays on the note with
    // an error toast, and an unconfirmed one does nothing.
    void deleting_data()
    {
        QTest::addColumn<bool>("confirmed");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("toasts");
        QTest::newRow("confirmed") << true << false << "/notes" << QStringList{"success|Note deleted|"};
        QTest::newRow("refused by the server") << true << true << "/notes/n1" << QStringList{"error|Failed to delete note|"};
        QTest::newRow("not confirmed") << false << false << "/notes/n1" << QStringList{};
    }
    void deleting()
    {
        QFETCH(bool, confirmed);
        QFETCH(bool, fails);
        QFETCH(QString, location);
        QFETCH(QStringList, toasts);
        NotePageRig rig;
        rig.addNote("n1", "Plan", "Old");
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        NoteAsks asks(page);
        // Set after the load; it reaches the DELETE because serve() refuses every method but GET.
        rig.failSaves = fails;
        page.deleteNote();
        QCOMPARE(asks.remove.count(), 1);
        page.answerDelete(confirmed);
        if (confirmed) QTRY_COMPARE(rig.writes().size(), 1);
        // The toast comes with the reply, so waiting for it also makes the location below final.
        // The unconfirmed row expects no toasts and matches at once.
        QTRY_COMPARE(toastLines(rig.feature.core().toasts()), toasts);
        QCOMPARE(rig.location(), location);
    }

    void snapshot_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("envelope");
        // 101 characters is one more than the preview holds: the first 100 are kept and "..." is
        // added.
        QTest::newRow("tags and content")
            << "Plan" << QString(101, QLatin1Char('x')) << QStringList{"work"}
            << QStringLiteral(R"({"id":"n1","title":"Plan","tags":["work"],"isPrivate":false,"contentPreview":"%1..."})").arg(QString(100, QLatin1Char('x')));
        // Empty tags and blank content leave out their keys altogether, while an empty title is
        // still sent as "".
        QTest::newRow("no tags, blank content") << "" << "  \n" << QStringList{} << R"({"id":"n1","title":"","isPrivate":false})";
    }
    void snapshot()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QStringList, tags);
        QFETCH(QString, envelope);
        NotePageRig rig;
        Json tagList = Json::array();
        for (const QString& t : tags) tagList.push_back(t.toStdString());
        rig.addNote("n1", title.toStdString(), content.toStdString(), tagList);
        NoteDetailController& page = rig.open(QStringLiteral("n1"));
        const std::optional<ScreenSnapshot> snapshot = page.buildSnapshot();
        QVERIFY(snapshot);
        Json wire = snapshot->toJson();
        QVERIFY(wire.contains("capturedAt"));
        // The capture time is checked for presence alone and then removed, so that the rest can be
        // compared as exact text.
        wire.erase("capturedAt");
        QCOMPARE(dumped(wire),
                 QStringLiteral(R"({"source":"notes.detail","modules":[{"moduleId":"notes.detail","title":"This note","itemCount":1,"envelope":%1}],"targetEntityId":"n1"})")
                     .arg(envelope));
    }

    // Typed text is not enough for a snapshot; until it is saved, the note has no id to report.
    void aNewNoteHasNoSnapshot()
    {
        NotePageRig rig;
        NoteDetailController& page = rig.open(QStringLiteral("new"));
        page.setContentText(QStringLiteral("Draft"));
        QVERIFY(!page.buildSnapshot());
    }
};

// The router's guard for every road out of a page.
class LocationGuardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Uses a bare router with three routes and a guard that refuses whatever it is asked, so the
    // number of recorded requests tells which moves consult it.
    void asksBeforeAGoOrAReplaceOnly()
    {
        RouterConfig config;
        config.routes << noteTestRoute(QStringLiteral("/notes"), QStringLiteral("NotesPage"))
                      << noteTestRoute(QStringLiteral("/notes/:id"), QStringLiteral("NoteDetailPage"))
                      << noteTestRoute(QStringLiteral("/tasks"), QStringLiteral("TasksPage"));
        Router router(config);
        router.go(QStringLiteral("/notes/n1"));
        QObject owner;
        QList<Router::LeaveRequest> asked;
        // The guard belongs to one path, "/notes/n1". It keeps a copy of each request, since
        // following one later needs its kind and location.
        router.setLocationGuard(&owner, QStringLiteral("/notes/n1"), [&asked](const Router::LeaveRequest& r) {
            asked.append(r);
            return false;
        });
        router.go(QStringLiteral("/notes/n1?tab=2")); // staying is no leave
        QCOMPARE(router.currentPath(), QStringLiteral("/notes/n1"));
        QVERIFY(asked.isEmpty());
        router.go(QStringLiteral("/tasks"));
        router.replace(QStringLiteral("/notes"));
        // mayLeave() runs the guard without moving, and is recorded as a step back.
        QVERIFY(!router.mayLeave());
        QCOMPARE(router.currentPath(), QStringLiteral("/notes/n1"));
        // One each from go(), replace() and mayLeave(); the change of query added none.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.at(0).kind, Router::LeaveRequest::Kind::go);
        QCOMPARE(asked.at(0).location, QStringLiteral("/tasks"));
        QCOMPARE(asked.at(1).kind, Router::LeaveRequest::Kind::replace);
        QCOMPARE(asked.at(2).kind, Router::LeaveRequest::Kind::stepBack);
        router.push(QStringLiteral("/tasks")); // the page stays beneath
        QCOMPARE(router.currentPath(), QStringLiteral("/tasks"));
        QCOMPARE(asked.size(), 3);
        // The page on top is "/tasks", which has no guard, so this step back is not asked about.
        QVERIFY(router.pop());
        // Carries out the refused request without asking again. If it asked, this guard would
        // refuse it once more and an answered question could not lead anywhere.
        router.follow(asked.at(0));
        QCOMPARE(router.currentPath(), QStringLiteral("/tasks"));
        QCOMPARE(asked.size(), 3);
    }
};

// Q_OBJECT classes defined in a .cpp need the .moc include at the end of it; without that their
// meta-objects are missing at link time.
MORVANE_TEST(NoteDetailPageTest)
MORVANE_TEST(LocationGuardTest)

#include "note_detail_page_tests.moc"
