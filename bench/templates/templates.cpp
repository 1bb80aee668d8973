// Message templates at scale on a loopback server: 2,000 WhatsApp templates with full
// components (header, body with examples, footer, three buttons) read through listTemplates,
// then the list's search, status filter and sort for each key of a ten-key search; the same
// keystrokes over 2,000 SMS templates searched by their texts under the SMS status filter.
// Run by hand: build/bench/bench_templates [templates]
// Targets: the read under 60 ms; a keystroke's shown list p95 under 4 ms on both lists.

#include "app/app_services.h"
#include "config/env_config.h"
#include "features/messaging/templates/message_template_client.h"
#include "features/messaging/templates/template_list_rules.h"
#include "net/dio_client.h"
#include "support/loopback_server.h"

#include "../bench_run.h"
#include "../bench_stats.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Builds template records from a row index alone, so equal sizes give equal JSON, and times
// reading and filtering them. One generated WhatsApp body is served over HTTP and later parsed
// directly, which separates parsing and record building from the whole read. The list kept from
// the last HTTP read feeds the WhatsApp keystroke timing, so a failed read ends the program before
// that. The SMS records skip HTTP and go straight from JSON objects to the same keystroke loop.
// Timings are gathered in milliseconds and summarised by median, p95 or worst.
const char* const kBenchTemplateStatuses[] = {"APPROVED", "PENDING_APPROVAL", "REJECTED", "PAUSED", "DRAFT", "FAILED"};

QByteArray benchWhatsAppTemplates(int n)
{
    Json items = Json::array();
    for (int i = 0; i < n; ++i) {
        // The explicit array calls matter: a braced list made up only of pairs that start with a
        // string becomes a JSON object, as each button here does.
        Json buttons = Json::array({Json{{"type", "QUICK_REPLY"}, {"text", "Yes"}}, Json{{"type", "QUICK_REPLY"}, {"text", "No"}},
                                    Json{{"type", "URL"}, {"text", "Track order"}, {"url", "https://shop.example.com/o/{{1}}"},
                                         {"example", Json::array({"https://shop.example.com/o/42"})}}});
        // The body example is an array of rows, each row holding one value per placeholder: John
        // for {{1}} and A-1042 for {{2}}.
        Json components = Json::array(
            {Json{{"type", "HEADER"}, {"format", "TEXT"}, {"text", benchNumbered("Order update ", i)}},
             Json{{"type", "BODY"}, {"text", benchNumbered("Hello {{1}}, your order {{2}} is confirmed. Reference ", i)},
                  {"example", Json{{"body_text", Json::array({Json::array({"John", "A-1042"})})}}}},
             Json{{"type", "FOOTER"}, {"text", "Reply STOP to unsubscribe"}}, Json{{"type", "BUTTONS"}, {"buttons", buttons}}});
        char created[32];
        // The remainders keep each part a valid date: one-digit months 1 to 9 fit the literal 0
        // before them, and days stop at 28, which every month has. Row 10 gives
        // 2026-02-11T10:10:00Z. The pattern repeats after 2,520 rows, so the default 2,000 have
        // distinct times to sort by.
        std::snprintf(created, sizeof created, "2026-0%d-%02dT%02d:%02d:00Z", 1 + i % 9, 1 + i % 28, i % 24, i % 60);
        // Status cycles through six values while metaStatus stays APPROVED. Of 2,000 rows, 334
        // have the status APPROVED, rows 0, 6, 12 and so on.
        items.push_back(Json{{"id", benchNumbered("wa-", i)},
                             {"templateName", benchNumbered(i % 5 ? "order_update_" : "spring_sale_", i)},
                             {"channel", "WHATSAPP"},
                             {"vendor", "meta"},
                             {"category", i % 2 ? "UTILITY" : "MARKETING"},
                             {"language", i % 4 ? "en" : "hi"},
                             {"status", kBenchTemplateStatuses[i % 6]},
                             {"content", Json{{"components", components}, {"metaStatus", "APPROVED"}}},
                             {"variables", Json::array({"1", "2"})},
                             {"createdAt", created}});
    }
    return QByteArray::fromStdString(Json{{"status", "success"}, {"data", Json{{"items", items}}}}.dump());
}

QList<MessageTemplate> benchSmsTemplates(int n)
{
    QList<MessageTemplate> out;
    out.reserve(n);
    // Read once, so the clock is not queried per record and each one is built against the same
    // instant.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < n; ++i) {
        Json content{{"text", benchNumbered(i % 2 ? "Your order {{1}} is on its way, ref " : "Your code is {{1}}, valid for ", i)}};
        if (i % 3 == 0) content["dltTemplateId"] = benchNumbered("1107", i);
        // Two rows in three are APPROVED, 1,333 of 2,000. All share one createdAt, so ordering
        // them by date meets nothing but ties.
        out << MessageTemplate::fromJson(Json{{"id", benchNumbered("sms-", i)},
                                              {"templateName", benchNumbered(i % 2 ? "order-shipped-" : "otp-", i)},
                                              {"status", i % 3 ? "APPROVED" : "DRAFT"},
                                              {"content", content},
                                              {"createdAt", "2026-03-01T09:00:00Z"}},
                                         now);
    }
    return out;
}

