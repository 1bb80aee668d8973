#pragma once

// The sources the assistant watches: the page at "/input-streams" over one client of the
// input-stream list. Made once by the composition root (AppFeatures) or a test's FeatureRig.

#include "app/core.h"
#include "features/input_streams/input_streams_client.h"

class InputStreamsFeature {
public:
    explicit InputStreamsFeature(Core& core);
    InputStreamsFeature(const InputStreamsFeature&) = delete;
    InputStreamsFeature& operator=(const InputStreamsFeature&) = delete;

    InputStreamsClient& streams() { return m_streams; }

private:
    InputStreamsClient m_streams;
};
