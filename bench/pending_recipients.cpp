// Builds the recipients section of a send to 5,000 people and reads every row's roles once (as
// a list view laying them out does): build time, read time and the memory it took.
// Run by hand: build/bench/bench_pending_recipients

#include "bench_stats.h"
#include "features/pending_actions/detail/recipients_section.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// From a line such as "VmRSS:   51200 kB", mid(6) drops the label, trimmed() leaves "51200 kB" and
// the part before the space gives 51200. Returns -1 when the file can't be opened or holds no such
// line.
long residentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr int kRecipients = 5000;
    Json list = Json::array();
    for (int i = 0; i < kRecipients; ++i) {
        // Indices 0, 3, 6 and so on go by email (1,667 of the 5,000); 0, 10, 20 and so on are
        // approved (500).
        list.push_back(Json{{"subjectId", benchNumbered("sub-", i)},
                            {"name", benchNumbered("Recipient number ", i)},
                            {"channel", i % 3 ? "sms" : "email"},
                            {"message", "Hi, thanks for coming to the open day. Here is the recording I promised you."},
                            {"approved", i % 10 == 0}});
    }
    const Json record{{"id", "b"}, {"status", "PENDING"}, {"payload", {{"recipients", list}}}};

    // Read once the record exists, so building its JSON is not counted in the growth. The second
    // reading comes while the section is still alive, so what it holds is.
    const long before = residentKib();
    RecipientsSection section;
    QElapsedTimer timer;
    timer.start();
    section.setRecord(record);
    const double buildMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    // Printed at the end, so the reads have a result that is used; a value with no string form
    // adds 0.
    qsizetype chars = 0;
    const auto roles = section.roleNames().keys();
    for (int row = 0; row < section.rowCount(); ++row) {
        for (int role : roles) chars += section.data(section.index(row), role).toString().size();
    }
    const double readMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    // Approved entries sit at even indices of the list above, so the odd indices are 2,500 entries
    // built as not approved.
    for (int row = 1; row < section.rowCount(); row += 2) section.toggle(row);
    const double tickMs = timer.nsecsElapsed() / 1e6;
    const long after = residentKib();
    std::printf("%d recipients: built in %.1f ms, every row read in %.1f ms (%lld chars), %d ticked in %.1f ms\n",
                section.count(), buildMs, readMs, static_cast<long long>(chars), section.selectedCount(), tickMs);
    std::printf("resident memory grew %ld KiB\n", after - before);
    return 0;
}
