/*
 * Packs an opening text and, when a builder is given, the screen's snapshot into one handoff, and
 * pushes the new-conversation route with it. The text helpers only make strings, which a caller
 * passes to summon.
 */
#include "features/chat/context/screen_context_deeplink_button.h"

#include "routing/router.h"
#include "state/conversation_handoff.h"

#include <QVariant>

void ScreenContextDeeplinkButton::summon(Router* router, const QString& openingText, const SnapshotBuilder& buildSnapshot)
{
    if (!router) return;
    ConversationHandoff handoff;
    if (buildSnapshot) {
        handoff.snapshot = buildSnapshot(ScreenIntent::addGoal, std::nullopt);
        // An intent the builder set itself is kept; only a missing one is filled in.
        if (!handoff.snapshot->intent) handoff.snapshot->intent = ScreenIntent::addGoal;
    }
    handoff.prefilledText = openingText;
    router->push(QStringLiteral("/conversation/new"), QVariant::fromValue(handoff));
}

QString ScreenContextDeeplinkButton::goalOpeningText() { return QStringLiteral("I'd like to add a goal — "); }

QString ScreenContextDeeplinkButton::goalLibraryOpeningText(const QString& entryIntent)
{
    return goalOpeningText() + entryIntent.trimmed() + QLatin1Char(' ');
}
