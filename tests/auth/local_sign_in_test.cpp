// What a new user does after scripts/run on a machine without a keyring: the local backend's
// executable runs, the client starts with its real credential store and start-up sequence, and
// the demo account signs in through the sign-in page's fields and button and reaches its home.

#include "support/test_main.h"
#include "support/test_env.h"

#include "app_main.h"
#include "config/env_config.h"
#include "services/auth_service.h"
#include "storage/credential_store.h"
#include "storage/preference_store.h"
#include "widgets/router/router_bridge.h"

#include <QProcess>
#include <QScopeGuard>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The process's own world, set before the application object: no session bus, no display and
// an empty runtime folder (so no keyring can answer), and a home of its own.
QTemporaryDir& sandbox()
{
    // Created on the first call, so it exists whenever the callback below asks for it, whatever
    // the order of static initialization. The folder is removed when the process ends.
    static QTemporaryDir dir;
    return dir;
}
// The variable exists for its initializer, which registers the callback before main() runs.
// initTestCase checks it before relying on the sandbox.
const bool sandboxed = morvane::test::registerBeforeApplication([] {
    const QString root = sandbox().path();
    for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP"}) qunsetenv(name);
    for (const char* dir : {"/home", "/run", "/work"}) QDir().mkpath(root + QLatin1String(dir));
    // The XDG rules ask for a runtime folder that its owner alone can use; Qt warns about other
    // permissions.
    QFile::setPermissions(root + QStringLiteral("/run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", (root + QStringLiteral("/home")).toLocal8Bit());
    // Set explicitly because an inherited XDG_CONFIG_HOME would win over the new HOME and lead
    // back to the developer's own files.
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/home/.config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/home/.local/share")).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (root + QStringLiteral("/run")).toLocal8Bit());
});

// What the client's error hook reports while the test runs (QML errors and Qt's warnings).
QStringList g_frameworkErrors;
// Counts each report once. Its detail lines carry the same tag but go on with "library=",
// "context=" or "stack:", so "[FRAMEWORK_ERROR] stack: ..." is skipped and the line with the
// message itself is kept.
void collectFrameworkErrors(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    static const QLatin1String tag("[FRAMEWORK_ERROR] ");
    if (message.startsWith(tag)) {
        const QStringView rest = QStringView(message).mid(tag.size());
        if (!rest.startsWith(u"library=") && !rest.startsWith(u"context=") && !rest.startsWith(u"stack:"))
            g_frameworkErrors << message;
    }
    // An installed handler replaces the one before it, so messages would vanish from the test's
    // output unless they were printed here.
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Returns null both when the named stack is not there yet and when it has no current page.
QQuickItem* currentPageOf(QQuickWindow* window, const char* stackName)
{
    auto* stack = window->findChild<QQuickItem*>(QString::fromLatin1(stackName));
    return stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
}
// An empty name stands for "no page yet", which lets the tests poll this while the window is still
// loading.
QString currentPage(QQuickWindow* window, const char* stackName)
{
    QQuickItem* page = currentPageOf(window, stackName);
    return page ? page->objectName() : QString();
}
} // namespace

// Runs the backend as a separate process for the whole test class. Its addresses are known only
// from what it prints, so its output is collected first and the client is pointed at them before
// it is built.
class LocalSignInTest : public QObject {
    Q_OBJECT

    QProcess m_backend;
    QStringList m_backendOutput;

    // "[local_backend] auth service on http://127.0.0.1:PORT" for each service.
    QHash<QString, QString> backendOrigins() const
    {
        static const QRegularExpression line(QStringLiteral(R"(\[local_backend\] (\w+) service on (http://\S+))"));
        QHash<QString, QString> origins;
        for (const QString& text : m_backendOutput) {
            const auto match = line.match(text);
            if (match.hasMatch()) origins.insert(match.captured(1), match.captured(2));
        }
        return origins;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(sandboxed);
        // Joins both output streams, so the address lines are found whichever one the backend
        // writes to.
        m_backend.setProcessChannelMode(QProcess::MergedChannels);
        connect(&m_backend, &QProcess::readyRead, this, [this] {
            while (m_backend.canReadLine()) m_backendOutput << QString::fromUtf8(m_backend.readLine()).trimmed();
        });
        m_backend.start(QStringLiteral(MORVANE_LOCAL_BACKEND_PATH), {QStringLiteral("--ephemeral-ports")});
        QVERIFY(m_backend.waitForStarted(10000));
        // The four services the client signs in through (the backend also serves others).
        QTRY_VERIFY_WITH_TIMEOUT(backendOrigins().contains(QStringLiteral("auth")) && backendOrigins().contains(QStringLiteral("api"))
                                     && backendOrigins().contains(QStringLiteral("sm")) && backendOrigins().contains(QStringLiteral("ai")),
                                 30000);
    }

    void cleanupTestCase()
    {
        // Asks the backend to stop and kills it only if it is still running after ten seconds.
        m_backend.terminate();
        if (!m_backend.waitForFinished(10000)) m_backend.kill();
    }

    void demoAccountSignsInThroughThePage()
    {
        const QHash<QString, QString> origins = backendOrigins();
        // The addresses are replaced before ClientApp is constructed, so nothing in the client can
        // pick up the default ones.
        EnvConfig::overrideBaseUrlForTests(EnvConfig::authPort, origins.value(QStringLiteral("auth")));
        EnvConfig::overrideBaseUrlForTests(EnvConfig::apiPort, origins.value(QStringLiteral("api")));
        EnvConfig::overrideBaseUrlForTests(EnvConfig::smPort, origins.value(QStringLiteral("sm")));
        EnvConfig::overrideBaseUrlForTests(EnvConfig::aiPort, origins.value(QStringLiteral("ai")));
        const QString work = sandbox().path() + QStringLiteral("/work");
        AppServices::Seams seams;
        // Preferences and logs go to the sandbox, so no saved state from an earlier run can change
        // the start page.
        seams.preferences = std::make_shared<PreferenceStore>(work + QStringLiteral("/prefs.ini"));
        seams.logFolder = work;

        // The client's own entry wiring, over the real keychain-backed store.
        auto store = std::make_shared<KeychainCredentialStore>(BrandConfig::brandCode());
        // The test keeps its own pointer to the store, because seams is moved into the client and
        // the store is questioned at the end.
        seams.credentials = store;
        g_frameworkErrors.clear();
        const QtMessageHandler previous = qInstallMessageHandler(&collectFrameworkErrors);
        // Puts the old handler back on every way out, including the early returns of failed
        // checks. Being declared before the client, it runs after the client has been destroyed.
        const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        ClientApp client(std::move(seams));
        // Without transitions the pages change at once, so items do not move between finding their
        // position and clicking it.
        RouterBridge::of(client.services()).setAnimated(false);
        client.start();

        QTRY_VERIFY_WITH_TIMEOUT(client.window() && client.window()->isExposed(), 30000);
        QQuickWindow* window = client.window();
        QTRY_COMPARE_WITH_TIMEOUT(currentPage(window, "rootStack"), QStringLiteral("page_LoginScreen"), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(window->findChild<QQuickItem*>(QStringLiteral("emailSignInButton")), 30000);

        // A failed check inside this lambda leaves the lambda only, which is why
        // currentTestFailed() is asked after the two calls.
        const auto typeInto = [window](const char* field, const QString& text) {
            auto* item = window->findChild<QQuickItem*>(QString::fromLatin1(field));
            QVERIFY(item);
            auto* input = item->findChild<QQuickItem*>(QStringLiteral("input"));
            QVERIFY(input);
            input->forceActiveFocus();
            // Keys are sent to the window and reach whichever item has focus, so typing must wait
            // until this field has it.
            QTRY_VERIFY(input->hasActiveFocus());
            for (const QChar ch : text) QTest::keyClick(window, ch.toLatin1());
        };
        typeInto("emailField", QStringLiteral("demo@morvane.local"));
        typeInto("passwordField", QStringLiteral("demo-password"));
        if (QTest::currentTestFailed()) return;
        auto* button = window->findChild<QQuickItem*>(QStringLiteral("emailSignInButton"));
        QTRY_VERIFY(button->isEnabled());
        // The click is given in window coordinates, so the button's centre has to be mapped out of
        // its own coordinate system.
        const QPointF centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());

        // There are two stacks, one inside the other: the outer one must show the shell before the
        // dashboard can appear in the inner one.
        QTRY_COMPARE_WITH_TIMEOUT(currentPage(window, "rootStack"), QStringLiteral("page_ShellHost"), 30000);
        QTRY_COMPARE_WITH_TIMEOUT(currentPage(window, "shellStack"), QStringLiteral("page_V2DashboardPage"), 30000);
        QVERIFY(client.services().auth().isSignedIn());
        QCOMPARE(client.services().auth().currentUser()->email, QStringLiteral("demo@morvane.local"));
        // No keyring in this world: the session lives in memory only.
        QVERIFY(!store->usesKeyring());
        QVERIFY(await(store->read(QStringLiteral("access_token"))).has_value());
        QVERIFY2(g_frameworkErrors.isEmpty(), qPrintable(g_frameworkErrors.join('\n')));
    }
};
MORVANE_TEST(LocalSignInTest)

#include "local_sign_in_test.moc"
