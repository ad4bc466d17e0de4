#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

// A resumable routine: a coroutine returning Routine, started with Component::StartCoroutine. Its body
// runs synchronously up to the first suspension; after that the engine resumes it in frame step 7
// (or step 11 for WaitForEndOfFrame), in the order in which routines suspended.
class Routine {
public:
    struct promise_type {
        std::uint32_t record = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        // Frames come from a free list of this thread, by size in steps of 64 bytes, so that a
        // routine started every few frames (a salvo, a camera move) allocates nothing once the most
        // frames of its size alive at once have been made. Kept blocks are freed when the thread
        // ends. Sanitized builds allocate every frame anew, so that a frame used after its end is found.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is discarded without running.
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Identifies a started routine. Awaiting it inside another routine resumes the awaiting routine when
// this one ends (at once when it has already ended).
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(std::uint32_t index, std::uint32_t generation) : index(index), generation(generation) {}

    bool IsRunning() const;
    void Stop();

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const {}

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.index == b.index && a.generation == b.generation;
    }

private:
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

// Resumes in step 7 of the next frame.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Resumes once `seconds` of frame time (scaled by the time scale) have passed; s <= 0 means the next frame.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Resumes once `seconds` of real time have passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Goes on at once when the predicate already holds; otherwise tests it once per frame in step 7.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Goes on at once when the predicate is already false; otherwise tests it once per frame in step 7.
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

// Resumes in step 11 of this frame; awaited during step 11, in step 11 of the next frame.
struct WaitForEndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const {}
};

} // namespace engine
