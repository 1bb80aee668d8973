// The tests' TestEnv: its folder goes with it, even when work of its root (a request whose page
// went) still holds the preference store and writes it after the env has gone.

#include "support/test_env.h"
#include "support/test_main.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>

class TestEnvTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folderGoesThoughTheStoreOutlivesTheEnv()
    {
        QString folder;
        std::shared_ptr<PreferenceStore> held;
        {
            TestEnv env;
            folder = env.dir();
            held = env.services().sharedPreferences();
            env.preferences().setString(QStringLiteral("left"), QStringLiteral("unwritten"));
        }
        // The store's own deferred write comes after the env.
        QCoreApplication::sendPostedEvents();
        QVERIFY(!QFileInfo::exists(folder));
        // The late holder writes and lets go.
        held->setString(QStringLiteral("late"), QStringLiteral("write"));
        held.reset();
        QVERIFY(!QFileInfo::exists(folder));
    }
};

MORVANE_TEST(TestEnvTest)
#include "test_env_tests.moc"
