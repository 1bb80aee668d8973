/*
 * Checks pure text functions and two buffer classes without building a panel. The first three
 * tests are table-driven: a slot ending in _data fills rows, and Qt Test then runs the slot of the
 * same name once per row, where QFETCH reads the columns by name. The last test has no table and
 * runs once on buffers it builds itself. No state passes from one test to another.
 */
#include "support/test_main.h"

#include "features/side_panel/buffers/csv_buffer.h"
#include "features/side_panel/buffers/markdown_buffer.h"
#include "features/side_panel/content/panel_frame_rules.h"
#include "features/side_panel/panel/panel_debug_names.h"
#include "features/side_panel/panel/panel_header_bar.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

// The small texts of the panel: the debug names of its vocabularies, the placeholder bar's file
// names and the header's glyphs; and the kinds' rules the header relies on.
class NamesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void debugNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        using namespace panel_debug;
        // debugName is called here, while the table is built; the test slot only compares two
        // finished strings. The enum's type selects the prefix.
        QTest::newRow("view mode") << debugName(ArtifactViewMode::Edit) << "ArtifactViewMode.edit";
        QTest::newRow("format") << debugName(DocumentFormat::markdown) << "DocumentFormat.markdown";
        QTest::newRow("format, last") << debugName(DocumentFormat::deck) << "DocumentFormat.deck";
        QTest::newRow("status") << debugName(DocumentStatus::processing) << "DocumentStatus.processing";
        // The nested enum is named without its enclosing class.
        QTest::newRow("convert") << debugName(ConvertSheetModel::ConvertTarget::slides) << "ConvertTarget.slides";
        QTest::newRow("publish") << debugName(panel_header::PublishArtifactKind::video) << "PublishArtifactKind.video";
        QTest::newRow("row") << debugName(CsvGridController::RowAction::insertAbove) << "_RowAction.insertAbove";
        // The enumerator ends in an underscore because delete is a C++ keyword; the debug name
        // drops it.
        QTest::newRow("row delete") << debugName(CsvGridController::RowAction::delete_) << "_RowAction.delete";
        QTest::newRow("column") << debugName(CsvGridController::ColAction::pasteAfter) << "_ColAction.pasteAfter";
        QTest::newRow("download") << debugName(panel_frame::DownloadTarget::docx) << "_DownloadTarget.docx";
        QTest::newRow("more") << debugName(panel_frame::KebabAction::exportSheetAsCsv) << "_KebabAction.exportSheetAsCsv";
    }
    void debugNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    void prettifyFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pretty");
        // The extension goes, _ and - become spaces, and only the first letter is raised: "sales"
        // and "report" stay lower case.
        QTest::newRow("extension, runs of - and _") << "q3_sales-report.md" << "Q3 sales report";
        QTest::newRow("upper case kept") << "Board Memo.docx" << "Board Memo";
        // Cutting the extension would leave nothing to show, so the name comes back whole.
        QTest::newRow("only an extension") << ".md" << ".md";
        QTest::newRow("first letter up") << "notes" << "Notes";
        QTest::newRow("all capitals") << "README" << "README";
        // Turning each dash into a space would leave a blank title, so this name is kept too.
        QTest::newRow("only dashes") << "---" << "---";
        // Leading spaces are trimmed, and the double underscore and the double space each shrink
        // to one space.
        QTest::newRow("white space runs") << "  my__draft  notes.txt" << "My draft notes";
        // Only ".gz" is cut; the dot before "tar" is neither a separator nor a second extension.
        QTest::newRow("one extension only") << "archive.tar.gz" << "Archive.tar";
        // Eleven characters after the dot count as part of the name, which still gets its capital.
        QTest::newRow("not an extension (too long)") << "data.verylongext" << "Data.verylongext";
    }
    void prettifyFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, pretty);
        QCOMPARE(panel_frame::prettifyFileName(name), pretty);
    }

    void headerGlyphs_data()
    {
        // An int lets one column carry both the enumerators and the absence of a format;
        // headerGlyphs() casts it back.
        QTest::addColumn<int>("format"); // -1: none
        QTest::addColumn<QString>("glyph");
        QTest::newRow("markdown") << int(DocumentFormat::markdown) << "fileText";
        QTest::newRow("csv") << int(DocumentFormat::csv) << "sheet";
        QTest::newRow("xlsx") << int(DocumentFormat::xlsx) << "fileSpreadsheet";
        QTest::newRow("image") << int(DocumentFormat::image) << "image";
        QTest::newRow("video") << int(DocumentFormat::video) << "video";
        QTest::newRow("audio") << int(DocumentFormat::audio) << "music";
        QTest::newRow("pdf") << int(DocumentFormat::pdf) << "fileText";
        QTest::newRow("docx") << int(DocumentFormat::docx) << "fileText";
        QTest::newRow("pptx") << int(DocumentFormat::pptx) << "fileText";
        QTest::newRow("deck") << int(DocumentFormat::deck) << "monitor";
        QTest::newRow("no format: the document glyph, not the file glyph") << -1 << "fileText";
    }
    void headerGlyphs()
    {
        QFETCH(int, format);
        QFETCH(QString, glyph);
        // The explicit std::optional gives both branches a common type; a bare DocumentFormat
        // beside std::nullopt would not compile. Testing for below zero keeps 0 usable as a
        // format.
        QCOMPARE(panel_header::iconFor(format < 0 ? std::nullopt : std::optional(DocumentFormat(format))), glyph);
    }

    // The same cells read from differently written files have one fingerprint; a revert of an
    // unchanged document tells nobody.
    void kinds()
    {
        // Both inputs hold the rows a,b and 1,x; they differ in line endings, in which cell is
        // quoted and in the final line break.
        std::unique_ptr<CsvBuffer> crlf(CsvBuffer::fromBytes("a,b\r\n1,\"x\"\r\n"));
        std::unique_ptr<CsvBuffer> lf(CsvBuffer::fromBytes("\"a\",b\n1,x"));
        QCOMPARE(crlf->fingerprint(), lf->fingerprint());
        // Rules out two empty fingerprints passing the comparison above.
        QCOMPARE(crlf->fingerprint().size(), 64);

        std::unique_ptr<MarkdownBuffer> markdown(MarkdownBuffer::fromBytes("# Same"));
        // Both spies must be connected before the revert, since a spy records only later
        // emissions. One watches the artifact, the other its text controller.
        QSignalSpy notified(markdown.get(), &Artifact::changed);
        QSignalSpy text(markdown->textController(), &MarkdownTextController::changed);
        markdown->revertToClean();
        QCOMPARE(notified.count(), 0);
        QCOMPARE(text.count(), 0);
    }
};

MORVANE_TEST(NamesTest)
#include "names_tests.moc"
