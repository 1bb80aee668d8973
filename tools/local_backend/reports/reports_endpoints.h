#pragma once

#include <QByteArray>
#include <QList>

class LocalBackend;

namespace local_reports {
// The bodies of the ad-hoc dossier requests the backend received so far, in order.
QList<QByteArray>& adHocRequests(LocalBackend& backend);
} // namespace local_reports
