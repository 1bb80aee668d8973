#pragma once

// Where a page's own controls lead: through the recorder a test sets, else the root's router,
// pushed (back returns) or gone to (the location replaced). Without a router nothing happens.

#include <QString>

#include <functional>

class AppServices;

using PageNavigate = std::function<void(const QString& location, bool push)>;

void navigatePage(const PageNavigate& recorder, AppServices* services, const QString& location, bool push);
