#pragma once

// The composition root's object that features are built over: every app-wide object of the
// client (the HTTP client, the stores, the clock, the frame scheduler, the toasts, the router and
// navigator, the buses, the lifecycle and connectivity objects). ClientApp builds one in its
// start-up order; a test builds one over fakes (FeatureRig). It is the root that the code below
// the features already takes its objects from; features name it Core.

#include "app/app_services.h"

using Core = AppServices;
