#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The address of a voice websocket on the AI service: https becomes wss; http becomes ws only
// for a loopback host (local and development back ends); anything else gives none, so that
// speech and a token never travel in the clear. The path goes after the base URL's own path;
// the token goes percent-encoded into the "token" query item.
std::optional<QUrl> voiceSocketUrl(const QString& aiBaseUrl, const QString& path, const QString& token);
