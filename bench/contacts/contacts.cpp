// A page of 1,000 contacts with rich metadata (five metadata lists of three entries, three special
// days and five tags each) read through PaginatedResponse::fromJson, then the contacts table's
// rows built from it: the time of each step and how much the process's peak memory grew.
// Run by hand: build/bench/bench_contacts (target: under 30 ms and under 20 MB).

#include "utils/json.h"

#include "bench_stats.h"
#include "features/contacts/contact_rows_model.h"
#include "models/contact.h"
#include "models/pagination/pagination_models.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// Reads the kernel's high-water mark of this process's resident memory, in kB. For a line such as
// "VmHWM:   51200 kB", mid(6) cuts the label, trimmed() the padding, and the first field gives
// 51200. The mark never falls when memory is freed. The result is -1 where /proc cannot be opened
// or has no such line.
long benchContactsPeakKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

Json benchContactsPage(int n)
{
    Json items = Json::array();
    for (int i = 0; i < n; ++i) {
        Json metadata = Json::object();
        for (const char* key : {"socialProfiles", "websites", "addresses", "additionalEmails", "additionalPhones"}) {
            Json list = Json::array();
            for (int j = 0; j < 3; ++j)
                list.push_back(Json{{"label", benchNumbered("Label ", j)}, {"url", "https://example.org"}, {"city", "Lisbon"}, {"number", "+1 555"}});
            metadata[key] = list;
        }
        // Two dates are plain days and the third carries a time and zone, so the reader meets both
        // forms.
        Json days = Json::array({Json{{"label", "Birthday"}, {"date", "1990-03-05"}}, Json{{"label", "Work Anniversary"}, {"date", "2019-06-01"}},
                                 Json{{"label", "Name day"}, {"date", "1991-07-01T00:00:00Z"}}});
        items.push_back(Json{{"id", benchNumbered("c", i)}, {"name", benchNumbered("Person ", i)}, {"email", "p@example.org"}, {"phone", "+91 98100 10000"},
                             {"title", "Ward President"}, {"organization", "North Ward"}, {"tags", {"a", "b", "c", "d", "e"}},
                             {"metadata", metadata}, {"specialDays", days}, {"createdAt", "2026-01-05T09:00:00.000Z"}});
    }
    return Json{{"status", "success"}, {"data", {{"items", items}, {"pagination", {{"page", 1}, {"limit", n}, {"total", n}, {"totalPages", 1}}}}}};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Json body = benchContactsPage(1000);
    // Taken after the body is built, so that the source JSON is not counted as growth. Because the
    // mark only rises, the difference shows what the seven runs together needed beyond the highest
    // point reached so far, not the cost of one run.
    const long before = benchContactsPeakKib();
    std::vector<double> reads, rows;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer timer;
        timer.start();
        // Unwrapping the response with extractData is inside the timed step, so it counts towards
        // the read time.
        const PaginatedResponse<Contact> page = PaginatedResponse<Contact>::fromJson(pagination::extractData(body), &Contact::fromJson);
        reads.push_back(timer.nsecsElapsed() / 1e6);
        // From here the time covers deriving each row's initial and title, copying its fields and
        // handing the list to a fresh model. The page and the model are destroyed after the
        // reading is stored, so freeing them is not measured.
        timer.restart();
        QList<ContactTableRow> table;
        table.reserve(page.items.size());
        for (const Contact& c : page.items)
            table.append({c.id, c.name, ContactRowsModel::initialOf(c.name), c.displayTitle(), c.email.value_or(QString()), c.phone.value_or(QString()),
                          c.type == ContactType::PRIVATE});
        ContactRowsModel model;
        model.setRows(std::move(table));
        rows.push_back(timer.nsecsElapsed() / 1e6);
    }
    const long after = benchContactsPeakKib();
    std::printf("read 1000 contacts: %.2f ms (median of 7); table rows: %.2f ms; peak memory grew %.1f MB\n", benchMedian(reads),
                benchMedian(rows), (after - before) / 1024.0);
    return 0;
}
