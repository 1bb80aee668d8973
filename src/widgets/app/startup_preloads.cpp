#include "widgets/app/startup_preloads.h"

#include "routing/role_based_navigation.h"
#include "routing/router.h"
#include "theme/app_theme.h"
#include "theme/ui/shadow_painter.h"
#include "widgets/auth/auth_decorations.h"
#include "widgets/auth/auth_layout_style.h"
#include "widgets/router/router_bridge.h"

#include <utility>

QUrl mainWindowUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Main.qml")); }

QUrl appContentUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/app/AppContent.qml")); }

QUrl shellComposerUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/Composer/FloatingComposerHost.qml")); }

QUrl startupDecorationsUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Morvane/widgets/auth/AuthDecorativeBackground.qml"));
}

QList<QUrl> firstPageUrls(const Router& router, const RouterBridge& bridge, bool storedUser)
{
    QList<QUrl> urls;
    if (storedUser) return urls << appContentUrl() << QUrl(bridge.pageUrl(QStringLiteral("ShellHost")));
    // The window's backdrop shows the sign-in decorations until the pages come in.
    urls << startupDecorationsUrl() << appContentUrl();
    for (const PageEntry& page : router.resolve(router.currentPath()).pages)
        urls << QUrl(bridge.pageUrl(page.isShellHost ? QStringLiteral("ShellHost") : page.page));
    return urls;
}

namespace {
Router::Resolution likelyHome(AppServices& root, const Router& router)
{
    // Past the sign-in gate: before the session is restored it would send the home to the
    // sign-in page.
    return router.resolvePastTopLevelRedirect(RoleBasedNavigation::homeForBreakpoint(root));
}
} // namespace

QList<QUrl> likelyHomeImportUrls(AppServices& root, const Router& router, const RouterBridge& bridge, bool storedUser)
{
    QList<QUrl> urls;
    if (!storedUser) return urls;
    for (const PageEntry& page : likelyHome(root, router).pages) {
        if (page.page == QLatin1String("V2DashboardPage"))
            urls << QUrl(bridge.pageUrl(page.page)).resolved(QUrl(QStringLiteral("DashboardImports.qml")));
    }
    return urls;
}

QList<QUrl> likelyHomeUrls(AppServices& root, const Router& router, const RouterBridge& bridge, bool storedUser)
{
    QList<QUrl> urls;
    if (!storedUser) return urls;
    const Router::Resolution home = likelyHome(root, router);
    for (const PageEntry& page : home.pages) {
        if (page.isShellHost) continue;
        const QUrl url(bridge.pageUrl(page.page));
        urls << url;
        // The dashboard makes its body by file.
        if (page.page == QLatin1String("V2DashboardPage")) urls << url.resolved(QUrl(QStringLiteral("DashboardBody.qml")));
    }
    // The shell makes its composer by file once its page is in: compiled while that page is
    // made, the shell then finds it ready instead of waiting for the loader thread.
    if (home.underShell) urls << shellComposerUrl();
    return urls;
}

QList<QUrl> laterDashboardUrls(const RouterBridge& bridge)
{
    QList<QUrl> urls;
    // Beside the dashboard's page, wherever its feature keeps it.
    const QUrl base(bridge.pageUrl(QStringLiteral("V2DashboardPage")));
    for (const char* file : {"DashboardCards.qml", "DashboardBriefingTile.qml", "WidgetSettingsSheet.qml",
                             "../tiles/WidgetCatalogDrawer.qml", "../tiles/AddWidgetChatSheet.qml",
                             "../tiles/WidgetTileMoreMenu.qml"})
        urls << base.resolved(QUrl(QString::fromLatin1(file)));
    return urls;
}

void paintSignInShadows(const QVariantList& cardShadow, qreal devicePixelRatio)
{
    // The card's corners (a CleanContainer's radius), then the provider marks'.
    for (const qreal radius : {16.0, 12.0}) ShadowPainter::paintShared(cardShadow, radius, devicePixelRatio);
}

QList<SignInPicture> signInPictures(const QColor& tint, qreal devicePixelRatio)
{
    const auto pixels = [devicePixelRatio](qreal size) { return (QSizeF(size, size) * devicePixelRatio).toSize(); };
    const AuthLayoutStyle style;
    // As LoginScreen.qml and AuthLayout.qml size and tint them (Microsoft's mark keeps its colours).
    return {{style.logoSource(), pixels(style.logoSize()), tint},
            {QStringLiteral("qrc:/assets/icons/x-logo.svg"), pixels(22), tint},
            {QStringLiteral("qrc:/assets/icons/apple.svg"), pixels(24), tint},
            {QStringLiteral("qrc:/assets/icons/microsoft.svg"), pixels(22), QColor()}};
}

void readSignInPictures(const QColor& tint, qreal devicePixelRatio)
{
    for (const SignInPicture& picture : signInPictures(tint, devicePixelRatio))
        TintedImage::readAhead(picture.source, picture.pixels, devicePixelRatio, picture.color);
}

QList<QFont> signInPageFonts(const AppTheme& theme)
{
    // The engines the sign-in page makes: (pixel size, weight), weight 0 for the icon font.
    static constexpr std::pair<int, int> faces[] = {{16, 0},   {12, 400}, {14, 600}, {18, 0},   {16, 400}, {20, 0},
                                                    {14, 500}, {13, 500}, {11, 600}, {15, 400}, {10, 300}, {22, 700}};
    QList<QFont> fonts;
    for (const auto& [size, weight] : faces) {
        if (weight > 0) {
            fonts << theme.font(size, weight);
            continue;
        }
        // As the theme's first pages' fonts make the icon font: its size kept under the text scale.
        QFont icon(theme.iconFontFamily());
        icon.setPixelSize(size);
        fonts << icon;
    }
    return fonts;
}
