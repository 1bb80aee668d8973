#pragma once

// The list of the client's features, made over the core in an order where a feature comes after
// the features it takes. Each makes its clients once and gives the page registry its pages.

#include "app/core.h"

#include <memory>

class AppFeatures {
public:
    explicit AppFeatures(Core& core);
    ~AppFeatures();
    AppFeatures(const AppFeatures&) = delete;
    AppFeatures& operator=(const AppFeatures&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> m;
};
