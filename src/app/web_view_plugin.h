#pragma once

// The embedded browser's plugin (morvane_webview), loaded on first use and kept for the life of
// the process (the browser cannot be unloaded): the outside sign-in window and the side panel's
// web view both live in it, so that a start maps none of the browser's libraries. Loading it
// first makes sure of what the browser needs of the process (a shared OpenGL context, or the
// software fallback; no sandbox for the superuser).

#include <QObject>
#include <QString>

namespace web_view_plugin {
// The plugin's instance; null when it cannot be loaded (error() says why).
QObject* instance();
// Where the plugin was looked for and why it could not be used; empty once it loaded.
QString error();
} // namespace web_view_plugin
