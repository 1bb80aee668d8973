// What a refresh of the accounts page costs once its three lists are in: the catalogue grouped
// by function, every entry's row worked out, and the rows handed to the list model, where one
// product changed since the last refresh (only that row may change).
// Run by hand: QT_QPA_PLATFORM=offscreen build/bench/bench_accounts_page
// Target: under 5 ms, with one row changed.

#include "features/connections/accounts_connections_controller.h"
#include "features/connections/connector_catalogue.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "../bench_stats.h"

#include <cstdio>
#include <vector>

namespace {

// The rows of the function view as the page builds them, with the one product given connected.
QList<AccountsConnectorRow> accountsBenchRows(const QString& connectedProduct)
{
    QList<AccountsConnectorRow> rows;
    for (const connector_catalogue::Group& group : connector_catalogue::grouped(connector_catalogue::ViewMode::function)) {
        AccountsConnectorRow label;
        label.isLabel = true;
        label.key = group.key;
        label.title = group.title.toUpper();
        rows << label;
        for (qsizetype i = 0; i < group.entries.size(); ++i) {
            const ConnectorEntry& e = *group.entries[i];
            AccountsConnectorRow r;
            r.key = e.entryKey();
            r.title = e.titleText();
            r.subtitle = e.subtitleText();
            r.icon = e.iconKey();
            r.iconIsGlyph = connector_catalogue::isGlyphIcon(r.icon);
            r.isProduct = e.isProduct();
            r.readOnly = e.readOnly;
            r.connected = r.key == connectedProduct;
            r.showSettings = e.hasSettings();
            r.showConnect = !r.connected && !e.readOnly;
            r.showReconnect = r.connected;
            r.showDisconnect = r.connected;
            r.firstInGroup = i == 0;
            r.lastInGroup = i == group.entries.size() - 1;
            rows << r;
        }
    }
    return rows;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    AccountsConnectorRowsModel model;
    model.apply(accountsBenchRows(QString()));
    std::vector<double> runs;
    int changed = 0;
    for (int run = 0; run < 200; ++run) {
        QElapsedTimer t;
        t.start();
        model.apply(accountsBenchRows(run % 2 ? QStringLiteral("zoho_books") : QString()));
        runs.push_back(t.nsecsElapsed() / 1e6);
        changed = model.lastChangedRows();
    }
    std::printf("refresh of %d rows with one product changed: %.3f ms, %d row(s) changed (target < 5 ms, 1 row)\n", model.count(),
                benchMedian(runs), changed);
    return 0;
}
