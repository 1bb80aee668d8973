#pragma once
// The jump that asks the assistant about the screen on show: the page's snapshot, with the
// intent to add a goal, goes with a new conversation whose draft holds the opening text.
// Nothing is sent until the user sends.
#include "models/screen_snapshot.h"

#include <QString>

#include <functional>
#include <optional>

class Router;

class ScreenContextDeeplinkButton {
public:
    using SnapshotBuilder = std::function<ScreenSnapshot(ScreenIntent intent, std::optional<QString> targetEntityId)>;
    static void summon(Router* router, const QString& openingText, const SnapshotBuilder& buildSnapshot);
    // The goal library's opening text for one of its entries.
    static QString goalLibraryOpeningText(const QString& entryIntent);
    static QString goalOpeningText();
};
