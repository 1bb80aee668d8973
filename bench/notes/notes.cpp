// The notes page with 40 pages of 25 notes appended one page at a time, the assistant's snapshot
// of the loaded notes serialised after each, as the page runs it: prints the time per page at
// the last pages (1,000 notes loaded) and the model resets (none: pages are appended). Then 200
// playbook notes of ten playbook tags each classified (line of work, platforms, temporary).
// Run by hand: build/bench/bench_notes
// Targets: under 5 ms a page at 1,000 notes, 0 resets; the classification under 5 ms.

#include "app/app_services.h"
#include "models/playbook_library_entry.h"
#include "pages/notes/notes_page_controller.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPages = 40;
constexpr int kPageSize = 25;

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
    AppServices services;
    NotesPageController page(services);
    page.list()->setTypedFetch<Note>([](PaginationParams params) -> QCoro::Task<PaginatedResponse<Note>> {
        PaginatedResponse<Note> out;
        for (int i = 0; i < params.limit; ++i) out.items.append(benchNote((params.page - 1) * params.limit + i));
        out.pagination = PaginationMeta{params.page, params.limit, kPages * kPageSize, kPages, params.page < kPages, params.page > 1};
        co_return out;
    });
    int resets = 0;
    QObject::connect(page.list(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });

    std::vector<double> lastPages;
    QElapsedTimer timer;
    for (int p = 1; p <= kPages; ++p) {
        timer.restart();
        if (p == 1) page.start();
        else page.list()->loadNextPage();
        while (page.list()->count() < p * kPageSize) QCoreApplication::processEvents();
        const std::string wire = page.buildSnapshot()->toJson().dump();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        if (p > kPages - 5) lastPages.push_back(ms);
        if (wire.empty()) return 1;
    }
    std::printf("notes list: %d notes in %d pages; a page appended and the snapshot serialised at the last 5 pages: median "
                "%.3f ms, worst %.3f ms (target < 5 ms); model resets: %d (target 0)\n",
                page.list()->count(), kPages, benchMedian(lastPages), *std::max_element(lastPages.begin(), lastPages.end()), resets);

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
