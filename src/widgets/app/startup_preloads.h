#pragma once

// Which QML files start-up compiles ahead on the engine's loader thread, and in which order: the
// window's routed content and the pages it most likely shows first, then the pages of the home a
// restored session most likely lands on. The loader thread is one queue, so what is listed
// first is ready first.

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QList>
#include <QUrl>
#include <QVariantList>

class AppServices;
class AppTheme;
class Router;
class RouterBridge;

// The window's file.
QUrl mainWindowUrl();
// The window's routed content, which its Loader makes once the session is known.
QUrl appContentUrl();
// The composer the shell makes by file under every page it holds.
QUrl shellComposerUrl();
// What the window's backdrop shows when no kept session is expected back.
QUrl startupDecorationsUrl();

// The window's content and the pages it is likely to show first: the shell when a signed-in
// user's record is kept (storedUser), since start-up then usually restores that session (the
// sign-in page would only hold up the shell on the one loader thread), else the backdrop's
// decorations and the pages of the location the router starts at (the sign-in page).
QList<QUrl> firstPageUrls(const Router& router, const RouterBridge& bridge, bool storedUser);

// The pages of the home a restored session most likely lands on (the home of the window's
// breakpoint, as the router shows it once the session lets it past the sign-in gate), compiled
// after the shell: the dashboard's page and the body it makes by file. Nobody waits for them:
// the shell is made meanwhile, and the page, made inside it, finds its types ready or waits
// only for what is left. The shell's composer comes last (the shell makes it once its page is
// in). A session that lands elsewhere has lost nothing but loader time. Empty without a stored
// user.
QList<QUrl> likelyHomeUrls(AppServices& root, const Router& router, const RouterBridge& bridge, bool storedUser);

// The modules the likely home's first frame imports, in a file of the home's that is compiled and
// never made (empty where the home keeps none, and without a stored user). The first import of a
// module with a plugin holds the loader thread until the UI thread has set the plugin up: listed
// with the first pages, these imports are done while the UI thread only waits for the shell, not
// while it makes the shell, when the loader thread would stand still with the home's own files.
QList<QUrl> likelyHomeImportUrls(AppServices& root, const Router& router, const RouterBridge& bridge, bool storedUser);

// What the dashboard's body makes by file only when it is first wanted (the grid and the list,
// the briefing's Today tile, the settings sheet, the widget catalogue, the add-widget chat and a
// tile's more menu), to be compiled once the body's cards are on screen: the loader thread
// interleaves the files it is given, so listed with the body they would hold the body's own
// files up.
QList<QUrl> laterDashboardUrls(const RouterBridge& bridge);

// Paints the shadow pictures the sign-in page's first frame shows, its card's and its provider
// marks' (both the theme's card shadow, `cardShadow`), at the pixel ratio: callable from any
// thread, so that start-up paints them while the page loads and the page's first frame only
// takes them.
void paintSignInShadows(const QVariantList& cardShadow, qreal devicePixelRatio);

// A picture the sign-in page's first frame shows (a TintedImage's): its resource, its size in
// device pixels and its tint (invalid: its own colours).
struct SignInPicture {
    QString source;
    QSize pixels;
    QColor color;
    bool operator==(const SignInPicture&) const = default;
};
// The sign-in page's pictures at a pixel ratio, `tint` the theme's primary text colour: the
// brand's logo over the card and the outside accounts' marks under it.
QList<SignInPicture> signInPictures(const QColor& tint, qreal devicePixelRatio);
// Starts reading those pictures on TintedImage's readers (where none is kept or read yet) and
// returns at once, so that start-up reads them while the page loads (the readers' first picture
// also loads the image plugins) and the page's first frame only takes them.
void readSignInPictures(const QColor& tint, qreal devicePixelRatio);

// The fonts the sign-in page lays out, of the theme's first pages' fonts (AppTheme::firstPageFonts,
// in their order): a start without a kept session makes these engines ahead and no others, which
// only the shell's pages use.
QList<QFont> signInPageFonts(const AppTheme& theme);
