/*
 * Renders the kit lists gallery in light and in dark mode and saves an image of each. The paged
 * list gets its rows from a fetch defined in the test, and the shot is taken only once they have
 * arrived.
 */
#include "support/kit_harness.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "support/window_harness.h"

#include "support/root_theme.h"
#include "theme/app_theme.h"
#include "view_models/paged_list_model.h"

#include <QTest>

class KitListsGalleryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after the test's locals are destroyed, so it also catches warnings raised while the
    // window is torn down.
    void cleanup() { NO_QML_WARNINGS(); }

    void rendersBothModes_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "kit_lists_light.png";
        QTest::newRow("dark") << true << "kit_lists_dark.png";
    }
    void rendersBothModes()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        // Declared before the harness, which uses its services, so that it is destroyed after it.
        TestEnv env;
        KitHarness h(env.services());
        AppTheme::of(h.services()).setDark(dark);
        QQuickWindow* window = h.loadFile(QStringLiteral(MORVANE_KIT_LISTS_GALLERY));
        QVERIFY2(window, qPrintable(h.errors()));
        auto* list = qobject_cast<PagedListModel*>(h.object(QStringLiteral("galleryPagedList")));
        QVERIFY(list);
        // The lambda captures nothing and takes params by value, so the coroutine depends on
        // nothing outside its own frame.
        list->setFetch([](PaginationParams params) -> QCoro::Task<PaginatedResponse<QVariant>> {
            PaginatedResponse<QVariant> page;
            for (int i = 1; i <= 4; ++i) page.items << QStringLiteral("Goal %1 of page %2").arg(i).arg(params.page);
            page.pagination.hasNext = true;
            page.pagination.limit = params.limit;
            co_return page;
        });
        list->refresh();
        // Keeps the event loop running until the four rows of the first page are in.
        QTRY_COMPARE(list->count(), 4);
        const QImage image = saveGalleryShot(window, QStringLiteral(MORVANE_GALLERY_OUT), file);
        QVERIFY(!image.isNull());
        NO_QML_WARNINGS();
    }
};
MORVANE_TEST(KitListsGalleryTest)

#include "kit_lists_gallery_tests.moc"
