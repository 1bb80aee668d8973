// The module picker page in the application window: the card under the onboarding frame, taps
// as a user makes them, and its look in both themes.

#include "support/json_literal.h"
#include "support/qml_warnings.h"
#include "support/quick_items.h"
#include "onboarding/onboarding_shell.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include "net/dio_client.h"
#include "theme/app_theme.h"
#include "widgets/router/router_bridge.h"

#include <QDir>
#include <QTest>

using loopback::Reply;

namespace {

// Drives the page through a loopback server that answers with this fixed catalog, so the rows the
// test taps are the entries here. init() builds the environment, registers the replies and opens
// the shell, in that order; the test then navigates, taps rows and reads the commit body the
// server received. The helpers look items up by name on the current page at each call, so they
// keep working after a page change.
constexpr const char* kViewCatalog = R"({"entries":[
 {"id":"reviews","displayName":"Watch your Google reviews","userFacingDescription":"New reviews in your briefing.",
  "defaultChecked":true,"outcomeGroup":"listening"},
 {"id":"mentions","displayName":"Mentions of the bakery","outcomeGroup":"listening"},
 {"id":"post","displayName":"Post to Instagram","defaultChecked":true,"outcomeGroup":"presence"},
 {"id":"tiktok","displayName":"TikTok","status":"coming-soon","outcomeGroup":"presence"},
 {"id":"books","displayName":"Accounting","requiresAssistedSetup":true,"assistedCategory":"erp","outcomeGroup":"business"},
 {"id":"digest","displayName":"Weekly digest"}]})";

} // namespace

class ModulePickerViewTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnv> m_env;
    OnboardingShell m_shell;

    // The first match with a width above zero wins, so an item that has not been laid out is
    // passed over. Null means there is none at this moment; this does not wait.
    QQuickItem* shown(const QString& name) const
    {
        for (QQuickItem* item : shownVisualItems(m_shell.window->currentPage(), name)) {
            if (item->width() > 0) return item;
        }
        return nullptr;
    }
    QQuickItem* waitShown(const QString& name) const
    {
        QQuickItem* found = nullptr;
        if (!QTest::qWaitFor([&] { return (found = shown(name)) != nullptr; }, 5000))
            qWarning("%s is not shown", qPrintable(name));
        return found;
    }
    // A failed QVERIFY returns from this helper alone: the calling test is marked failed but goes
    // on with its next line.
    void tap(const QString& name)
    {
        QQuickItem* item = waitShown(name);
        QVERIFY2(item, qPrintable(name));
        QVERIFY(settleWindow(m_shell.window->window()));
        m_shell.window->click(item);
    }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        m_env->services().http().init();
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/module-picker/picker/generate"),
                              Reply::json(200, kViewCatalog));
        m_env->server().route(QStringLiteral("POST"), QStringLiteral("/onboarding/substep/module-picker/picker/commit"),
                              Reply::json(200, "{}"));
        m_env->server().route(QStringLiteral("GET"), QStringLiteral("/onboarding/state"),
                              Reply::json(200, R"({"currentSubstep":{"moduleId":"introduction","substepId":"intro"},"progress":{"completed":4,"total":9}})"));
        QVERIFY2(m_shell.open(m_env->services(), QSize(1280, 900)), qPrintable(m_shell.window->errors()));
    }
    void cleanup()
    {
        // The shell was opened on the environment's services, so it closes before they go. The
        // warnings check comes last and so also covers what closing the window logs.
        m_shell.close();
        m_env.reset();
        NO_QML_WARNINGS();
    }

    void underTheFrame_data()
    {
        // init() and cleanup() run around each row, so both themes start with a fresh server and
        // its request counts at zero. Separate file names keep one picture from replacing the
        // other.
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("file");
        QTest::newRow("light") << false << "module_picker_light.png";
        QTest::newRow("dark") << true << "module_picker_dark.png";
    }
    void underTheFrame()
    {
        QFETCH(bool, dark);
        QFETCH(QString, file);
        AppTheme::of(m_env->services()).setDark(dark);
        RouterBridge::of(m_env->services()).go(QStringLiteral("/onboarding/module-picker"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_ModulePickerPage"));
        QVERIFY(waitShown(QStringLiteral("modulePickerTitle")));
        // Checked once, without waiting: this tells something because the title is already on
        // screen.
        QVERIFY(!shown(QStringLiteral("topBarBack")));
        // Ticking the hand-set entry opens its note; the disabled row ignores the tap.
        tap(QStringLiteral("module-row-books"));
        QVERIFY(waitShown(QStringLiteral("moduleRowNote")));
        tap(QStringLiteral("module-row-tiktok"));
        tap(QStringLiteral("moduleRowMore"));
        // Taken before "mentions" is tapped. The picture is saved for a person to look at and is
        // not compared with a reference.
        const QImage picture = m_shell.window->settledGrab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(QDir(QStringLiteral(MORVANE_SCREENSHOT_OUT)).filePath(file)));

        tap(QStringLiteral("module-row-mentions"));
        tap(QStringLiteral("modulePickerContinue"));
        QTRY_COMPARE(m_env->server().count(QStringLiteral("POST"),
                                           QStringLiteral("/onboarding/substep/module-picker/picker/commit")), 1);
        const auto commit = m_env->server().requestsTo(QStringLiteral("POST"),
                                                       QStringLiteral("/onboarding/substep/module-picker/picker/commit"));
        // The two entries checked by default come first, in catalog order, and the tapped one
        // follows: "mentions" stands before "post" in the catalog but after it here. "books" was
        // tapped as well, yet an assisted entry is not part of the picked list.
        QCOMPARE(dumped(requestJson(commit.first())),
                 QStringLiteral(R"({"editedOutputs":{"picked":["reviews","post","mentions"]}})"));
        QTRY_COMPARE(m_shell.window->currentPageName(), QStringLiteral("page_OnboardingWalkerPage"));
    }
};

MORVANE_TEST(ModulePickerViewTest)

#include "module_picker_view_tests.moc"
