#pragma once

#include "engine/core/IRandomSource.h"

#include <memory>
#include <mutex>
#include <utility>

namespace gameserver {

// The server's random source, shared by its request threads: every draw of the inner source is
// taken under one lock.
class SharedRandom : public engine::IRandomSource {
public:
    explicit SharedRandom(std::shared_ptr<engine::IRandomSource> source) : source(std::move(source)) {}

    float Value() override {
        std::lock_guard lock(mutex);
        return source->Value();
    }
    float Range(float a, float b) override {
        std::lock_guard lock(mutex);
        return source->Range(a, b);
    }
    int Range(int a, int b) override {
        std::lock_guard lock(mutex);
        return source->Range(a, b);
    }

private:
    std::mutex mutex;
    std::shared_ptr<engine::IRandomSource> source;
};

} // namespace gameserver
