/*
 * Exercises the panel header's glyph, kebab, download and save controls one at a time, without
 * loading a view. Each data row starts with a new fixture, opens a document through it and then
 * builds the control under test, which is told the id of the document open at that moment. Results
 * are read from what an action leaves behind: requests the loopback server counted, toast lines,
 * the clipboard, the saved file and a conversation's bindings. Network and upload work finishes
 * later, so the checks that depend on it poll with the QTRY macros.
 */
#include "panel_fixture.h"

#include "support/test_bound_artifact.h"
#include "support/test_main.h"

#include "features/side_panel/content/panel_frame_rules.h"
#include "features/side_panel/panel/panel_header_actions.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;
using Action = PanelKebabAction::Action;

namespace {
// Reduces menu rows to their labels in order. A row without a label yields an empty string instead
// of vanishing, so it still breaks a list comparison.
QStringList labels(const QVariantList& rows)
{
    QStringList out;
    for (const QVariant& row : rows) out << row.toMap().value(QStringLiteral("label")).toString();
    return out;
}
} // namespace

// The header's controls against the loopback server, the fake clock, the answering save dialog
// and the offscreen clipboard.
class HeaderActionsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> m_f;

    // Call this after opening the document: the id is read once, here. A test that opens another
    // document afterwards has to call setOpenId itself, as glyph() does.
    template<typename T>
    std::unique_ptr<T> control()
    {
        auto made = std::make_unique<T>(m_f->deps(), *m_f->panel);
        made->setOpenId(m_f->panel->openArtifact() ? m_f->panel->openArtifact()->id : QString());
        return made;
    }

