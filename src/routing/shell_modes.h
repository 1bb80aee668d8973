#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The six areas of the desktop shell, in matching order.
enum class ShellMode { dashboard, conversation, setup, commandCenter, settings, scope };
constexpr int shellModeCount = 6;

QString shellModeName(ShellMode mode); // "commandCenter"
QString shellModeText(ShellMode mode); // "ShellMode.commandCenter"

class ShellModes {
public:
    static const QStringList& prefixes(ShellMode mode);
    // The area of a route path: the first mode, in order, with a prefix that equals the path
    // or is followed in it by "/".
    static std::optional<ShellMode> modeForPath(const QString& path);
    // The conversation surfaces (the prefixes of the conversation mode).
    static const QStringList& conversationSurfaces() { return prefixes(ShellMode::conversation); }
};
