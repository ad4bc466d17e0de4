#pragma once

#include <functional>

class Attack;
namespace engine {
class Collider2D;
}

// The shared callback types.
class CallBack {
public:
    CallBack() = delete;

    // Completion callbacks: request packets, timers, delayed actions, the return-key stack.
    using CallBackVoid = std::function<void()>;
    using CallBackBool = std::function<void(bool check)>;
    // An attack's behaviour function: one of the attack motions, run on every frame of every attack
    // in flight, so a plain function (no call through a wrapper, and small in the attack).
    using CallBackAttack = void (*)(Attack& attack);
    // An enemy's contact handler.
    using CallBackCollision = std::function<void(engine::Collider2D& collision)>;
};
