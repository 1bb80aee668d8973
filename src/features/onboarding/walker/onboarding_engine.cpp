/*
 * Tests the simulated slot's pointer for null, so an empty slot falls through to the shared
 * client's engine.
 */
#include "features/onboarding/walker/onboarding_engine.h"

#include "app/app_services.h"
#include "net/dio_client.h"
#include "features/onboarding/simulated/simulated_onboarding_dio.h"

std::shared_ptr<HttpEngine> chooseOnboardingEngine(AppServices& services)
{
    if (std::shared_ptr<HttpEngine> simulated = services.made<SimulatedOnboardingDio>().active) return simulated;
    return services.http().sharedEngine();
}
