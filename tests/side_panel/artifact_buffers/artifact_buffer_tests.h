/*
 * Declares the QtTest classes for format detection, artifacts, CSV buffers and workbook buffers.
 * Their tests are private slots, which QtTest finds by name through the meta-object and runs in
 * the order declared here.
 */
#pragma once

// The test classes of this binary, declared apart from their bodies (moc reads the raw string
// literals of the bodies as ordinary strings).

#include <QObject>

class FormatDetectorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A slot ending in _data fills the table for the slot of the same name without the ending.
    // QtTest pairs them by name alone, so rename both together; otherwise the test runs without
    // its rows.
    void fromText_data();
    void fromText();
    void fromBytes_data();
    void fromBytes();
    void kindWords();
};

class ArtifactTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void markdownEditsAndNotifications();
    void markdownCleanBytesAndFingerprint();
    void markdownDecoding_data();
    void markdownDecoding();
    void markdownRevertManuscriptDispose();
    void canSaveToSource_data();
    void canSaveToSource();
    void urlArtifacts_data();
    void urlArtifacts();
    void deckAndWorkbookFingerprints();
    void openIdsAreNewVersion4();
    void buffersBuiltOnAWorker();
};

class CsvBufferTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void load_data();
    void load();
    void operations_data();
    void operations();
    void rowIdsAreNeverReused();
    void serializeExactBytes();
    void markdownTable_data();
    void markdownTable();
};

class XlsxBufferTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sheetTables_data();
    void sheetTables();
    void workbookStructure();
    void sheetsAndActiveSheet();
    void exportSheetAsCsv();
    void failures_data();
    void failures();
    void columnRefs_data();
    void columnRefs();
};
