// Locations and links built from outside text: a notification's route, a link in a reply, a
// server's redirect. Each is normalised and resolved against the application's whole route
// table (signed in and signed out), and classified as a chat link.

#include "fuzz_target.h"

#include "app/app_services.h"
#include "routing/app_router.h"
#include "routing/router.h"
#include "utils/link_classifier.h"

#include <memory>

MORVANE_FUZZ_TARGET(routes)
{
    static bool signedIn = false;
    // A root of the target's own, kept for the whole run: what the table's redirects read.
    static AppServices* const root = new AppServices;
    static const std::unique_ptr<Router> router =
        AppRouter::createRouter(*root, AppRouter::SignInSource{[] { return SignInFlags{signedIn, false}; }, nullptr, nullptr});
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    // A few locations an input: a resolution walks the whole table.
    const QStringList lines = text.split(QLatin1Char('\n')).mid(0, 8);
    for (const QString& line : lines) {
        (void)Router::normalize(line);
        for (const bool in : {false, true}) {
            signedIn = in;
            (void)router->resolve(line);
        }
        (void)router->resolvePastTopLevelRedirect(line);
        (void)classifyLink(line);
        (void)isSignedExpiringUrl(line);
    }
    return 0;
}
