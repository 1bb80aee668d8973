/*
 * Turns what the editor page sends into a JSON object, builds the script that hands a message
 * back, and tells whether the page in view is the editor's own.
 */
#include "features/side_panel/bridges/image_editor_bridge.h"

#include "utils/json.h"
#include "utils/json_variant.h"

namespace image_editor_bridge {

std::optional<Json> decodeMessage(const QVariant& argument)
{
    const int type = argument.metaType().id();
    if (type == QMetaType::QVariantMap || type == QMetaType::QVariantHash) return json::fromVariant(argument);
    if (type != QMetaType::QString) return std::nullopt;
    std::optional<Json> parsed = json::parse(argument.toString().toUtf8());
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

QString deliveryExpression(const Json& message)
{
    // The && guard makes the script do nothing while the page has not defined window.ostrelEditor,
    // instead of throwing.
    return QStringLiteral("window.ostrelEditor && window.ostrelEditor.receive(") + json::dumpQ(message) + QStringLiteral(");");
}

bool showsEditorPage(const QUrl& current)
{
    return current.adjusted(QUrl::RemoveFragment) == QUrl(QString::fromLatin1(kBaseUrl));
}

} // namespace image_editor_bridge
