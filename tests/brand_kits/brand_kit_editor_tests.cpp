// The brand kit editor's record: its signature and what counts as a change, the MIME types of
// its uploads, the asset slots and the font walk, and what a save sends of cleared values.

#include "brand_kit_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>

namespace {

BrandKit kitOf(const Json& json) { return BrandKit::fromJson(json); }

// An editor over the rig's server and picker.
std::unique_ptr<BrandKitEditor> editorOn(BrandKitRig& rig, std::optional<BrandKit> kit = std::nullopt, bool enabled = true)
{
    BrandKitEditor::Needs needs;
    BrandKitRepository& repository = rig.feature.feature().repository();
    needs.upload = [&repository](QString name, QString path, QString mime) { return repository.uploadFile(name, path, mime); };
    needs.pick = [&rig](QStringList, bool) -> QCoro::Task<QStringList> {
        ++rig.picks;
        co_return rig.picked;
    };
    needs.toasts = &rig.feature.core().toasts();
    if (kit) return std::make_unique<BrandKitEditor>(std::move(needs), *kit, enabled);
    return std::make_unique<BrandKitEditor>(std::move(needs), enabled);
}

} // namespace

class BrandKitEditorTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Trimmed texts and the default style picked again are no change; a real edit is.
    void signature()
    {
        BrandKitRig rig;
        auto blank = editorOn(rig);
        auto named = editorOn(rig, kitOf(brandKitJson("k1", "", false, "2026-01-01T09:00:00Z")));
        QCOMPARE(blank->signature(), named->signature());

        auto kit = editorOn(rig, kitOf(brandKitJson("k1", "Main", false, "2026-01-01T09:00:00Z", {{"houseTone", "Warm"}})));
        kit->setHouseTone(QStringLiteral("  Warm  "));
        kit->setName(QStringLiteral("Main "));
        kit->setDesignLanguage(QStringLiteral("soft-clay"));
        QVERIFY(!kit->dirty());
        kit->setDesignLanguage(QStringLiteral("sharp-minimal"));
        QVERIFY(kit->dirty());
        kit->markSaved();
        QVERIFY(!kit->dirty());
    }

    void mimeTypes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("asset");
        QTest::addColumn<QString>("font");
        QTest::newRow("capitals") << "LOGO.PNG" << "image/png" << "font/ttf";
        QTest::newRow("no dot") << "logo" << "application/octet-stream" << "font/ttf";
        QTest::newRow("docx") << "letter.docx" << "application/vnd.openxmlformats-officedocument.wordprocessingml.document" << "font/ttf";
        QTest::newRow("jpeg") << "a.b.jpeg" << "image/jpeg" << "font/ttf";
        QTest::newRow("otf") << "A.OTF" << "application/octet-stream" << "font/otf";
        QTest::newRow("woff2") << "x.woff2" << "application/octet-stream" << "font/woff2";
    }
    void mimeTypes()
    {
        QFETCH(QString, file);
        QFETCH(QString, asset);
        QFETCH(QString, font);
        QCOMPARE(BrandKitEditor::guessMime(file), asset);
        QCOMPARE(BrandKitEditor::fontMime(file), font);
    }

    // A tap on an empty slot picks and uploads into it; a filled slot takes no taps until it is
    // cleared; a read-only form does nothing.
    void assetSlots()
    {
        BrandKitRig rig;
        auto editor = editorOn(rig);
        rig.picked = {rig.file(QStringLiteral("logo.PNG"))};
        editor->pickAsset(QStringLiteral("logo"));
        QTRY_COMPARE(editor->slotFileId(QStringLiteral("logo")), QStringLiteral("file-1"));
        QVERIFY(!editor->uploading(QStringLiteral("logo")));
        QVERIFY(rig.feature.server().requests().last().body.contains("Content-Type: image/png"));
        QVERIFY(editor->dirty());

        editor->pickAsset(QStringLiteral("logo"));
        QVERIFY(settle());
        QCOMPARE(rig.picks, 1);
        editor->clearSlot(QStringLiteral("logo"));
        QVERIFY(editor->slotFileId(QStringLiteral("logo")).isEmpty());

        auto readOnly = editorOn(rig, kitOf(brandKitJson("k1", "Main", false, "2026-01-01T09:00:00Z", {{"logoFileId", "f9"}})), false);
        readOnly->clearSlot(QStringLiteral("logo"));
        readOnly->pickAsset(QStringLiteral("monogram"));
        readOnly->setIsDefault(true);
        QVERIFY(settle());
        QCOMPARE(readOnly->slotFileId(QStringLiteral("logo")), QStringLiteral("f9"));
        QCOMPARE(rig.picks, 1);
        QVERIFY(!readOnly->isDefault());
    }

    // Fonts only once the licence is declared; the walk stops at the first refusal, keeps the
    // fonts before it, never sends the rest and toasts the server's words once.
    void fontWalk()
    {
        BrandKitRig rig;
        auto editor = editorOn(rig);
        rig.picked = {rig.file(QStringLiteral("a.ttf")), rig.file(QStringLiteral("b.otf")), rig.file(QStringLiteral("c.woff"))};
        editor->pickFontFiles();
        QVERIFY(settle());
        QCOMPARE(rig.picks, 0); // not declared yet

        editor->setFontLicenseAttested(true);
        rig.tooLarge = {QStringLiteral("b.otf")};
        editor->pickFontFiles();
        QTRY_VERIFY(!editor->uploading(QStringLiteral("font")) && rig.picks == 1);
        QTRY_COMPARE(editor->fontFileIds(), QStringList{QStringLiteral("file-1")});
        QCOMPARE(rig.count("POST", QStringLiteral("/upload/multiple")), 2);
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{QStringLiteral("error|File too large|")});

        rig.tooLarge.clear();
        rig.picked = {rig.file(QStringLiteral("d.ttf")), rig.file(QStringLiteral("e.ttf"))};
        editor->pickFontFiles();
        QTRY_COMPARE(editor->fontFileIds().size(), 3);
        editor->removeFont(0);
        QCOMPARE(editor->fontFileIds(), (QStringList{QStringLiteral("file-2"), QStringLiteral("file-3")}));
    }

    // An upload that ends after its card closed changes nothing (and does not crash).
    void uploadAfterClose()
    {
        BrandKitRig rig;
        auto editor = editorOn(rig);
        rig.feature.server().setHeld(true);
        rig.picked = {rig.file(QStringLiteral("logo.png"))};
        editor->pickAsset(QStringLiteral("logo"));
        QVERIFY(rig.feature.server().waitForRequests(1));
        QVERIFY(editor->uploading(QStringLiteral("logo")));
        editor.reset();
        rig.feature.server().setHeld(false);
        QTRY_COMPARE(rig.uploads, 1);
        QVERIFY(settle());
        QVERIFY(toastLines(rig.feature.core().toasts()).isEmpty());
    }

    // What a save sends: the values as they stand, and for a kit what the user cleared as null
    // (the fonts as [], the colours whole or null).
    void fieldsToSave_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("body");
        // The kit: a logo, a font, two colours and a footer.
        QTest::newRow("nothing changed")
            << "" << R"({"name":"Main","isDefault":false,"logoFileId":"f1","fontFileIds":["f2"],"brandColors":{"primary":"#111111","accent":"#D97548"},"legalFooter":"(c) Nora","fontLicenseAttested":true})";
        QTest::newRow("logo cleared")
            << "logo" << R"({"name":"Main","isDefault":false,"logoFileId":null,"fontFileIds":["f2"],"brandColors":{"primary":"#111111","accent":"#D97548"},"legalFooter":"(c) Nora","fontLicenseAttested":true})";
        QTest::newRow("fonts removed")
            << "fonts" << R"({"name":"Main","isDefault":false,"logoFileId":"f1","fontFileIds":[],"brandColors":{"primary":"#111111","accent":"#D97548"},"legalFooter":"(c) Nora"})";
        QTest::newRow("one colour blanked")
            << "accent" << R"({"name":"Main","isDefault":false,"logoFileId":"f1","fontFileIds":["f2"],"brandColors":{"primary":"#111111"},"legalFooter":"(c) Nora","fontLicenseAttested":true})";
        QTest::newRow("every colour blanked")
            << "colours" << R"({"name":"Main","isDefault":false,"logoFileId":"f1","fontFileIds":["f2"],"brandColors":null,"legalFooter":"(c) Nora","fontLicenseAttested":true})";
        QTest::newRow("footer emptied")
            << "footer" << R"({"name":"Main","isDefault":false,"logoFileId":"f1","fontFileIds":["f2"],"brandColors":{"primary":"#111111","accent":"#D97548"},"legalFooter":null,"fontLicenseAttested":true})";
    }
    void fieldsToSave()
    {
        QFETCH(QString, change);
        QFETCH(QString, body);
        BrandKitRig rig;
        const Json held = {{"logoFileId", "f1"}, {"fontFileIds", {"f2"}}, {"fontLicenseAttested", true},
                           {"brandColors", {{"primary", "#111111"}, {"accent", "#D97548"}}}, {"legalFooter", "(c) Nora"}};
        auto editor = editorOn(rig, kitOf(brandKitJson("k1", "Main", false, "2026-01-01T09:00:00Z", held)));
        if (change == QLatin1String("logo")) editor->clearSlot(QStringLiteral("logo"));
        if (change == QLatin1String("fonts")) editor->removeFont(0);
        if (change == QLatin1String("accent")) editor->setAccentColor(QStringLiteral("  "));
        if (change == QLatin1String("colours")) {
            editor->setAccentColor({});
            editor->setPrimaryColor({});
        }
        if (change == QLatin1String("footer")) editor->setLegalFooter(QStringLiteral(" "));
        QCOMPARE(QString::fromStdString(BrandKitRepository::fieldsBody(editor->fieldsToSave()).dump()), body);
    }
};
MORVANE_TEST(BrandKitEditorTests)

#include "brand_kit_editor_tests.moc"
