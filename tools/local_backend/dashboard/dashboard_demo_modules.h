#pragma once

#include <QByteArray>
#include <QList>

// The dashboard modules of the demo workspace as the stream sends them: one "module-update"
// event for each of the 50 modules the client shows, with the keys each card reads, then the
// "complete" event. Compiled in, so in-process tests and benchmarks replay the same stream.
QList<QByteArray> demoDashboardEvents();

// The widget catalogue of the demo workspace: one entry per module of that stream.
QByteArray demoDashboardCatalog();
