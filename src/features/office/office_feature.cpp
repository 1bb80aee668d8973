#include "features/office/office_feature.h"

OfficeFeature::OfficeFeature(Core& core)
    : m_haptics(std::make_unique<NoHaptics>())
{
    (void)core;
}

OfficeFeature::~OfficeFeature() = default;
