// The notes of the local backend, as a user trying them by hand: the note a chat reply links to
// and its link card, a note written, opened, changed and deleted through the note page's
// controller, a page of notes searched, a bulk delete with its message, and a backend started
// again beginning from its seed.

#include "support/feature_rig.h"
#include "support/local_backend_rig.h"
#include "support/test_main.h"

#include "app/toast_queue.h"
#include "features/notes/note_detail_controller.h"
#include "features/notes/notes_feature.h"
#include "features/chat/content/entity_link_card.h"

#include <QTest>

#include <memory>

class NotesLocalBackendTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readWriteAndDelete()
    {
        FeatureRig<NotesFeature> rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());
        rig.core().toasts().attachLayer();
        NoteClient& service = rig.feature().notes();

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
        auto* writingPage = rig.open<NoteDetailController>(QStringLiteral("/notes/new"));
        QVERIFY(writingPage);
        const std::shared_ptr<QObject> writingHeld = rig.router().currentPage()->controller;
        NoteDetailController& writing = *writingPage;
        writing.start();
        writing.setContentText(QStringLiteral("Ask the printer for a quote"));
        writing.save();
        writing.answerSaveDialog(true, QStringLiteral("Printer"), QStringLiteral("Errands"), false);
        QTRY_VERIFY(writing.note().has_value());
        const QString id = writing.note()->id;
        QCOMPARE(writing.note()->tags, QStringList{QStringLiteral("errands")});

        auto* readingPage = rig.open<NoteDetailController>(QStringLiteral("/notes/") + id);
        QVERIFY(readingPage);
        const std::shared_ptr<QObject> readingHeld = rig.router().currentPage()->controller;
        NoteDetailController& reading = *readingPage;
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

    // Each backend keeps its own notes: one started after another begins from the seed.
    void aNewBackendStartsFromTheSeed()
    {
        FeatureRig<NotesFeature> rig;
        NoteClient& service = rig.feature().notes();
        {
            LocalBackendRig first;
            QVERIFY(first.start({QStringLiteral("api")}));
            first.pointClient(rig.core().http());
            QVERIFY(await(service.deleteNote(QStringLiteral("local-note-q3"))));
            QVERIFY(!await(service.getNote(QStringLiteral("local-note-q3"))).has_value());
        }
        LocalBackendRig second;
        QVERIFY(second.start({QStringLiteral("api")}));
        second.pointClient(rig.core().http());
        const std::optional<Note> seeded = await(service.getNote(QStringLiteral("local-note-q3")));
        QVERIFY(seeded.has_value());
        QCOMPARE(seeded->title, QStringLiteral("Q3 planning"));
    }

    // The note a chat reply links to shows as a card with its playbook line.
    void theLinkedNoteShowsAsACard()
    {
        FeatureRig<NotesFeature> rig;
        LocalBackendRig backend;
        QVERIFY(backend.start({QStringLiteral("api")}));
        backend.pointClient(rig.core().http());
        // The card as the root's entity cards make it for a view.
        const std::unique_ptr<EntityLinkCardController> made(
            EntityLinkCards::of(rig.core()).make(QStringLiteral("/notes/local-note-1"), QStringLiteral("note"), nullptr));
        EntityLinkCardController& card = *made;
        card.start();
        QTRY_VERIFY(!card.loading());
        QVERIFY(!card.failed());
        QCOMPARE(card.title(), QStringLiteral("Playbook"));
        QCOMPARE(card.subtitle(), QStringLiteral("Playbook \u00b7 Open every call with a question about their week."));
    }
};

MORVANE_TEST(NotesLocalBackendTest)
#include "notes_local_backend_tests.moc"
