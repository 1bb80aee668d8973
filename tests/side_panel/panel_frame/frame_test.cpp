#include "panel_fixture.h"

#include "support/kit_harness.h"
#include "support/test_main.h"
#include "utils/async.h"

#include "features/side_panel/buffers/deck_artifact.h"
#include "features/side_panel/controller/document_edit_session.h"
#include "features/side_panel/panel/artifact_panel_frame.h"
#include "features/side_panel/grids/chapter_rail_model.h"
#include "features/side_panel/panel/saga_review/saga_review_view_controller.h"
#include "features/side_panel/panel_media/deck_header_actions.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;
using State = ArtifactPanelFrame::State;
using Banner = ArtifactPanelFrame::Banner;

// What the panel's frame draws for each state of the controller, published after the frame of
// each notification; and the frame itself loaded offscreen.
class FrameTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> m_f;
    ArtifactPanelFrame* m_frame = nullptr;

    void makeFrame()
    {
        m_frame = m_f->frame();
    }
    void pump() { m_f->frames->pumpFrame(); }

private Q_SLOTS:
    void init() { m_f = std::make_unique<PanelFixture>(); }
    void cleanup()
    {
        m_frame = nullptr;
        m_f.reset();
    }

    void placeholders_data()
    {
        QTest::addColumn<int>("step"); // 0 nothing, 1 loading without title, 2 loading titled, 3 error alone
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("headerTitle");
        QTest::newRow("empty") << 0 << int(State::Empty) << "" << "Document";
        QTest::newRow("loading, no title") << 1 << int(State::Loading) << "Loading Document…" << "Document";
        QTest::newRow("loading a file") << 2 << int(State::Loading) << "Loading q3_sales-report.md…" << "Q3 sales report";
        QTest::newRow("error alone") << 3 << int(State::Failed) << "I couldn't open it." << "Document";
    }
    void placeholders()
    {
        QFETCH(int, step);
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(QString, headerTitle);
        makeFrame();
        if (step == 1) m_f->panel->beginLoading(std::nullopt);
        if (step == 2) m_f->panel->beginLoading(QStringLiteral("q3_sales-report.md"));
        if (step == 3) m_f->panel->cancelLoading(QStringLiteral("I couldn't open it."));
        // Published after the frame, not inside the notification.
        if (step != 0) QCOMPARE(m_frame->state(), State::Empty);
        pump();
        QCOMPARE(int(m_frame->state()), state);
        QCOMPARE(m_frame->placeholderText(), text);
        QCOMPARE(m_frame->placeholderTitle(), headerTitle);
        QCOMPARE(m_frame->bodyUrl(), QUrl());
    }

    // An inline markdown document: the read-only banner while dirty, gone once undone; the view
    // mode follows the text of each new document and the user's choice otherwise.
    void readOnlyBannerAndViewMode()
    {
        makeFrame();
        MarkdownBuffer* buffer = m_f->openInline(QStringLiteral("Plan.md"), "# Plan\n");
        pump();
        QCOMPARE(m_frame->state(), State::Open);
        QCOMPARE(m_frame->banner(), Banner::None);
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Preview);
        QVERIFY(m_frame->bodyUrl().toString().endsWith(QLatin1String("PanelMarkdownBody.qml")));
        m_frame->setViewMode(ArtifactViewMode::Edit);

        buffer->textController()->setText(QStringLiteral("# Plan\n\nMore."));
        pump();
        QCOMPARE(m_frame->banner(), Banner::ReadOnlySource);
        QCOMPARE(m_frame->bannerText(), QStringLiteral("Changes here stay in this panel until you download or save a copy."));
        QCOMPARE(m_frame->saveTooltip(), QStringLiteral("Saved copy only"));
        QVERIFY(!m_frame->saveEnabled());
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Edit); // the user's choice stays
        buffer->textController()->setText(QStringLiteral("# Plan\n"));
        pump();
        QCOMPARE(m_frame->banner(), Banner::None);

        // The next document: an empty one opens for typing.
        m_f->openInline(QStringLiteral("Blank.md"), "  \n");
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Edit);
        m_f->openInline(QStringLiteral("Full.md"), "# Full\n");
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Preview);
    }

    // The models of the loaded views: one per body or kind action that takes one, made with the
    // rebuild that changes the view and deleted after it, never one for a view of another
    // record; the header's controls stand for the record open now.
    void viewModelsFollowTheViews()
    {
        makeFrame();
        MarkdownBuffer* plan = m_f->openInline(QStringLiteral("Plan.md"), "# Plan\n");
        pump();
        QVERIFY(plan);
        // A markdown document's body gets a chapter rail of its own, gone with the view.
        QPointer<ChapterRailModel> rail = qobject_cast<ChapterRailModel*>(m_frame->bodyModel());
        QVERIFY(rail);
        QVERIFY(m_frame->headerActionModels().isEmpty());
        const QString planId = m_f->panel->openArtifact()->id;
        const QList<PanelHeaderControl*> controls{m_frame->glyph(),  m_frame->copyAction(), m_frame->saveAction(),
                                                  m_frame->downloadAction(), m_frame->kebab(), m_frame->studioStamp()};
        for (PanelHeaderControl* control : controls) QCOMPARE(control->openId(), planId);

        m_f->panel->openSagaReview(QStringLiteral("conv-1"), QStringLiteral("int-1"), QStringLiteral("saga-1"), QStringLiteral("Spring"));
        pump();
        QPointer<SagaReviewViewController> first = qobject_cast<SagaReviewViewController*>(m_frame->bodyModel());
        QVERIFY(first);
        QTRY_VERIFY(!rail);
        QCOMPARE(first->artifact(), m_f->panel->openArtifact()->artifact.data());
        QCOMPARE(first->panel(), m_f->panel.get());
        m_f->panel->setActiveConversationId(QStringLiteral("conv-9"));
        pump();
        QCOMPARE(m_frame->bodyModel(), first.data()); // the same view, over the same model

        m_f->panel->openSagaReview(QStringLiteral("conv-1"), QStringLiteral("int-2"), QStringLiteral("saga-2"), QStringLiteral("Autumn"));
        pump();
        auto* second = qobject_cast<SagaReviewViewController*>(m_frame->bodyModel());
        QVERIFY(second && second != first);
        QCOMPARE(second->artifact(), m_f->panel->openArtifact()->artifact.data());
        QTRY_VERIFY(!first);

        const QString link = m_f->url(QStringLiteral("/d.html"));
        m_f->panel->content().open(OpenArtifact{.title = QStringLiteral("Review"), .summary = std::nullopt, .source = UrlSource{link},
                                                .format = DocumentFormat::deck, .artifact = nullptr, .backendArtifactId = QStringLiteral("d1")},
                                   std::make_unique<DeckArtifact>(QStringLiteral("d1"), QStringLiteral("Review"), link, QStringLiteral("h1")));
        pump();
        QPointer<QObject> secondAlive(second);
        QVERIFY(!m_frame->bodyModel());
        QCOMPARE(m_frame->headerActionModels().size(), 1);
        QPointer<DeckHeaderActions> deck = qobject_cast<DeckHeaderActions*>(m_frame->headerActionModels().first());
        QVERIFY(deck);
        QCOMPARE(deck->panel(), m_f->panel.get());
        QCOMPARE(deck->title(), QStringLiteral("Review"));
        QTRY_VERIFY(!secondAlive);

        m_f->panel->close();
        pump();
        QVERIFY(m_frame->headerActionModels().isEmpty());
        QTRY_VERIFY(!deck);
        for (PanelHeaderControl* control : controls) QCOMPARE(control->openId(), QString());
    }

    // The scheduler is asked at each notification, not once: after a window's scheduler
    // replaces the start's own, rebuilds wait on the window's frames; with none, at once.
    void rebuildsWaitOnTheSchedulerOfTheMoment()
    {
        auto start = std::make_shared<FakeFrameScheduler>();
        auto window = std::make_shared<FakeFrameScheduler>();
        std::shared_ptr<FakeFrameScheduler> current = start;
        ArtifactPanelFrame frame(*m_f->panel, [&current]() -> std::shared_ptr<FrameScheduler> { return current; }, m_f->deps());
        m_f->panel->beginLoading(QStringLiteral("a.md"));
        pump(); // the panel's own notice
        QCOMPARE(frame.state(), State::Empty);
        start->pumpFrame();
        QCOMPARE(frame.state(), State::Loading);

        current = window;
        m_f->panel->cancelLoading(QStringLiteral("I couldn't open it."));
        pump();
        start->pumpFrame();
        QCOMPARE(frame.state(), State::Loading);
        window->pumpFrame();
        QCOMPARE(frame.state(), State::Failed);

        ArtifactPanelFrame unscheduled(*m_f->panel, {}, m_f->deps());
        m_f->panel->beginLoading(QStringLiteral("b.md"));
        pump();
        QCOMPARE(unscheduled.state(), State::Loading);
    }

    // Typing tells the view only what changes on screen: the first edit (dirty: the banner,
    // the dot) and the undoing one rebuild the frame and the header, the keys between them do
    // not.
    void keystrokesRebuildOnlyWhatChanges()
    {
        makeFrame();
        MarkdownBuffer* buffer = m_f->openInline(QStringLiteral("Plan.md"), "# Plan\n");
        pump();
        QSignalSpy rebuilt(m_frame, &ArtifactPanelFrame::rebuilt);
        QSignalSpy header(m_frame->header(), &ArtifactPanelHeaderBar::changed);
        MarkdownTextController* text = buffer->textController();
        text->replace(6, 6, QStringLiteral("s"));
        pump();
        QCOMPARE(rebuilt.size(), 1);
        QCOMPARE(header.size(), 1);
        QVERIFY(m_frame->dirty());
        QVERIFY(m_frame->header()->showsDirtyDot());
        for (const char* key : {"!", "?"}) {
            text->replace(7, 7, QString::fromLatin1(key));
            pump();
        }
        QCOMPARE(rebuilt.size(), 1);
        QCOMPARE(header.size(), 1);
        text->setText(QStringLiteral("# Plan\n"));
        pump();
        QCOMPARE(rebuilt.size(), 2);
        QCOMPARE(header.size(), 2);
        QVERIFY(!m_frame->dirty());
        QCOMPARE(m_frame->banner(), Banner::None);
    }

    // Locked by another editor: the server's text, never the read-only banner, even dirty.
    void lockedDocument()
    {
        makeFrame();
        m_f->server().route(QStringLiteral("POST"), QStringLiteral("/documents/d1/write-lease"),
                            Reply::json(409, R"({"message":"Ana Reyes is editing this document."})"));
        MarkdownBuffer* buffer = m_f->openSaveable(QStringLiteral("d1"), "# Notes\n");
        QTRY_VERIFY(m_f->panel->content().editSession().leaseAttemptFinished());
        buffer->textController()->setText(QStringLiteral("# Notes\n\nMine."));
        pump();
        QCOMPARE(m_frame->banner(), Banner::LeaseLocked);
        QCOMPARE(m_frame->bannerText(), QStringLiteral("Ana Reyes is editing this document."));
        QCOMPARE(m_frame->saveTooltip(), QStringLiteral("Locked by another editor"));
    }

    // A failed save keeps the document open and adds the error banner; the lease states on the
    // way set the save button.
    void failedSaveKeepsTheDocument()
    {
        makeFrame();
        m_f->server().setHeld(true);
        m_f->server().route(QStringLiteral("POST"), QStringLiteral("/documents/d2/write-lease"),
                            Reply::json(200, R"({"status":"success","data":{"leaseToken":"L1"}})"));
        m_f->server().route(QStringLiteral("GET"), QStringLiteral("/docs/d2"), Reply::text(200, "# Draft\n", "text/markdown"));
        detach(m_f->panel->openFromUrl(m_f->url(QStringLiteral("/docs/d2")),
                                       {.format = DocumentFormat::markdown, .title = QStringLiteral("d2.md"),
                                        .backendArtifactId = QStringLiteral("d2"), .contentHash = QStringLiteral("h0"),
                                        .saveUrl = m_f->url(QStringLiteral("/docs/d2"))}),
               QStringLiteral("test open"));
        QTRY_COMPARE(m_f->server().heldCount(), 1);
        m_f->server().releaseHeld(); // the document; the lease request now waits
        QTRY_VERIFY(m_f->panel->hasArtifact());
        pump();
        QCOMPARE(m_frame->saveTooltip(), QStringLiteral("Preparing to edit"));
        m_f->server().setHeld(false);
        m_f->server().releaseHeld();
        QTRY_VERIFY(m_f->panel->content().editSession().leaseToken().has_value());
        pump();
        QCOMPARE(m_frame->saveTooltip(), QStringLiteral("Nothing to save"));

        auto* buffer = qobject_cast<MarkdownBuffer*>(m_f->panel->content().artifact());
        buffer->textController()->setText(QStringLiteral("# Draft\n\nEdited."));
        pump();
        QCOMPARE(m_frame->saveTooltip(), QStringLiteral("Save"));
        QVERIFY(m_frame->saveEnabled());
        m_f->server().route(QStringLiteral("PUT"), QStringLiteral("/docs/d2"), Reply::json(500, R"({"message":"Disk full"})"));
        try {
            await(m_f->panel->saveToSource());
        } catch (const std::exception&) {
        }
        pump();
        QCOMPARE(m_frame->state(), State::Open);
        QVERIFY(!m_frame->errorBanner().isEmpty());
        QCOMPARE(m_frame->banner(), Banner::None);
    }

    // The body of each kind: its own view.
    void bodies_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("component");
        QTest::newRow("image") << "cat.png" << int(DocumentFormat::image) << "PanelImageBody.qml";
        QTest::newRow("pdf") << "brief.pdf" << int(DocumentFormat::pdf) << "PanelPdfBody.qml";
        QTest::newRow("docx") << "memo.docx" << int(DocumentFormat::docx) << "PanelOfficeBody.qml";
    }
    void bodies()
    {
        QFETCH(QString, file);
        QFETCH(int, format);
        QFETCH(QString, component);
        makeFrame();
        await(m_f->panel->openFromUrl(m_f->url(QStringLiteral("/files/") + file), {.format = DocumentFormat(format)}));
        pump();
        QVERIFY2(m_frame->bodyUrl().toString().endsWith(component), qPrintable(m_frame->bodyUrl().toString()));
        QVERIFY(!m_frame->editable());
    }

    // The frame in a window: nothing while empty; the header and the banner of an edited inline
    // document; the grip of the slot's handle while hovered.
    void frameView()
    {
        KitHarness kit(m_f->env->services());
        QQuickWindow* window = kit.load(R"(
            ArtifactPanel { objectName: "panelUnderTest"; width: 480; height: 700 })", 1000, 800, "import Morvane.SidePanel\nimport Morvane.Shell\n");
        QVERIFY2(window, qPrintable(kit.errors()));
        auto* panelItem = kit.item(QStringLiteral("panelUnderTest"));
        panelItem->setProperty("panel", QVariant::fromValue<QObject*>(m_f->panel.get()));
        QVERIFY(!panelItem->isVisible());
        MarkdownBuffer* buffer = m_f->openInline(QStringLiteral("Plan.md"), "# Plan\n");
        pump();
        QTRY_VERIFY(panelItem->isVisible());
        QCOMPARE(kit.item(QStringLiteral("panelHeaderTitle"))->property("text").toString(), QStringLiteral("Plan.md"));
        QVERIFY(kit.item(QStringLiteral("markdownPreview")));
        QVERIFY(!kit.item(QStringLiteral("panelReadOnlyBanner"))->isVisible());
        buffer->textController()->setText(QStringLiteral("# Plan\n\nMore."));
        pump();
        QTRY_VERIFY(kit.item(QStringLiteral("panelReadOnlyBanner"))->isVisible());
        QVERIFY(kit.item(QStringLiteral("panelDirtyDot"))->isVisible());
        QVERIFY(kit.errors().isEmpty());
    }

    // Hovering the handle shows the grip; leaving hides it unless a drag is under way.
    void dragHandleGrip()
    {
        KitHarness kit(m_f->env->services());
        QQuickWindow* window = kit.load(R"(
            ArtifactPanelSlot { objectName: "slotUnderTest"; windowWidth: 1400; height: 600 })", 1400, 600, "import Morvane.SidePanel\nimport Morvane.Shell\n");
        QVERIFY2(window, qPrintable(kit.errors()));
        QQuickItem* slot = kit.item(QStringLiteral("slotUnderTest"));
        slot->setProperty("panel", QVariant::fromValue<QObject*>(m_f->panel.get()));
        m_f->openInline(QStringLiteral("Plan.md"), "# Plan\n");
        pump();
        QTRY_VERIFY(slot->width() > 400);
        QQuickItem* handle = kit.item(QStringLiteral("artifactPanelDragHandle"));
        QQuickItem* grip = kit.item(QStringLiteral("artifactPanelGrip"));
        const QPoint away = KitHarness::centre(slot) + QPoint(100, 0);
        QTest::mouseMove(window, away);
        QTRY_COMPARE(grip->opacity(), 0.0);
        QTest::mouseMove(window, KitHarness::centre(handle));
        QTRY_COMPARE(grip->opacity(), 1.0);
        QTest::mouseMove(window, away);
        QTRY_COMPARE(grip->opacity(), 0.0);
        slot->setProperty("dragging", true);
        QTRY_COMPARE(grip->opacity(), 1.0);
    }
};

MORVANE_TEST(FrameTest)
#include "frame_test.moc"
