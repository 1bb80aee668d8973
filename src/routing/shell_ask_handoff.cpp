/*
 * Turns a question asked over a shell page into a push of a new conversation. ask takes the top
 * entry of the shell stack, pushFor builds the location and the extra from that entry's route
 * state, and the router's push then opens the conversation. The snapshot is optional throughout:
 * failing to take one costs the snapshot, not the question.
 */
#include "routing/shell_ask_handoff.h"

#include "state/active_screen_context.h"
#include "state/conversation_handoff.h"
#include "utils/log_categories.h"

#include <QUrl>

#include <algorithm>
#include <exception>

namespace {

std::optional<ScreenSnapshot> snapshotFor(const QString& path, const ActiveScreenContext* screenContext)
{
    // The match is exact, so "/dashboard" takes the tiles while "/dashboard/x" goes on to
    // snapshotForRoute.
    if (path == QLatin1String("/dashboard") || path == QLatin1String("/scope") || path == QLatin1String("/unified-home")) {
        // The root's tiles, captured on its clock, through its screen context.
        return screenContext ? screenContext->dashboardTiles().snapshot(screenContext->now()) : std::nullopt;
    }
    if (!screenContext) return std::nullopt;
    // A page whose description fails still lets the question through, without a snapshot.
    try {
        return screenContext->snapshotForRoute(path);
    } catch (const std::exception& e) {
        qCDebug(lcChat).noquote() << "[ShellAskHandoff] Screen snapshot failed for " + path + ": " + QString::fromUtf8(e.what());
    } catch (...) {
        qCDebug(lcChat).noquote() << "[ShellAskHandoff] Screen snapshot failed for " + path;
    }
    return std::nullopt;
}

} // namespace

ShellAskHandoff::Push ShellAskHandoff::pushFor(const RouteState& state, const QString& text,
                                               const std::optional<QList<Attachment>>& attachments,
                                               const ActiveScreenContext* screenContext)
{
    Push push;
    // Percent-encoding keeps the whole text inside one query value: "a&b=c" becomes "a%26b%3Dc"
    // instead of starting a second parameter.
    push.location = QStringLiteral("/conversation/new?query=") + QString::fromUtf8(QUrl::toPercentEncoding(text));
    std::optional<ScreenSnapshot> snapshot = snapshotFor(state.location.path(QUrl::FullyDecoded), screenContext);
    const bool hasAttachments = attachments && !attachments->isEmpty();
    if (snapshot || hasAttachments) {
        ConversationHandoff handoff;
        if (hasAttachments) handoff.attachments = *attachments;
        handoff.snapshot = std::move(snapshot);
        push.extra = QVariant::fromValue(handoff);
    }
    return push;
}

bool ShellAskHandoff::ask(Router* router, const QString& text, const std::optional<QList<Attachment>>& attachments,
                          const ActiveScreenContext* screenContext)
{
    if (!router) return false;
    const QList<PageEntry> root = router->rootStack();
    const QList<PageEntry> shell = router->shellStack();
    // The shell host counts anywhere on the root stack, also beneath a page that lies over the
    // whole window. The test for an empty shell stack must come before constLast, which needs at
    // least one entry.
    const bool shellShown = std::any_of(root.cbegin(), root.cend(), [](const PageEntry& p) { return p.isShellHost; });
    if (!shellShown || shell.isEmpty()) return false;
    const Push push = pushFor(shell.constLast().state, text, attachments, screenContext);
    router->push(push.location, push.extra);
    return true;
}
