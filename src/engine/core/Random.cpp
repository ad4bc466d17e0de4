/*
 * Serves the game's random draws from one process-wide state, and masks and GUIDs from another, so
 * neither stream disturbs the other. Game draws pass through source(), which picks the installed
 * source if there is one and the built-in generator otherwise. The game state has no lock, while
 * the mask generator is drawn from only under its mutex.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomGenerator.h"

#include <cstdio>
#include <mutex>
#include <random>

namespace engine {

namespace {

struct State {
    RandomGenerator generator;
    std::unique_ptr<IRandomSource> installed;
};

State& GetState() {
    static State state;
    return state;
}

struct MaskState {
    std::mutex mutex;
    RandomGenerator generator{std::random_device{}()};
};

MaskState& GetMaskState() {
    static MaskState state;
    return state;
}

} // namespace

// Reseeds the built-in generator even while another source is installed; the seed then shows only
// after ResetSource.
void Random::InitState(int seed) {
    GetState().generator.Seed(static_cast<uint32_t>(seed));
}

IRandomSource& Random::source() {
    State& s = GetState();
    // The cast gives both branches one type, so the result is a reference and not a copy.
    return s.installed ? *s.installed : static_cast<IRandomSource&>(s.generator);
}

float Random::value() {
    return source().Value();
}

float Random::Range(float a, float b) {
    return source().Range(a, b);
}

int Random::Range(int a, int b) {
    return source().Range(a, b);
}

// Rejecting points outside keeps the spread even. The sphere fills about 52% of the cube, so a
// uniform source needs about two tries on average.
Vector3 Random::insideUnitSphere() {
    IRandomSource& s = source();
    for (;;) {
        // Braces fix the order of the draws.
        Vector3 v{s.Range(-1.0f, 1.0f), s.Range(-1.0f, 1.0f), s.Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

Vector2 Random::insideUnitCircle() {
    IRandomSource& s = source();
    for (;;) {
        Vector2 v{s.Range(-1.0f, 1.0f), s.Range(-1.0f, 1.0f)};
        if (v.sqrMagnitude() <= 1.0f) return v;
    }
}

// A null source has the same effect as ResetSource.
void Random::SetSource(std::unique_ptr<IRandomSource> source) {
    GetState().installed = std::move(source);
}

void Random::ResetSource() {
    GetState().installed.reset();
}

int Random::MaskValue() {
    MaskState& m = GetMaskState();
    std::lock_guard lock(m.mutex);
    return static_cast<int>(m.generator.NextBelow(0x7FFFFFFFu));
}

std::string Random::NewGuid() {
    unsigned char b[16];
    {
        MaskState& m = GetMaskState();
        std::lock_guard lock(m.mutex);
        for (int i = 0; i < 16; i += 4) {
            uint32_t word = m.generator.NextUInt();
            // Takes the low byte first, so the word 0x11223344 gives 44 33 22 11 on any platform.
            for (int k = 0; k < 4; ++k)
                b[i + k] = static_cast<unsigned char>(word >> (8 * k));
        }
    }
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40); // version 4
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80); // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

} // namespace engine
