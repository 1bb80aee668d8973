// The notes client against the loopback server: what each call sends (exact bodies and
// targets), how replies and failures read, the debug line each failure leaves, and the notes
// revision raised after each change the service made.

#include "support/feature_rig.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include "features/notes/notes_feature.h"
#include "state/entity_refresh_bus.h"

#include <QTest>

namespace {

// Shared with the message handler below, a plain function pointer that cannot carry state of its
// own. The list holds the lines of the current rig and is cleared when the next one is built.
QStringList g_noteLines;
QtMessageHandler g_previousHandler = nullptr;

// Takes client lines out of the normal output and keeps them for the tests. Other messages go on
// to the handler that was installed before, or are dropped if there was none.
void collectNoteLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("[NoteClient] ")))
        g_noteLines.append(message);
    else if (g_previousHandler) g_previousHandler(type, context, message);
}

// Member order matters: env refers into feature and revisionAtStart reads from it, so feature must
// come first. The handler is installed in the constructor body and removed in the destructor body,
// so lines logged while feature is built or torn down are not collected. Keep one rig alive at a
// time: a second would store collectNoteLines as its own previous handler, and the next unrelated
// message would recurse without end.
struct NotesRig {
    FeatureRig<NotesFeature> feature;
    TestEnv& env = feature.env();
    // Baseline for revisionsRaised(), so tests check how far the revision moved and not its
    // absolute value.
    int revisionAtStart = feature.core().entityRefresh().notesRevision();
    NotesRig()
    {
        g_noteLines.clear();
        g_previousHandler = qInstallMessageHandler(collectNoteLines);
    }
    ~NotesRig() { qInstallMessageHandler(g_previousHandler); }
    NoteClient& notes() { return feature.feature().notes(); }
    int revisionsRaised() { return feature.core().entityRefresh().notesRevision() - revisionAtStart; }
    // Fails on zero requests as well as on a repeated one, so reading a body or target through it
    // also proves that the call sent exactly one request. It throws because QCOMPARE returns
    // without a value and cannot be used in a function that returns a reference.
    const loopback::Request& only()
    {
        if (env.server().requests().size() != 1) throw std::runtime_error("expected one request");
        return env.server().requests().first();
    }
};

const QByteArray kNote = R"({"id":"n1","title":"Plan","content":"Body","tags":["work"],"isPrivate":false,"createdAt":"2026-03-07T10:00:00Z","updatedAt":"2026-03-07T10:00:00Z"})";

// Pastes data in as raw JSON, without quoting it: envelope("null") gives
// {"status":"success","data":null}.
QByteArray envelope(const QByteArray& data, const char* status = "success")
{
    return QByteArray(R"({"status":")") + status + R"(","data":)" + data + "}";
}

} // namespace

class NoteClientTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listQuery_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("target");
        // A null QString stands for "no search argument"; the "" in the next row becomes an empty
        // but non-null string. The two rows therefore take different paths through the isNull()
        // test in listQuery.
        QTest::newRow("no search") << QString() << "/notes?page=2&limit=25";
        QTest::newRow("an empty search sends page and limit only") << "" << "/notes?page=2&limit=25";
        QTest::newRow("a search") << "q3 plan" << "/notes?page=2&limit=25&search=q3%20plan";
    }
    void listQuery()
    {
        QFETCH(QString, search);
        QFETCH(QString, target);
        NotesRig rig;
        // The route is registered without the query; page, limit and search are checked on the
        // recorded target instead.
        rig.env.server().route("GET", "/notes",
                               loopback::Reply::json(200, envelope(QByteArray(R"({"items":[)") + kNote + R"(],"pagination":{"page":2,"limit":25,"total":26,"totalPages":2,"hasNext":false,"hasPrevious":true}})")));
        const std::optional<QString> asked = search.isNull() ? std::nullopt : std::optional<QString>(search);
        const auto page = await(rig.notes().getNotes({2, 25}, asked));
        QCOMPARE(rig.only().target, target);
        QCOMPARE(page.items.size(), 1);
        QCOMPARE(page.pagination.total, 26);
    }

    // An error status in a 200 reply neither raises nor logs, unlike an unreadable note.
    void listWithoutSuccessIsAnEmptyPage()
    {
        NotesRig rig;
        rig.env.server().route("GET", "/notes", loopback::Reply::json(200, R"({"status":"error","message":"no"})"));
        const auto page = await(rig.notes().getNotes({3, 25}));
        QVERIFY(page.items.isEmpty());
        // Page and limit come from the request, since the reply carries no pagination; the totals
        // are zero and both flags false, even for page 3. The extra parentheses keep the macro
        // from splitting the braces at their commas.
        QCOMPARE(page.pagination, (PaginationMeta{3, 25, 0, 0, false, false}));
        QVERIFY(g_noteLines.isEmpty());
    }

    // One bad note fails the whole page instead of being skipped. The original json::TypeError
    // reaches the caller, and the single failure leaves two lines, worded "fetch" and then "get".
    void listWithAnUnreadableNoteRaises()
    {
        NotesRig rig;
        rig.env.server().route("GET", "/notes", loopback::Reply::json(200, envelope(R"({"items":[{"id":"n2","updatedAt":"2026-03-07T10:00:00Z"}]})")));
        QVERIFY_THROWS_EXCEPTION(json::TypeError, await(rig.notes().getNotes({1, 25})));
        QCOMPARE(g_noteLines.size(), 2);
        QVERIFY(g_noteLines.at(0).startsWith(QLatin1String("[NoteClient] Failed to fetch notes: ")));
        QVERIFY(g_noteLines.at(1).startsWith(QLatin1String("[NoteClient] Failed to get notes: ")));
    }

    void singleReads_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        // Expected start of the first collected line; empty means that no line may be left at all.
        QTest::addColumn<QString>("line");
        QTest::newRow("success") << 200 << envelope(kNote) << true << "";
        QTest::newRow("ok reads like success") << 200 << envelope(kNote, "ok") << true << "";
        QTest::newRow("error: none, quietly") << 200 << envelope(kNote, "error") << false << "";
        // The doubled space is intended: the id " a " goes into the message untrimmed, between
        // "note " and ": ".
        QTest::newRow("no creation time: none after a line")
            << 200 << envelope(R"({"id":"n1","updatedAt":"2026-03-07T10:00:00Z"})") << false << "[NoteClient] Failed to fetch note  a : ";
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"gone"})") << false << "[NoteClient] Failed to fetch note  a : ";
    }
    void singleReads()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        QFETCH(QString, line);
        NotesRig rig;
        // Matches the raw target, so the reply is given only if the id arrives percent-encoded
        // with both spaces. The lambda holds status and body by reference; they are declared
        // before the rig and so outlive it.
        rig.env.server().setFallback([&](const loopback::Request& r) -> std::optional<loopback::Reply> {
            if (r.target != QLatin1String("/notes/%20a%20")) return std::nullopt;
            return loopback::Reply::json(status, body);
        });
        const std::optional<Note> note = await(rig.notes().getNote(QStringLiteral(" a ")));
        QCOMPARE(rig.only().target, QStringLiteral("/notes/%20a%20")); // untrimmed, encoded
        QCOMPARE(note.has_value(), found);
        if (line.isEmpty()) QVERIFY(g_noteLines.isEmpty());
        else QVERIFY2(!g_noteLines.isEmpty() && g_noteLines.first().startsWith(line), qPrintable(g_noteLines.join('\n')));
    }

    // The page's read tells a missing note (a 404, or success without a note) from one it could
    // not read; getNote above gives none for both.
    void readsTellMissingFromFailed_data()
    {
        using Outcome = record_fetch::ReadOutcome;
        QTest::addColumn<int>("status"); // 0: nothing listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("found") << 200 << envelope(kNote) << Outcome::found;
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"Note not found"})") << Outcome::notFound;
        // A 200 whose data is null counts as missing, the same as a 404.
        QTest::newRow("success without a note") << 200 << envelope("null") << Outcome::notFound;
        QTest::newRow("500") << 500 << QByteArray(R"({"message":"down"})") << Outcome::failed;
        QTest::newRow("403") << 403 << QByteArray(R"({"message":"no"})") << Outcome::failed;
        // The status decides before the data: a complete note inside an error envelope is still a
        // failed read.
        QTest::newRow("error envelope") << 200 << envelope(kNote, "error") << Outcome::failed;
        QTest::newRow("no envelope") << 200 << QByteArray("[]") << Outcome::failed;
        QTest::newRow("unreadable note") << 200 << envelope(R"({"id":"n1","updatedAt":"2026-03-07T10:00:00Z"})") << Outcome::failed;
        QTest::newRow("refused connection") << 0 << QByteArray() << Outcome::failed;
    }
    void readsTellMissingFromFailed()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(record_fetch::ReadOutcome, outcome);
        NotesRig rig;
        // The port must be read before listening stops, because the same one is taken again at the
        // end.
        const quint16 port = rig.env.server().port();
        if (status == 0) rig.env.server().stopListening();
        else rig.env.server().route("GET", "/notes/n1", loopback::Reply::json(status, body));
        const NoteClient::NoteRead read = await(rig.notes().readNote(QStringLiteral("n1")));
        QCOMPARE(read.outcome, outcome);
        // A record is present exactly when the outcome is found.
        QCOMPARE(read.record.has_value(), outcome == record_fetch::ReadOutcome::found);
        if (read.record) QCOMPARE(read.record->title, QStringLiteral("Plan"));
        // Puts the listener back on its old port after the refused-connection row.
        if (status == 0) QVERIFY(rig.env.server().listen(port));
    }

    // Blank covers both whitespace and a null string. The update passes a valid title and content,
    // so the id alone can cause the refusal, and readNote reports notFound rather than failed.
    void blankIdsMakeNoRequest()
    {
        NotesRig rig;
        NoteClient& service = rig.notes();
        QVERIFY(!await(service.getNote(QStringLiteral("  "))));
        QCOMPARE(await(service.readNote(QStringLiteral("  "))).outcome, record_fetch::ReadOutcome::notFound);
        QVERIFY(!await(service.deleteNote(QString())));
        QVERIFY(!await(service.updateNote(QStringLiteral(" "), QStringLiteral("T"), QStringLiteral("C"), {}, false)));
        QVERIFY(rig.env.server().requests().isEmpty());
        // Four copies of the line, one for each of the four calls above.
        QCOMPARE(g_noteLines, QStringList(4, QStringLiteral("[NoteClient] Invalid note ID provided")));
    }

    void createSendsTrimmedTextsAndNormalisedTags()
    {
        NotesRig rig;
        rig.env.server().route("POST", "/notes", loopback::Reply::json(201, envelope(kNote)));
        const std::optional<Note> note = await(rig.notes().createNote(
            QStringLiteral("  Plan "), QStringLiteral("\n Body \n"), {QStringLiteral(" Work"), QStringLiteral("work "), QString(), QStringLiteral("Ideas")}, true));
        QVERIFY(note);
        // Tags are trimmed, lowercased, stripped of empties and deduplicated in first-seen order:
        // " Work" becomes "work", "work " is then a duplicate, the null tag is dropped and "Ideas"
        // becomes "ideas". The comparison is on text, so key order counts too.
        QCOMPARE(QString::fromUtf8(rig.only().body), QStringLiteral(R"({"title":"Plan","content":"Body","tags":["work","ideas"],"isPrivate":true})"));
        QCOMPARE(rig.revisionsRaised(), 1);
    }

    void blankTextsSendNothing_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("line");
        QTest::newRow("blank title") << "   " << "Body" << "[NoteClient] Note title cannot be empty";
        QTest::newRow("blank content") << "Plan" << " \n " << "[NoteClient] Note content cannot be empty";
    }
    // Create and update share the same checks and wording, hence the line twice. The update has a
    // usable id, so it gets past the id check to the text check.
    void blankTextsSendNothing()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, line);
        NotesRig rig;
        NoteClient& service = rig.notes();
        QVERIFY(!await(service.createNote(title, content, {}, false)));
        QVERIFY(!await(service.updateNote(QStringLiteral("n1"), title, content, {}, false)));
        QVERIFY(rig.env.server().requests().isEmpty());
        QCOMPARE(g_noteLines, QStringList(2, line));
        QCOMPARE(rig.revisionsRaised(), 0);
    }

    // Unlike createNote, saveContent sends the title and tags exactly as the note holds them,
    // trailing space, capitals and all; only the new content is trimmed. The "ok" envelope counts
    // as a successful save.
    void savingContentKeepsTheNotesOwnTags()
    {
        NotesRig rig;
        rig.env.server().route("PUT", "/notes/n1", loopback::Reply::json(200, envelope(kNote, "ok")));
        Note note = Note::fromJson(J(kNote.constData()));
        note.title = QStringLiteral("Q3 plan ");
        note.tags = {QStringLiteral("Q3-Plan"), QStringLiteral(" Work")};
        note.isPrivate = true;
        QVERIFY(await(rig.notes().saveContent(note, QStringLiteral("  New body  "))));
        QCOMPARE(QString::fromUtf8(rig.only().body),
                 QStringLiteral(R"({"title":"Q3 plan ","content":"New body","tags":["Q3-Plan"," Work"],"isPrivate":true})"));
        QCOMPARE(rig.revisionsRaised(), 1);
    }

    void updateFailureGivesNone()
    {
        NotesRig rig;
        rig.env.server().route("PUT", "/notes/n1", loopback::Reply::json(500, R"({"message":"down"})"));
        QVERIFY(!await(rig.notes().updateNote(QStringLiteral("n1"), QStringLiteral("T"), QStringLiteral("C"), {}, false)));
        // Guards the first() below, which must not be called on an empty list.
        QVERIFY(!g_noteLines.isEmpty());
        QVERIFY(g_noteLines.first().startsWith(QLatin1String("[NoteClient] Failed to update note n1: ")));
        QCOMPARE(rig.revisionsRaised(), 0);
    }

    void deletes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("success") << 200 << QByteArray(R"({"status":"success"})") << true;
        QTest::newRow("ok") << 200 << QByteArray(R"({"status":"ok"})") << true;
        // An empty body passes with 204 but not with 200, where a status field is expected.
        QTest::newRow("204 without a body") << 204 << QByteArray() << true;
        QTest::newRow("200 without a body") << 200 << QByteArray() << false;
        QTest::newRow("error") << 200 << QByteArray(R"({"status":"error"})") << false;
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"gone"})") << false;
    }
    void deletes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, deleted);
        NotesRig rig;
        rig.env.server().route("DELETE", "/notes/n1", body.isEmpty() ? loopback::Reply::empty(status) : loopback::Reply::json(status, body));
        QCOMPARE(await(rig.notes().deleteNote(QStringLiteral("n1"))), deleted);
        // A refused delete must leave the revision alone.
        QCOMPARE(rig.revisionsRaised(), deleted ? 1 : 0);
    }

    // The ids go out in the order given, not sorted, and the service's reply is handed back whole.
    // Deleting two notes raises the revision once, not once per note.
    void bulkDelete()
    {
        NotesRig rig;
        rig.env.server().route("POST", "/notes/bulk", loopback::Reply::json(200, R"({"status":"success","message":"Deleted 2 notes"})"));
        const Json reply = await(rig.notes().performBulkAction({QStringLiteral("n2"), QStringLiteral("n1")}));
        QCOMPARE(QString::fromUtf8(rig.only().body), QStringLiteral(R"({"noteIds":["n2","n1"],"action":"delete"})"));
        QCOMPARE(dumped(reply), QStringLiteral(R"({"status":"success","message":"Deleted 2 notes"})"));
        QCOMPARE(rig.revisionsRaised(), 1);
    }

    // The failure text "Bulk action failed" is prefixed twice on its way out. The first line is
    // logged with one prefix, the second and the raised message with both.
    void bulkErrorRaisesWithTheDoubledPrefix()
    {
        NotesRig rig;
        rig.env.server().route("POST", "/notes/bulk", loopback::Reply::json(200, R"({"status":"error"})"));
        // Stays empty if nothing is thrown, so the comparison below fails in that case as well.
        QString raised;
        try {
            await(rig.notes().performBulkAction({QStringLiteral("n1")}));
        } catch (const std::runtime_error& e) {
            raised = QString::fromUtf8(e.what());
        }
        QCOMPARE(raised, QStringLiteral("Failed to perform bulk action: Failed to perform bulk action: Bulk action failed"));
        QCOMPARE(g_noteLines,
                 (QStringList{QStringLiteral("[NoteClient] Failed to perform bulk action: Bulk action failed"),
                              QStringLiteral("[NoteClient] Failed to perform bulk action: Failed to perform bulk action: Bulk action failed")}));
        QCOMPARE(rig.revisionsRaised(), 0);
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc include below is needed: it supplies the
// meta-object through which Qt Test finds the slots.
MORVANE_TEST(NoteClientTest)

#include "note_client_tests.moc"
