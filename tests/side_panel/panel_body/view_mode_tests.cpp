#include "panel_fixture.h"
#include "probe_artifact.h"

#include "support/kit_harness.h"
#include "support/test_main.h"
#include "utils/async.h"

#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/controller/document_edit_session.h"
#include "features/side_panel/panel/artifact_panel_frame.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using loopback::Reply;

// Which mode a markdown document opens in (once per opening, after the frame of the
// notification), what keeps the user's choice, the panel's visibility, and the body of an
// artifact class the panel has no view for.
class ViewModeTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PanelFixture> m_f;
    ArtifactPanelFrame* m_frame = nullptr;

    void pump() { m_f->frames->pumpFrame(); }
    ProbeArtifact* openProbe()
    {
        auto* probe = new ProbeArtifact;
        m_f->panel->content().open(OpenArtifact{.title = QStringLiteral("Probe"), .summary = std::nullopt, .source = kInlineSource,
                                                .format = std::nullopt, .artifact = nullptr},
                                   std::unique_ptr<Artifact>(probe));
        return probe;
    }

private Q_SLOTS:
    void init()
    {
        m_f = std::make_unique<PanelFixture>();
        m_frame = m_f->frame();
    }
    void cleanup()
    {
        m_frame = nullptr;
        m_f.reset();
    }

    void opensByItsText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("mode");
        QTest::newRow("empty") << QByteArray() << int(ArtifactViewMode::Edit);
        QTest::newRow("white space only") << QByteArray(" \n ") << int(ArtifactViewMode::Edit);
        QTest::newRow("a heading") << QByteArray("# A") << int(ArtifactViewMode::Preview);
    }
    void opensByItsText()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, mode);
        // Start from the other mode, so that the rule is what sets it.
        m_frame->setViewMode(mode == ArtifactViewMode::Edit ? ArtifactViewMode::Preview : ArtifactViewMode::Edit);
        QSignalSpy changed(m_frame->viewModeController(), &ArtifactViewModeController::modeChanged);
        m_f->openInline(QStringLiteral("Doc.md"), text);
        QCOMPARE(changed.count(), 0); // after the frame, not inside the notification
        pump();
        QCOMPARE(int(m_frame->viewMode()), mode);
        QCOMPARE(m_frame->viewModeController()->syncedArtifactId(), std::optional(m_f->panel->openArtifact()->id));
    }

    // Saving and discarding notify several times under the same opening: the user's mode stays;
    // closing and opening the document again applies the rule again.
    void keptThroughSaveAndDiscard()
    {
        m_f->server().route(QStringLiteral("POST"), QStringLiteral("/documents/d1/write-lease"),
                            Reply::json(200, R"({"status":"success","data":{"leaseToken":"L1"}})"));
        m_f->server().route(QStringLiteral("PUT"), QStringLiteral("/docs/d1"), Reply::json(200, R"({"data":{"contentHash":"h1"}})"));
        MarkdownBuffer* buffer = m_f->openSaveable(QStringLiteral("d1"), "# Notes\n");
        QTRY_VERIFY(m_f->panel->content().editSession().leaseToken().has_value());
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Preview);
        const QString opening = m_f->panel->openArtifact()->id;
        m_frame->setViewMode(ArtifactViewMode::Edit);

        buffer->textController()->setText(QStringLiteral("# Notes\n\nMine."));
        pump();
        await(m_f->panel->saveToSource());
        QVERIFY(!buffer->isDirty());
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Edit);

        qobject_cast<MarkdownBuffer*>(m_f->panel->content().artifact())->textController()->setText(QStringLiteral("x"));
        m_f->panel->discardChanges();
        pump();
        QCOMPARE(m_f->panel->openArtifact()->id, opening);
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Edit);

        m_f->panel->close();
        pump();
        m_f->openSaveable(QStringLiteral("d1"), "# Notes\n");
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Preview);
    }

    // A CSV leaves the mode as it was; the next markdown document sets it by its text again.
    void otherKindsLeaveTheMode()
    {
        m_f->openInline(QStringLiteral("Blank.md"), "");
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Edit);
        m_f->panel->content().openFromBytes("a,b\r\n1,2", QStringLiteral("t.csv"));
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Edit);
        m_frame->setViewMode(ArtifactViewMode::Preview);
        openProbe();
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Preview);
        m_f->openInline(QStringLiteral("Blank again.md"), "\t");
        pump();
        QCOMPARE(m_frame->viewMode(), ArtifactViewMode::Edit);
    }

    // Setting the visibility the panel already has tells nobody; hiding tells the artifact and
    // keeps it open.
    void visibility()
    {
        ProbeArtifact* probe = openProbe();
        pump();
        QSignalSpy notified(m_f->panel.get(), &ArtifactPanelController::changed);
        m_f->panel->setVisibility(true);
        QCOMPARE(notified.count(), 0);
        QVERIFY(probe->told.isEmpty());
        m_f->panel->toggleVisibility();
        QCOMPARE(probe->told, QList<bool>{false});
        QCOMPARE(notified.count(), 1);
        QVERIFY(m_f->panel->hasArtifact());
        QCOMPARE(m_f->panel->content().artifact(), probe);
        m_f->panel->setVisibility(false);
        QCOMPARE(probe->told, QList<bool>{false});
    }

    // An artifact class without a view: an empty body under a header with download and close.
    void noViewForTheClass()
    {
        KitHarness kit(m_f->env->services());
        QQuickWindow* window = kit.load(R"(
            ArtifactPanel { objectName: "panelUnderTest"; width: 480; height: 600 })", 1000, 800, "import Morvane.SidePanel\n");
        QVERIFY2(window, qPrintable(kit.errors()));
        kit.item(QStringLiteral("panelUnderTest"))->setProperty("panel", QVariant::fromValue<QObject*>(m_f->panel.get()));
        openProbe();
        pump();
        auto* frame = kit.item(QStringLiteral("panelUnderTest"))->property("frame").value<ArtifactPanelFrame*>();
        QTRY_COMPARE(frame->state(), ArtifactPanelFrame::State::Open);
        QCOMPARE(frame->bodyUrl(), QUrl());
        auto* body = kit.item(QStringLiteral("panelBody"));
        QCOMPARE(body->property("item").value<QObject*>(), nullptr);
        QVERIFY(kit.item(QStringLiteral("panelCloseButton"))->isVisible());
        QVERIFY(kit.item(QStringLiteral("panelDownloadSlot"))->isVisible());
        QVERIFY(!kit.item(QStringLiteral("panelSaveSlot"))->isVisible());
        QVERIFY2(kit.errors().isEmpty(), qPrintable(kit.errors()));
    }
};

MORVANE_TEST(ViewModeTest)
#include "view_mode_tests.moc"
