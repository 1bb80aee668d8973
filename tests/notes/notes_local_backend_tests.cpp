// The notes of the local backend, as a user trying them by hand: the note a chat reply links to,
// a note written, opened, changed and deleted through the note page's controller, a page of
// notes searched, and a bulk delete with its message.

#include "support/local_backend_rig.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "pages/notes/note_detail_controller.h"
#include "services/note_service.h"

#include <QTest>

class NotesLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readWriteAndDelete()
    {
        TestEnv env;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.restartClient();
        ToastQueue::instance().resetForTests();
        ToastQueue::instance().attachLayer();
        NoteService service;

        const std::optional<Note> linked = await(service.getNote(QStringLiteral("local-note-1")));
        QVERIFY(linked && linked->isPlaybook());
        QVERIFY(linked->createdAt.isValid());

        const auto first = await(service.getNotes({1, 25}));
        QCOMPARE(first.items.size(), 25);
        QVERIFY(first.pagination.hasNext);
        const auto searched = await(service.getNotes({1, 25}, QStringLiteral("venue")));
        QCOMPARE(searched.items.size(), 1);
        QCOMPARE(searched.items.first().title, QString());

        // Written on a new-note page, then opened and changed on its own page.
        NoteDetailController writing(env.services());
        writing.setRouteArguments({{QStringLiteral("id"), QStringLiteral("new")}});
        writing.start();
        writing.setContentText(QStringLiteral("Ask the printer for a quote"));
        writing.save();
        writing.answerSaveDialog(true, QStringLiteral("Printer"), QStringLiteral("Errands"), false);
        QTRY_VERIFY(writing.note().has_value());
        const QString id = writing.note()->id;
        QCOMPARE(writing.note()->tags, QStringList{QStringLiteral("errands")});

        NoteDetailController reading(env.services());
        reading.setRouteArguments({{QStringLiteral("id"), id}});
        reading.start();
        QTRY_VERIFY(!reading.loading());
        QCOMPARE(reading.noteTitle(), QStringLiteral("Printer"));
        reading.toggleEdit();
        reading.setContentText(QStringLiteral("Ask the printer for two quotes"));
        reading.save();
        QTRY_VERIFY(!reading.editing());
        QCOMPARE(await(service.getNote(id))->content, QStringLiteral("Ask the printer for two quotes"));

        reading.answerDelete(true);
        QTRY_VERIFY(!await(service.getNote(id)).has_value());

        const Json bulk = await(service.performBulkAction({QStringLiteral("local-note-100"), QStringLiteral("local-note-101")}));
        QCOMPARE(QString::fromStdString(bulk.value("message", "")), QStringLiteral("Deleted 2 notes"));
    }
};

MORVANE_TEST(NotesLocalBackendTest)
#include "notes_local_backend_tests.moc"
