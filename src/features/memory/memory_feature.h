#pragma once

// What the assistant remembers and works from: the document library page, and the memory and
// playbook pages over the memory client and the notes' playbook calls. Made once by the
// composition root (AppFeatures) or a test's FeatureRig; it gives the page registry its pages.

#include "app/core.h"

class NotesFeature;

class MemoryFeature {
public:
    MemoryFeature(Core& core, NotesFeature& notes);
    ~MemoryFeature();
    MemoryFeature(const MemoryFeature&) = delete;
    MemoryFeature& operator=(const MemoryFeature&) = delete;

private:
    NotesFeature& m_notes;
};
