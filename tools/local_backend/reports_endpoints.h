#pragma once

#include <QByteArray>
#include <QList>

namespace local_reports {
// The bodies of the ad-hoc dossier requests received so far, in order.
QList<QByteArray>& adHocRequests();
} // namespace local_reports
