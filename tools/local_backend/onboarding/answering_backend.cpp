// The older areas of the local backend answer without a backend at hand, yet the onboarding walk
// they call into keeps its stores in one. A route of a service that no port serves hands its
// caller the backend that answers it: the one answering on this thread, else the process's own.

#include "onboarding/answering_backend.h"

#include "backend_area.h"

namespace {

QString onboardingProbeService() { return QStringLiteral("onboarding-probe"); }
thread_local LocalBackend* t_onboardingProbeFound = nullptr;

void buildOnboardingProbe(BackendArea& area)
{
    area.forService(onboardingProbeService()).get(QStringLiteral("/backend"), [](const BackendArea::Call& call) {
        t_onboardingProbeFound = &call.backend;
        return loopback::Reply::empty(204);
    });
}

} // namespace

LocalBackend& local_onboarding::answeringBackend()
{
    t_onboardingProbeFound = nullptr;
    loopback::Request probe;
    probe.method = QStringLiteral("GET");
    probe.path = probe.target = QStringLiteral("/backend");
    LocalBackend::answer(onboardingProbeService(), probe);
    Q_ASSERT(t_onboardingProbeFound);
    return *t_onboardingProbeFound;
}

LOCAL_BACKEND_AREA(onboarding_probe, 0, buildOnboardingProbe)
