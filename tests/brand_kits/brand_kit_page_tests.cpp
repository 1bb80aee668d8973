// The brand kit page's controller over the loopback server: the order of the kits, the new-kit
// form, saving (created, saved, the reload of a default kit, a missing name, a failure that keeps
// the edits), the default choice, removal, the right to change kits, and leaving with unsaved edits.

#include "brand_kit_rig.h"

#include "support/settle.h"
#include "support/test_main.h"

#include "theme/ui/kit_enums.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QStringList ids(const BrandKitPageController& page)
{
    QStringList out;
    for (const BrandKit& kit : page.kits()) out << kit.id;
    return out;
}

void seedTwo(BrandKitRig& rig)
{
    rig.kits = {brandKitJson("k1", "Main", true, "2026-03-01T09:00:00Z"), brandKitJson("k2", "Summer", false, "2026-04-01T09:00:00Z")};
}

} // namespace

class BrandKitPageTests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Default kits first, the later updated first within each group.
    void order()
    {
        BrandKitRig rig;
        rig.kits = {brandKitJson("a", "A", false, "2026-05-01T09:00:00Z"), brandKitJson("b", "B", true, "2026-01-01T09:00:00Z"),
                    brandKitJson("c", "C", true, "2026-02-01T09:00:00Z"), brandKitJson("d", "D", false, "2026-06-01T09:00:00Z")};
        auto* page = rig.open();
        QVERIFY(page);
        QTRY_VERIFY(!page->loading());
        QCOMPARE(ids(*page), (QStringList{"c", "b", "d", "a"}));
    }

    // No kits: the empty card; with the new form open, only its card.
    void newForm()
    {
        BrandKitRig rig;
        auto* page = rig.open();
        QTRY_VERIFY(!page->loading());
        QVERIFY(page->showsEmpty());
        page->openNewForm();
        QVERIFY(!page->showsEmpty());
        QVERIFY(!page->showsAddButton());

        page->newEditor()->setName(QStringLiteral("   "));
        page->save(QStringLiteral("_new"));
        QVERIFY(settle());
        QCOMPARE(toastLines(rig.feature.core().toasts()), QStringList{QStringLiteral("error|Give this kit a name before saving.|")});
        QCOMPARE(rig.count("POST"), 0);

        page->newEditor()->setName(QStringLiteral(" Main "));
        page->save(QStringLiteral("_new"));
        QTRY_VERIFY(!page->newFormOpen());
        QTRY_COMPARE(ids(*page), QStringList{"k10"});
        QCOMPARE(rig.bodies("POST").first(), Json::parse(R"({"name":"Main","isDefault":false})"));
        QVERIFY(toastLines(rig.feature.core().toasts()).contains(QStringLiteral("success|\"Main\" created.|")));
        QTRY_COMPARE(rig.count("GET"), 2); // the silent reload
    }

    // A kit that is not the default is saved with one change and no reload; a default one reloads.
    void saving_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<int>("reads");
        QTest::newRow("not the default") << "k2" << 1;
        QTest::newRow("the default") << "k1" << 2;
    }
    void saving()
    {
        QFETCH(QString, id);
        QFETCH(int, reads);
        BrandKitRig rig;
        seedTwo(rig);
        auto* page = rig.open();
        QTRY_VERIFY(!page->loading());
        page->toggleExpand(id);
        BrandKitEditor* editor = page->editor(id);
        QVERIFY(editor);
        editor->setHouseTone(QStringLiteral("Plain"));
        QVERIFY(editor->dirty());
        page->save(id);
        QTRY_VERIFY(!editor->dirty() && !editor->saving());
        QVERIFY(settle());
        QCOMPARE(rig.count("PATCH"), 1);
        QCOMPARE(rig.count("GET"), reads);
        QVERIFY(page->editor(id)); // stays open
        QVERIFY(toastLines(rig.feature.core().toasts()).last().startsWith(QStringLiteral("success|\"")));
    }

    // A failed save keeps the edits: the card asked to close with "Save" stays open.
    void failedSaveKeepsTheCard()
    {
        BrandKitRig rig;
        seedTwo(rig);
        auto* page = rig.open();
        QTRY_VERIFY(!page->loading());
        page->toggleExpand(QStringLiteral("k2"));
        page->editor(QStringLiteral("k2"))->setLegalFooter(QStringLiteral("(c) 2026"));
        QSignalSpy asked(page, &BrandKitPageController::collapseQuestionRequested);
        page->toggleExpand(QStringLiteral("k2"));
        QCOMPARE(asked.count(), 1);
        rig.refusals[QStringLiteral("PATCH")] = {500};
        page->answerCollapse(UnsavedChangesChoice::Save);
        QTRY_VERIFY(toastLines(rig.feature.core().toasts()).contains(QStringLiteral("error|Could not save. Please try again.|")));
        QVERIFY(page->editor(QStringLiteral("k2")));
        QCOMPARE(page->editor(QStringLiteral("k2"))->legalFooter(), QStringLiteral("(c) 2026"));

        // Cancel keeps it, Discard closes it.
        page->toggleExpand(QStringLiteral("k2"));
        page->answerCollapse(UnsavedChangesChoice::Cancel);
        QVERIFY(page->editor(QStringLiteral("k2")));
        page->toggleExpand(QStringLiteral("k2"));
        page->answerCollapse(UnsavedChangesChoice::Discard);
        QVERIFY(!page->editor(QStringLiteral("k2")));
    }

    void setDefault()
    {
        BrandKitRig rig;
        seedTwo(rig);
        auto* page = rig.open();
        QTRY_VERIFY(!page->loading());
        page->toggleExpand(QStringLiteral("k2"));
        page->toggleExpand(QStringLiteral("k1"));
        page->editor(QStringLiteral("k1"))->setIsDefault(false); // the user's own change stays
        rig.kits[0]["isDefault"] = false; // the server moves the flag
        page->setDefault(QStringLiteral("k2"));
        QTRY_VERIFY(toastLines(rig.feature.core().toasts()).contains(QStringLiteral("success|\"Summer\" is now your default brand kit.|")));
        QCOMPARE(rig.bodies("PATCH").first(), Json::parse(R"({"isDefault":true})"));
        QCOMPARE(rig.count("GET"), 2);
        // The open editor takes the server's flag, still clean: saving it later keeps the default.
        QVERIFY(page->editor(QStringLiteral("k2"))->isDefault());
        QVERIFY(!page->editor(QStringLiteral("k2"))->dirty());
        QVERIFY(!page->editor(QStringLiteral("k1"))->isDefault());
    }

    // Removal asks first; a confirmed one goes and reloads, a refused one keeps the kit and its editor.
    void removal()
    {
        BrandKitRig rig;
        seedTwo(rig);
        auto* page = rig.open();
        QTRY_VERIFY(!page->loading());
        QSignalSpy asked(page, &BrandKitPageController::deleteQuestionRequested);
        page->toggleExpand(QStringLiteral("k2"));
        page->deleteKit(QStringLiteral("k2"));
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(1).toString(),
                 QStringLiteral("\"Summer\" and all its settings will be removed. Any files you uploaded stay in your file library."));
        page->answerDelete(false);
        QVERIFY(settle());
        QCOMPARE(rig.count("DELETE"), 0);

        rig.refusals[QStringLiteral("DELETE")] = {500};
        page->deleteKit(QStringLiteral("k2"));
        page->answerDelete(true);
        QTRY_VERIFY(toastLines(rig.feature.core().toasts()).contains(QStringLiteral("error|Could not remove the kit. Please try again.|")));
        QVERIFY(page->editor(QStringLiteral("k2")));
        QCOMPARE(ids(*page).size(), 2);

        page->deleteKit(QStringLiteral("k2"));
        page->answerDelete(true);
        QTRY_VERIFY(toastLines(rig.feature.core().toasts()).contains(QStringLiteral("success|\"Summer\" removed.|")));
        QCOMPARE(ids(*page), QStringList{"k1"});
        QVERIFY(!page->editor(QStringLiteral("k2")));
    }

    // Without the right: kits open read-only, nothing can be added, saved, made default or removed.
    void withoutTheRight()
    {
        BrandKitRig rig;
        seedTwo(rig);
        NoKitRightsTeam team;
        rig.feature.core().setTeamContext(&team);
        auto* page = rig.open();
        QTRY_VERIFY(!page->loading());
        QVERIFY(!page->canManage());
        QVERIFY(!page->showsAddButton());
        page->openNewForm();
        QVERIFY(!page->newFormOpen());
        page->toggleExpand(QStringLiteral("k1"));
        QVERIFY(page->editor(QStringLiteral("k1")));
        QVERIFY(!page->editor(QStringLiteral("k1"))->enabled());
        page->save(QStringLiteral("k1"));
        page->setDefault(QStringLiteral("k2"));
        page->deleteKit(QStringLiteral("k2"));
        QVERIFY(settle());
        QCOMPARE(rig.count("PATCH") + rig.count("DELETE"), 0);
        rig.feature.core().setTeamContext(nullptr);
    }

    // Leaving with two dirty editors and "Save" saves both in opening order and leaves; a failed
    // one keeps the page.
    void leaving_data()
    {
        QTest::addColumn<bool>("oneFails");
        QTest::newRow("both saved") << false;
        QTest::newRow("one refused") << true;
    }
    void leaving()
    {
        QFETCH(bool, oneFails);
        BrandKitRig rig;
        seedTwo(rig);
        rig.feature.router().go(QStringLiteral("/profile"));
        auto* page = rig.feature.push<BrandKitPageController>(QStringLiteral("/profile/brand-kit"));
        QVERIFY(page);
        page->start();
        QTRY_VERIFY(!page->loading());
        page->toggleExpand(QStringLiteral("k2"));
        page->toggleExpand(QStringLiteral("k1"));
        page->editor(QStringLiteral("k2"))->setHouseTone(QStringLiteral("Two"));
        page->editor(QStringLiteral("k1"))->setHouseTone(QStringLiteral("One"));
        QSignalSpy asked(page, &BrandKitPageController::leaveQuestionRequested);
        QPointer<BrandKitPageController> alive(page);
        page->back();
        QCOMPARE(asked.count(), 1);
        if (oneFails) rig.refusals[QStringLiteral("PATCH")] = {500};
        page->answerLeave(UnsavedChangesChoice::Save);
        QTRY_COMPARE(rig.count("PATCH"), 2);
        const QList<loopback::Request> patches = rig.feature.server().requestsTo(QStringLiteral("PATCH"), QStringLiteral("/brand-kits/k2"));
        QVERIFY(!patches.isEmpty());
        if (oneFails) {
            QVERIFY(settle());
            QCOMPARE(rig.feature.router().currentPath(), QStringLiteral("/profile/brand-kit"));
            QVERIFY(alive && alive->editor(QStringLiteral("k2"))->dirty());
        } else {
            QTRY_COMPARE(rig.feature.router().currentPath(), QStringLiteral("/profile"));
        }
        // The first request was the editor opened first.
        int firstPatch = -1;
        const auto all = rig.feature.server().requests();
        for (int i = 0; i < all.size() && firstPatch < 0; ++i)
            if (all[i].method == QLatin1String("PATCH")) firstPatch = i;
        QCOMPARE(all[firstPatch].path, QStringLiteral("/brand-kits/k2"));
    }

    // A silent reload that fails shows the error card; a pull brings the list back.
    void failedReload()
    {
        BrandKitRig rig;
        seedTwo(rig);
        auto* page = rig.open();
        QTRY_VERIFY(!page->loading());
        rig.refusals[QStringLiteral("GET")] = {500};
        page->setDefault(QStringLiteral("k2"));
        QTRY_COMPARE(page->errorText(), QString::fromLatin1(BrandKitPageController::kLoadFailed));
        page->refresh();
        QTRY_VERIFY(page->errorText().isEmpty() && !page->loading());
        QCOMPARE(ids(*page).size(), 2);
    }
};
MORVANE_TEST(BrandKitPageTests)

#include "brand_kit_page_tests.moc"
