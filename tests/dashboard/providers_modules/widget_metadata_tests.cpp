// A card's preview metadata: what is copied out of a module's data.

#include "features/dashboard/providers/widget_metadata.h"
#include "support/json_literal.h"
#include "support/test_main.h"

#include <QTest>

#include <optional>

// Checks buildWidgetMetadata as a text comparison: the data function fills a table of JSON inputs
// and expected outputs, and the test builds the metadata for each row and compares its dump with
// the expected text. Because whole dumps are compared, key order counts as much as content. The
// mark "-" stands for a null pointer on both sides, so "nothing worth copying" must come back as
// null and not as an empty object.
class WidgetMetadataTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void metadata_data()
    {
        QTest::addColumn<QString>("moduleData"); // "-" for none
        QTest::addColumn<QString>("metadata");   // "-" for none
        QTest::newRow("no data") << "-" << "-";
        QTest::newRow("no preview key") << R"({"count":3,"items":[1]})" << "-";
        QTest::newRow("every key null")
            << R"({"shapeId":null,"module":null,"previewItems":null,"previewRemainder":null,"pendingMemoryCaptures":null,"pendingMemoryCapturesCount":null,"trackingHealth":null,"trackingHealthCount":null,"supportedSizes":null,"previewVisual":null,"suggestedActions":null,"actionQueue":null,"playbar":null,"analysis":null,"widgetInstance":null,"subject":null,"supportsResync":null})"
            << "-";
        QTest::newRow("a text remainder and a text flag are not copied")
            << R"({"shapeId":"tasks.pulse","previewRemainder":"4","supportsResync":"true"})" << R"({"shapeId":"tasks.pulse"})";
        // A value of the wrong kind is dropped without failing the others. The empty object under
        // "subject" has the right kind, so it stays: emptiness is not a reason to drop a key.
        QTest::newRow("each key only with its own kind")
            << R"({"module":5,"previewItems":{},"previewVisual":[],"supportedSizes":"large","supportsResync":0,"actionQueue":"q","subject":{}})"
            << R"({"subject":{}})";
        // "count" is left out, and the fractions 4.9 and 2.5 come through uncut.
        QTest::newRow("the table's order, whatever the data's")
            << R"({"supportsResync":false,"subject":{"id":"s"},"widgetInstance":{"subjectId":"s"},"analysis":{},"playbar":{},"actionQueue":{"items":[]},"suggestedActions":[],"previewVisual":{"kind":"bars"},"supportedSizes":["large"],"trackingHealthCount":2.5,"trackingHealth":[],"pendingMemoryCapturesCount":1,"pendingMemoryCaptures":[],"previewRemainder":4.9,"previewItems":[3],"module":"tasks","shapeId":"tasks.pulse","count":7})"
            << R"({"shapeId":"tasks.pulse","module":"tasks","previewItems":[3],"previewRemainder":4.9,"pendingMemoryCaptures":[],"pendingMemoryCapturesCount":1,"trackingHealth":[],"trackingHealthCount":2.5,"supportedSizes":["large"],"previewVisual":{"kind":"bars"},"suggestedActions":[],"actionQueue":{"items":[]},"playbar":{},"analysis":{},"widgetInstance":{"subjectId":"s"},"subject":{"id":"s"},"supportsResync":false})";
        QTest::newRow("keys are exact") << R"({"shape_id":"x","PreviewItems":[],"preview_remainder":2})" << "-";
    }
    void metadata()
    {
        QFETCH(QString, moduleData);
        QFETCH(QString, metadata);
        // The optional owns the parsed data, so the pointer passed on the next line stays valid
        // during the call.
        const std::optional<Json> data = moduleData == "-" ? std::nullopt : std::optional<Json>(J(moduleData.toUtf8().constData()));
        const std::shared_ptr<const Json> out = buildWidgetMetadata(data ? &*data : nullptr);
        QCOMPARE(out ? dumped(*out) : QStringLiteral("-"), metadata);
    }
};
MORVANE_TEST(WidgetMetadataTest)
#include "widget_metadata_tests.moc"
