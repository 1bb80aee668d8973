// The notes page with N notes (1,000 unless given) appended in pages of 25: prints the time of a
// page appended at the last five pages (wall and this thread's CPU time, median and worst), and
// apart from it the assistant's snapshot of all loaded notes read and serialised after each of
// those pages (the page builds it only when it is read, when a question is handed to the
// assistant), and the model resets (none: pages are appended). Then 200 playbook notes of ten
// playbook tags each classified (line of work, platforms, temporary).
// Run by hand: build/bench/bench_notes [notes]
// Targets: a page's cost independent of the notes loaded, under 2 ms at 4,000; 0 resets; the
// classification under 5 ms.

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "routing/router.h"
#include "features/notes/note_client.h"
#include "features/notes/notes_page_controller.h"
#include "features/notes/playbook_library_entry.h"
#include "state/active_screen_context.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPageSize = 25;
int kPages = 40;

Note benchNote(int i)
{
    Note n;
    n.id = QStringLiteral("note-%1").arg(i);
    n.title = QStringLiteral("Note number %1").arg(i);
    n.content = QString(180, QLatin1Char('x'));
    n.tags = {QStringLiteral("work"), QStringLiteral("ideas"), QStringLiteral("q%1").arg(i % 4)};
    n.createdAt = n.updatedAt = QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00Z"), Qt::ISODate);
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    kPages = std::max(1, benchSizeArg(argc, argv, 1, 1000) / kPageSize);
    AppServices services;
    NoteClient notes(services.http(), services.entityRefresh());
    NotesPageController page({notes, services.entityRefresh(), services.clock(), services.toasts(), QPointer<Router>(), &services.activeScreen(),
                              services.frames()});
    page.list()->setTypedFetch<Note>([](PaginationParams params) -> QCoro::Task<PaginatedResponse<Note>> {
        PaginatedResponse<Note> out;
        for (int i = 0; i < params.limit; ++i) out.items.append(benchNote((params.page - 1) * params.limit + i));
        out.pagination = PaginationMeta{params.page, params.limit, kPages * kPageSize, kPages, params.page < kPages, params.page > 1};
        co_return out;
    });
    int resets = 0;
    QObject::connect(page.list(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });

    std::vector<double> lastPages;
    std::vector<double> lastPagesCpu;
    std::vector<double> reads;
    std::vector<double> readsCpu;
    QElapsedTimer timer;
    for (int p = 1; p <= kPages; ++p) {
        double cpu = benchThreadCpuMs();
        timer.restart();
        if (p == 1) page.start();
        else page.list()->loadNextPage();
        while (page.list()->count() < p * kPageSize) QCoreApplication::processEvents();
        if (p > kPages - 5) {
            lastPages.push_back(double(timer.nsecsElapsed()) / 1e6);
            lastPagesCpu.push_back(benchThreadCpuMs() - cpu);
            cpu = benchThreadCpuMs();
            timer.restart();
            const std::string wire = page.buildSnapshot()->toJson().dump();
            reads.push_back(double(timer.nsecsElapsed()) / 1e6);
            readsCpu.push_back(benchThreadCpuMs() - cpu);
            if (wire.empty()) return 1;
        }
    }
    const auto worst = [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); };
    std::printf("notes list: %d notes in %d pages; a page appended at the last 5 pages: median %.3f ms, worst %.3f ms; thread "
                "CPU median %.3f ms, worst %.3f ms (target < 2 ms); model resets: %d (target 0)\n",
                page.list()->count(), kPages, benchMedian(lastPages), worst(lastPages), benchMedian(lastPagesCpu), worst(lastPagesCpu),
                resets);
    std::printf("snapshot of all %d loaded notes read and serialised: median %.3f ms, worst %.3f ms; thread CPU median %.3f ms, "
                "worst %.3f ms\n",
                page.list()->count(), benchMedian(reads), worst(reads), benchMedian(readsCpu), worst(readsCpu));

    // 200 playbook notes of ten playbook tags each.
    static const QStringList words{"x", "linkedin", "twitter", "news", "retail", "politics", "reddit", "tiktok", "threads", "growth"};
    QList<PlaybookNoteEntry> entries;
    for (int i = 0; i < 200; ++i) {
        PlaybookNoteEntry e;
        e.note = benchNote(i);
        e.note.tags.append(i % 3 ? QStringLiteral("playbook:business") : QStringLiteral("playbook:temporary"));
        for (int t = 0; t < 10; ++t) e.note.playbookTags.append(words.at((i + t) % words.size()));
        entries.append(e);
    }
    timer.restart();
    int temporary = 0;
    int platforms = 0;
    int lines = 0;
    for (const PlaybookNoteEntry& e : entries) {
        temporary += e.isTemporary() ? 1 : 0;
        platforms += int(e.platforms().size());
        lines += e.lineOfWorkCategory() ? 1 : 0;
    }
    const double classifyMs = double(timer.nsecsElapsed()) / 1e6;
    std::printf("playbook notes: 200 of ten tags classified in %.3f ms (target < 5 ms): %d temporary, %d platforms, %d with a "
                "line of work\n",
                classifyMs, temporary, platforms, lines);
    return 0;
}
