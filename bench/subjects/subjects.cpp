// The subjects page over 5,000 watched subjects with aliases and metadata: from the reply's text
// to the sorted rows the list shows (decode, read, sort, rows). Prints the median of the runs.
// Run by hand: build/bench/bench_subjects [count]
// Target: under 30 ms.

#include "features/subjects/subjects_page_controller.h"
#include "repositories/subject_repository.h"
#include "utils/json.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = benchSizeArg(argc, argv, 1, 5000);
    Json items = Json::array();
    const char* kinds[] = {"PERSON", "organization", "EVENT", "SELF", "PLACE", "TOPIC"};
    for (int i = 0; i < count; ++i) {
        Json s{{"id", benchNumbered("subj-", i)},
               {"name", benchNumbered(i % 2 ? "Subject " : "subject ", (i * 7919) % count)},
               {"category", kinds[i % 6]},
               {"aliases", Json::array({benchNumbered("Alias one ", i), benchNumbered("A second, longer alias of the subject ", i)})},
               {"metadata", Json{{"city", "Kochi"}, {"since", 1990 + i % 30}, {"blank", " "}}}};
        if (i % 3 == 0) s["canonicalId"] = benchNumbered("canon:", i);
        items.push_back(std::move(s));
    }
    const std::string text = json::dump(Json{{"status", "success"}, {"data", Json{{"items", items}}}});
    std::vector<double> runs;
    size_t shown = 0;
    for (int run = 0; run < 15; ++run) {
        QElapsedTimer timer;
        timer.start();
        const auto body = json::parse(text);
        const QList<Subject> subjects = SubjectRepository::readSubjectList(*body).value_or(QList<Subject>{});
        QList<SubjectRow> rows;
        for (const Subject& s : SubjectsPageController::sorted(subjects)) rows << SubjectsPageController::rowOf(s);
        shown = size_t(rows.size());
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("subjects: %zu rows from a %zu KB reply, median %.2f ms (target < 30 ms)\n", shown, text.size() / 1024, benchMedian(runs));
    return 0;
}
