// The research page with 12 pieces, each answering 202 three times and then ready, every reply
// after 100, 250 and 400 ms, on the real clock: the time from opening to the last piece ready
// (target at 100 ms: within 18 s), the generate requests sent (at most 12 x (passes + 1)) and
// the row updates per piece (one per change of a piece).
// Run by hand: build/bench/bench_onboarding_research

#include "support/loopback_server.h"

#include "app/app_services.h"
#include "config/env_config.h"
#include "net/dio_client.h"
#include "features/onboarding/research/onboarding_research_controller.h"
#include "storage/preference_store.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdio>

// Repeats the same measurement for each reply delay, with a new server, new services and new
// counters, so no round inherits anything from the one before. The server answers the page's
// opening reads from fixed routes and the generate requests from a fallback that counts them by
// path. The controller is started and the event loop turned until every piece is ready or 60
// seconds have passed. The counts from the server side and from the model's change signal are then
// printed.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QLoggingCategory::setFilterRules(qEnvironmentVariableIsSet("BENCH_LOG") ? QString() : QStringLiteral("morvane.*.debug=false"));
    QTemporaryDir dir;
    constexpr int kPieces = 12;
    for (const int delay : {100, 250, 400}) {
        loopback::Server server;
        if (!server.listen(0)) return 1;
        QString list;
        // The comma goes before each item but the first, and the second arg fills both %2 marks: i
        // = 1 adds ,{"id":"p1","title":"Piece 1"}.
        for (int i = 0; i < kPieces; ++i) list += QStringLiteral("%1{\"id\":\"p%2\",\"title\":\"Piece %2\"}").arg(i ? "," : "").arg(i);
        const auto reply = [delay](int status, const QByteArray& body) { return loopback::Reply::json(status, body).withDelay(delay); };
        server.route("GET", "/onboarding/config/substeps/research", reply(200, ("{\"substeps\":[" + list + "]}").toUtf8()));
        server.route("GET", "/onboarding/state",
                     reply(200, R"({"currentSubstep":{"moduleId":"research","substepId":"research","kind":"research"},)"
                                R"("progress":{"completed":3,"total":9}})"));
        server.route("GET", "/onboarding/identity-hint", reply(404, "{}"));
        QHash<QString, int> asked;
        // The count is kept per path, so each piece goes through its own sequence: requests one to
        // three get 202, the fourth and later ones 200. Twelve pieces with four requests each make
        // the 48 named in the printout. Other paths get no reply from here.
        server.setFallback([&asked, reply](const loopback::Request& request) -> std::optional<loopback::Reply> {
            if (!request.path.endsWith(QLatin1String("/generate"))) return std::nullopt;
            if (++asked[request.path] <= 3) return reply(202, R"({"status":"generating"})");
            return reply(200, R"({"candidates":[{"label":"Found"}],"source":"research"})");
        });
        EnvConfig::overrideBaseUrlsForTests(server.origin());
        {
            AppServices::Seams seams;
            seams.logFolder = dir.path();
            seams.preferences = std::make_shared<PreferenceStore>(dir.path() + QStringLiteral("/prefs.ini"));
            AppServices root(seams);
            root.http().init();
            QElapsedTimer timer;
            timer.start();
            OnboardingResearchController page(root);
            QHash<int, int> updates;
            // Connected before start so that no change is missed. One signal can span several
            // rows, and each row in it counts once: a change of rows 2 to 4 adds one to each of
            // the three.
            QObject::connect(page.pieces(), &QAbstractItemModel::dataChanged, [&updates](const QModelIndex& from, const QModelIndex& to) {
                for (int row = from.row(); row <= to.row(); ++row) ++updates[row];
            });
            page.start();
            const auto allReady = [&page] {
                // Without this check an empty list would pass the loop below and count as ready
                // before the pieces arrive.
                if (page.pieces()->count() != kPieces) return false;
                for (const ResearchPieceRow& row : page.pieces()->rows())
                    if (row.load != ResearchPiece::Load::Ready) return false;
                return true;
            };
            while (!allReady() && timer.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            // Taken as soon as the loop ends, whether by success or by the time limit; the
            // printout asks allReady again to tell the two apart.
            const double seconds = timer.elapsed() / 1000.0;
            int generates = 0;
            for (int n : std::as_const(asked)) generates += n;
            // The highest count of any row, not an average, so a single piece that updates too
            // often shows up.
            int most = 0;
            for (int n : std::as_const(updates)) most = std::max(most, n);
            std::printf("research page, 12 pieces, 202 x3 then ready, every reply after %d ms\n", delay);
            std::printf("  open to the last piece ready: %.2f s%s\n", seconds, allReady() ? "" : " (not all ready after 60 s)");
            std::printf("  generate requests: %d (at most 12 x (passes + 1); 48 is one per answer)\n", generates);
            std::printf("  row updates per piece: at most %d (one per change of a piece)\n", most);
        }
        // The services that used this server's origin are already gone, and the next round sets
        // its own.
        EnvConfig::clearTestOverrides();
    }
    return 0;
}