// One wall time per keystroke, and the row counts summed over all keystrokes rather than the size
// of one list.
struct BenchKeys {
    std::vector<double> walls;
    std::size_t shown = 0;
};

// The ten keystrokes of typing "order 12" and deleting two, each one shown list.
BenchKeys benchKeystrokes(const TemplateChannelConfig& config, const QList<MessageTemplate>& loaded, const QString& status)
{
    BenchKeys out;
    const QString typed = QStringLiteral("order 12");
    // Twenty rounds of ten keys give 200 samples, with even rounds sorted by newest and odd rounds
    // by az.
    for (int round = 0; round < 20; ++round) {
        for (int k = 0; k < 10; ++k) {
            // Keys 0 to 7 grow the text from "o" to "order 12". Key 8 takes left(7), "order 1",
            // and key 9 takes left(6), "order " with its trailing space.
            const QString key = k < typed.size() ? typed.left(k + 1) : typed.left(typed.size() - (k - typed.size() + 1));
            QElapsedTimer t;
            t.start();
            const QList<MessageTemplate> shown =
                template_list::shown(config, loaded, key, status, round % 2 ? QStringLiteral("az") : QStringLiteral("newest"));
            // The clock is read before the rows are counted and before the list is destroyed, so
            // neither is in the sample.
            out.walls.push_back(double(t.nsecsElapsed()) / 1e6);
            out.shown += std::size_t(shown.size());
        }
    }
    return out;
}

// Takes a copy, so sorting leaves the caller's samples in order. Needs at least one sample; for
// 200 it returns index 190, with nine samples above it.
double benchP95(std::vector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return runs[std::min(runs.size() - 1, runs.size() * 95 / 100)];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int total = benchSizeArg(argc, argv, 1, 2000);
    loopback::Server server;
    // Must come before origin() is read below, since port 0 conventionally lets the system pick a
    // free port.
    server.listen(0);
    // The body is generated here, once, so building it is not part of a timed read.
    server.route(QStringLiteral("GET"), QStringLiteral("/messaging/templates"), loopback::Reply::json(200, benchWhatsAppTemplates(total)));
    EnvConfig::overrideBaseUrlsForTests(server.origin());
    AppServices services;
    services.http().init();
    MessageTemplateClient client(services.http(), services.clock());

    std::vector<double> reads;
    QList<MessageTemplate> loaded;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        const ClientReply<QList<MessageTemplate>> reply =
            runBenchTask(client.listTemplates(QStringLiteral("WHATSAPP"), QStringLiteral("meta")));
        // Taken before the reply is checked, so the sample covers the request up to the finished
        // list and nothing after it.
        reads.push_back(double(t.nsecsElapsed()) / 1e6);
        if (!reply.ok()) {
            std::fprintf(stderr, "the list did not load: %s\n", qPrintable(reply.message));
            return 1;
        }
        // Reached only after ok(), so the value is there to dereference. Each run replaces the
        // list, leaving the fifth for the keystrokes.
        loaded = *reply.value;
    }
    std::printf("read %lld WhatsApp templates through listTemplates: median %.2f ms, worst %.2f ms of %zu runs (target < 60 ms)\n",
                static_cast<long long>(loaded.size()), benchMedian(reads), *std::max_element(reads.begin(), reads.end()), reads.size());

    // The same work without the transfer: the body parsed and its records read.
    const QByteArray raw = benchWhatsAppTemplates(total);
    std::vector<double> parses, records;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        // The copy into a std::string counts towards the parse time.
        const Json body = Json::parse(raw.toStdString());
        parses.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        QList<MessageTemplate> read;
        // The body is const, so its subscripts cannot add a missing key; both names must exist, as
        // the generator ensures.
        for (const Json& item : body["data"]["items"]) read << MessageTemplate::fromJson(item, QDateTime::currentDateTimeUtc());
        records.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::printf("  of which: %.1f MB parsed in %.2f ms, records read in %.2f ms (medians)\n", raw.size() / 1e6, benchMedian(parses),
                benchMedian(records));

    const BenchKeys wa = benchKeystrokes(TemplateChannelConfig::whatsapp(), loaded, QStringLiteral("APPROVED"));
    std::printf("WhatsApp list keystroke (search, \"Ready to use\", sort): median %.3f ms, p95 %.3f ms, worst %.3f ms, %zu rows shown "
                "in all (target: p95 < 4 ms)\n",
                benchMedian(wa.walls), benchP95(wa.walls), *std::max_element(wa.walls.begin(), wa.walls.end()), wa.shown);
    // The SMS records are built as an argument, before the function's first timer starts.
    const BenchKeys sms = benchKeystrokes(TemplateChannelConfig::sms(), benchSmsTemplates(total), QStringLiteral("APPROVED"));
    std::printf("SMS list keystroke (search over texts, \"Ready to use\", sort): median %.3f ms, p95 %.3f ms, worst %.3f ms, %zu rows "
                "shown in all (target: p95 < 4 ms)\n",
                benchMedian(sms.walls), benchP95(sms.walls), *std::max_element(sms.walls.begin(), sms.walls.end()), sms.shown);
    return 0;
}
