#pragma once

// The image editor's message bridge: the page the editor runs in calls the named handler
// "ostrelEditor" with one message (an object or its JSON text) and receives the application's
// messages through window.ostrelEditor.receive. The page is served from the application's own
// resources under a base URL on the reserved ".invalid" domain, which no network can answer,
// and messages count only while the main frame shows exactly that page.

#include "utils/json_fwd.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace image_editor_bridge {

inline constexpr char kHandlerName[] = "ostrelEditor";
inline constexpr char kBaseUrl[] = "https://image-editor.ostrel.invalid/";
inline constexpr char kAssetPath[] = ":/assets/editor/image_editor.html";

// A message of the page: a map copied into an object, a text decoded when it is a JSON object;
// none for anything else (an array, a number, malformed text).
std::optional<Json> decodeMessage(const QVariant& argument);
// "window.ostrelEditor && window.ostrelEditor.receive(<message as JSON>);"
QString deliveryExpression(const Json& message);
// Whether the main frame shows the editor page itself (its fragment aside).
bool showsEditorPage(const QUrl& current);

} // namespace image_editor_bridge