private Q_SLOTS:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    // The controls are locals of the test functions and hold a reference to the panel; they are
    // destroyed before this runs, so the panel outlives them.
    void cleanup() { m_f.reset(); }

    // Whether "add to conversation" is offered, and the rows around it.
    void kebabRows_data()
    {
        QTest::addColumn<QString>("active");   // "" none
        QTest::addColumn<QString>("openedIn"); // "" none
        QTest::addColumn<QString>("backendId");
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QStringList>("rows");
        const QString saveAsNew = QStringLiteral("Save as new document");
        // The add row needs a conversation on screen that does not have the document yet. This row
        // and the next two each take away one part of that: no conversation, opened from the same
        // one (c1 and c1), or d1 already bound to c1.
        QTest::newRow("no active conversation") << "" << "" << "d1" << false << false << QStringList{saveAsNew};
        QTest::newRow("opened from the conversation on screen") << "c1" << "c1" << "d1" << false << false << QStringList{saveAsNew};
        QTest::newRow("already bound to it") << "c1" << "c0" << "d1" << true << false << QStringList{saveAsNew};
        // Opened in c0 while c1 is on screen and unbound, so the document can be added to c1.
        QTest::newRow("from another conversation") << "c1" << "c0" << "d1" << false << false
                                                   << QStringList{QStringLiteral("Add to conversation"), saveAsNew};
        QTest::newRow("no library id, dirty") << "c1" << "" << "" << false << true
                                              << QStringList{QStringLiteral("Save and add to conversation"), saveAsNew,
                                                             QStringLiteral("Discard changes")};
    }
    void kebabRows()
    {
        QFETCH(QString, active);
        QFETCH(QString, openedIn);
        QFETCH(QString, backendId);
        QFETCH(bool, bound);
        QFETCH(bool, dirty);
        QFETCH(QStringList, rows);
        if (!active.isEmpty()) m_f->panel->setActiveConversationId(active);
        // The binding carries the same id the document is opened with below, which is what makes
        // the two count as one document.
        if (bound) m_f->panel->hydrateBindings(active, {testBoundArtifact(backendId, QStringLiteral("markdown"))});
        // Empty columns become nullopt, so the panel sees an absent id and not an empty one.
        MarkdownBuffer* buffer = m_f->openInline(QStringLiteral("Plan.md"), "# Plan\n",
                                                 backendId.isEmpty() ? std::nullopt : std::optional(backendId),
                                                 openedIn.isEmpty() ? std::nullopt : std::optional(openedIn));
        if (dirty) buffer->textController()->setText(QStringLiteral("# Changed\n"));
        const auto kebab = control<PanelKebabAction>();
        // Compares the whole list, so an extra row or a changed order fails too.
        QCOMPARE(labels(kebab->rows()), rows);
    }

    void rules_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("csvTitle");
        QTest::newRow("with extension") << "Budget.xlsx" << "Budget - Q1.csv";
        QTest::newRow("without") << "Budget" << "Budget - Q1.csv";
        // Only the part after the last dot is dropped: "Q3.final.xlsx" gives "Q3.final", then " -
        // Q1.csv" is added.
        QTest::newRow("two dots") << "Q3.final.xlsx" << "Q3.final - Q1.csv";
    }
    void rules()
    {
        QFETCH(QString, title);
        QFETCH(QString, csvTitle);
        QCOMPARE(panel_frame::sheetCsvTitle(title, QStringLiteral("Q1")), csvTitle);
        // Only the active sheet is set; the other inputs keep their defaults. The export row has
        // to come last and name the sheet in curly quotes.
        const QList<panel_frame::KebabRow> rows = panel_frame::kebabMenu({.activeSheet = QStringLiteral("Q1")});
        QCOMPARE(rows.last().label, QStringLiteral("Export \u201CQ1\u201D as CSV"));
    }

    // "Cancel" uploads nothing and never shows busy; "Save snapshot" uploads a copy from a
    // private folder, binds the new id and leaves the row as it was.
    void snapshot_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("title");
        QTest::newRow("cancel") << false << "Plan.md";
        QTest::newRow("save") << true << "Plan.md";
        QTest::newRow("save, a title that climbs") << true << "../x";
    }
    void snapshot()
    {
        QFETCH(bool, save);
        QFETCH(QString, title);
        // The private folder sits inside a second temporary one, so a title of "../x" joined to it
        // carelessly would land in the outer folder, where the test can see it.
        QTemporaryDir outer;
        QDir(outer.path()).mkdir(QStringLiteral("snapshots"));
        const QString folder = QDir(outer.path()).filePath(QStringLiteral("snapshots"));
        QList<Attachment> uploaded;
        QStringList presentAtUpload;
        m_f->env->services().setUploader([&](Attachment a, std::function<void(int)>) -> QCoro::Task<Attachment> {
            uploaded.append(a);
            // Listed during the upload because the snapshot file is gone afterwards. Only files
            // are listed, so the "snapshots" folder itself does not count.
            presentAtUpload = QDir(outer.path()).entryList(QDir::Files | QDir::NoDotAndDotDot);
            // The id is set on the copy that is returned, so finding "up-1" in the bindings shows
            // that the upload's result was bound.
            a.id = QStringLiteral("up-%1").arg(uploaded.size());
            a.uploadStatus = UploadStatus::success;
            co_return a;
        });
        m_f->panel->setActiveConversationId(QStringLiteral("c1"));
        m_f->openInline(title, "# Plan\n");
        const auto kebab = control<PanelKebabAction>();
        kebab->setSnapshotFolder(folder);
        QList<bool> busy;
        // Keeps each value busy takes, since a short switch to true and back would not show in a
        // check at the end.
        connect(kebab.get(), &PanelKebabAction::busyChanged, kebab.get(), [&] { busy << kebab->busy(); });
        kebab->choose(Action::AddToConversation);
        // The document has no library id, so choosing the row only raises the question; the upload
        // waits for the answer.
        QVERIFY(kebab->confirmingSnapshot());
        kebab->answerSnapshot(save);
        QVERIFY(!kebab->confirmingSnapshot());
        if (!save) {
            QVERIFY(!busy.contains(true));
            QVERIFY(uploaded.isEmpty());
            QVERIFY(m_f->panel->boundFor(QStringLiteral("c1")).isEmpty());
            return;
        }
        QTRY_COMPARE(m_f->panel->boundFor(QStringLiteral("c1")).size(), 1);
        QCOMPARE(m_f->panel->boundFor(QStringLiteral("c1")).first().artifactId, QStringLiteral("up-1"));
        // The upload keeps the title as its file name, even "../x"; only the path on disk must not
        // follow it.
        QCOMPARE(uploaded.first().fileName, title);
        QCOMPARE(uploaded.first().mimeType, QStringLiteral("text/markdown"));
        QCOMPARE(QFileInfo(*uploaded.first().localPath).absolutePath(), QFileInfo(folder).absoluteFilePath());
        QVERIFY(presentAtUpload.isEmpty()); // nothing was written beside the private folder
        QVERIFY(!QFileInfo::exists(*uploaded.first().localPath));
        QVERIFY(!kebab->busy());
        // The text was never edited here, so this label comes from the missing library id and not
        // from unsaved changes. The bound id belongs to the uploaded copy.
        QCOMPARE(labels(kebab->rows()).first(), QStringLiteral("Save and add to conversation"));
        QCOMPARE(toastLines(m_f->env->services().toasts()).last(), QStringLiteral("success|Added to conversation|") + title + QStringLiteral(" is now in scope."));
    }

    // The glyph copies the source link; a second copy keeps "Link copied" 1600 ms from itself;
    // another artifact clears it; an inline artifact copies nothing.
    void glyph()
    {
        m_f->openInline(QStringLiteral("Notes.md"), "# Notes\n");
        auto glyph = control<PanelGlyphIdentity>();
        QVERIFY(!glyph->copyable());
        QCOMPARE(glyph->title(), QStringLiteral("Notes.md"));
        // Called although copyable() is false: the call itself must do nothing, whatever a button
        // would allow.
        glyph->copy();
        QVERIFY(!glyph->copied());

        await(m_f->panel->openFromUrl(m_f->url(QStringLiteral("/files/cat.png")), {.format = DocumentFormat::image}));
        glyph->setOpenId(m_f->panel->openArtifact()->id);
        QVERIFY(glyph->copyable());
        glyph->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), m_f->url(QStringLiteral("/files/cat.png")));
        QVERIFY(glyph->copied());
        // Copies happen at 0 and 1000 ms. At 2000 the first copy's 1600 ms are over, but the label
        // must still show because the second copy runs until 2600, which the last step of 600
        // reaches.
        m_f->env->clock().advance(std::chrono::milliseconds(1000));
        glyph->copy();
        m_f->env->clock().advance(std::chrono::milliseconds(1000)); // 2000 after the first
        QVERIFY(glyph->copied());
        m_f->env->clock().advance(std::chrono::milliseconds(600)); // 1600 after the second
        QTRY_VERIFY(!glyph->copied());

        // Copied again with the clock left alone, so only the change of id can clear the label.
        glyph->copy();
        await(m_f->panel->openFromUrl(m_f->url(QStringLiteral("/files/dog.png")), {.format = DocumentFormat::image}));
        glyph->setOpenId(m_f->panel->openArtifact()->id);
        QVERIFY(!glyph->copied());
    }

    // The download menu's conversions and their failures.
    void conversionFailures_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("toast");
        // Toast lines read kind, title, text, split by bars. The text is empty here and the line
        // is matched whole, so the server's "down" must not appear in it.
        QTest::newRow("pdf") << int(PanelDownloadAction::Target::Pdf) << "error|Couldn't prepare the PDF just now|";
        QTest::newRow("docx") << int(PanelDownloadAction::Target::Docx) << "error|Couldn't prepare the Word file just now|";
    }
    void conversionFailures()
    {
        QFETCH(int, target);
        QFETCH(QString, toast);
        m_f->server().route(QStringLiteral("POST"), QStringLiteral("/documents/convert"), Reply::json(500, R"({"message":"down"})"));
        m_f->openInline(QStringLiteral("Plan.md"), "# Plan\n");
        const auto download = control<PanelDownloadAction>();
        QVERIFY(download->hasMenu());
        QCOMPARE(download->menuRows().size(), 3);
        download->choose(PanelDownloadAction::Target(target));
        QTRY_VERIFY(toastLines(m_f->env->services().toasts()).contains(toast));
    }

    // An artifact shown from its URL is fetched and saved; an expired link of a library document
    // is refreshed once.
    void urlDownload_data()
    {
        QTest::addColumn<bool>("expiredFirst");
        QTest::newRow("fresh link") << false;
        QTest::newRow("expired, then refreshed") << true;
    }
    void urlDownload()
    {
        QFETCH(bool, expiredFirst);
        const QByteArray pdf = "%PDF-1.4 test";
        // The queued 410 answers the first GET, and the route below answers the ones after it.
        // Both are matched by path without the query, so the old and the new link count as the
        // same file.
        if (expiredFirst)
            m_f->server().enqueue(QStringLiteral("GET"), QStringLiteral("/files/brief.pdf"), Reply::json(410, R"({"message":"expired"})"));
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/files/brief.pdf"), Reply::text(200, pdf, "application/pdf"));
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/documents/p1/versions"),
                            Reply::json(200, QStringLiteral(R"({"status":"success","data":[{"artifactId":"p1","kind":"pdf","fileName":"Brief.pdf","downloadUrl":"%1"}]})")
                                                 .arg(m_f->url(QStringLiteral("/files/brief.pdf?sig=new"))).toUtf8()));
        await(m_f->panel->openFromUrl(m_f->url(QStringLiteral("/files/brief.pdf?sig=old")),
                                      {.format = DocumentFormat::pdf, .title = QStringLiteral("Brief"), .backendArtifactId = QStringLiteral("p1")}));
        const auto download = control<PanelDownloadAction>();
        QVERIFY(!download->hasMenu());
        download->download();
        QTRY_VERIFY(toastLines(m_f->env->services().toasts()).contains(QStringLiteral("success|Saved|")));
        QFile file(m_f->saved.filePath(QStringLiteral("saved.out")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), pdf);
        // One question to the dialog in both rows, so the retry does not ask again. The title
        // "Brief" is offered with its extension.
        QCOMPARE(m_f->dialog->asked, QStringList{QStringLiteral("Brief.pdf|pdf")});
        // Opening the PDF does not fetch it: a fresh link costs one GET for the download, an
        // expired one costs the refused GET and its repeat.
        QCOMPARE(m_f->server().count(QStringLiteral("GET"), QStringLiteral("/files/brief.pdf")), expiredFirst ? 2 : 1);
        QVERIFY(!download->busy());
    }

    // A save in place says "Saved" (the button alone only greys out); a stale save goes to the
    // snack bar with its message; any other failure is "Could not save".
    void saveOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("snack");
        QTest::addColumn<QString>("toastTitle");
        // Each row fills either the snack or the toast title, because an outcome is reported in
        // one place only.
        QTest::newRow("saved") << 200 << "" << "Saved";
        QTest::newRow("stale") << 409 << "Changed elsewhere." << "";
        QTest::newRow("other") << 500 << "" << "Could not save";
    }
    void saveOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QString, snack);
        QFETCH(QString, toastTitle);
        m_f->server().route(QStringLiteral("POST"), QStringLiteral("/documents/d3/write-lease"),
                            Reply::json(200, R"({"status":"success","data":{"leaseToken":"L1"}})"));
        MarkdownBuffer* buffer = m_f->openSaveable(QStringLiteral("d3"), "# Draft\n");
        // The edit and the save wait for the lease token; before it arrives the document is still
        // being prepared for editing.
        QTRY_VERIFY(m_f->panel->content().editSession().leaseToken().has_value());
        buffer->textController()->setText(QStringLiteral("# Draft\n\nMine."));
        // 409 and 500 carry the same message, so the status alone decides between the snack bar
        // and the toast.
        m_f->server().route(QStringLiteral("PUT"), QStringLiteral("/docs/d3"),
                            Reply::json(status, status == 200 ? R"({"status":"success","data":{"contentHash":"h2"}})"
                                                              : R"({"message":"Changed elsewhere."})"));
        const auto save = control<PanelSaveAction>();
        QSignalSpy snacks(save.get(), &PanelSaveAction::snack);
        save->save();
        // saving() is also false before the save has begun, so the PUT count is needed to show
        // that it ran.
        QTRY_VERIFY(!m_f->panel->saving() && m_f->server().count(QStringLiteral("PUT"), QStringLiteral("/docs/d3")) == 1);
        QTRY_VERIFY(!snacks.isEmpty() || !toastLines(m_f->env->services().toasts()).isEmpty());
        QCOMPARE(snacks.isEmpty() ? QString() : snacks.first().first().toString(), snack);
        // Takes the middle part of the toast line: "success|Saved|" gives "Saved".
        QCOMPARE(toastLines(m_f->env->services().toasts()).isEmpty() ? QString() : toastLines(m_f->env->services().toasts()).last().section(QLatin1Char('|'), 1, 1), toastTitle);
        QCOMPARE(toastLines(m_f->env->services().toasts()).size(), toastTitle.isEmpty() ? 0 : 1);
        // Only a successful save clears the dirty state; after a 409 or 500 the edit is still
        // there to be saved again.
        QCOMPARE(buffer->isDirty(), status != 200);
        QVERIFY(m_f->panel->hasArtifact());
    }
};

// The class has Q_OBJECT in a .cpp file, so its generated moc code must be included after it, as
// the next line does.
MORVANE_TEST(HeaderActionsTest)
#include "header_actions_test.moc"
