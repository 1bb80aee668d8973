#pragma once

// Where a page's own controls lead: through the recorder a test sets, else the root's router,
// pushed (back returns) or gone to (the location replaced). Without a router nothing happens.

#include <QString>

#include <functional>

class AppServices;

using PageNavigate = std::function<void(const QString& location, bool push)>;

void navigatePage(const PageNavigate& recorder, AppServices* services, const QString& location, bool push);

// The name of the leader the signed-in user acts for in the active team, empty for the user's
// own workspace or without a root.
QString actingForLeaderName(AppServices* services);
