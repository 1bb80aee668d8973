#pragma once

#include "services/update_service.h"
#include "support/test_env.h"

#include <QObject>

class QQuickItem;
class QQuickView;

struct RecordingLauncher final : InstallerLauncher {
    int launches = 0;
    bool launch(const QString&, const QStringList&) override { return ++launches, true; }
};
struct IgnoredExit final : ProcessExit {
    void exit(int) override {}
};

// The update notice, the progress card and the forced-update gate as the window shows them,
// over one self-updater (the views' view model follows the process-wide service).
class UpdateViewsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void noticeInstallsFromTheToast();
    void gateReplacesThePageAndFollowsTheDownload();

private:
    void serve(const char* version, const char* minimum, bool goodDigest);
    QQuickItem* find(const char* name) const;

    TestEnv* m_env = nullptr;
    UpdateService* m_service = nullptr;
    QQuickView* m_view = nullptr;
};

// AppTheme follows the theme provider, blending every colour over 200 ms.
class AppThemeFollowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void resolve_data();
    void resolve();
    void animatesTheChange();
};
