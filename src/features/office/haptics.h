#pragma once

// The haptic ticks of the task views. Only phones have them: the desktop client's ticks do
// nothing, and tests count them.
class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void selectionTick() = 0;
    virtual void lightImpact() = 0;
};

class NoHaptics final : public Haptics {
public:
    void selectionTick() override {}
    void lightImpact() override {}
};
