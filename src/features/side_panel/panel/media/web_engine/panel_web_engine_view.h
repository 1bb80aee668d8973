#pragma once

// The panel's web view over QtWebEngine, built into the browser's plugin (see
// panel_web_view_plugin.h).

#include "features/side_panel/panel/media/panel_web_view_plugin.h"

std::unique_ptr<PanelWebViewHandle> createPanelWebEngineView(QQuickItem* host, const PanelWebViewSettings& settings, PanelWebViewHooks hooks);
