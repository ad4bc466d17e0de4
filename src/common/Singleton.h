#pragma once

#include <memory>
#include <vector>

// Base of the plain objects that live for the whole run (player state, tables, word tables, the
// request queue). T is the derived class itself, with a public parameterless constructor. The
// instance is created on first use.
template <class T> class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

    // Replaces the instance with a freshly constructed one (the account reset). The old object is
    // kept alive, untouched, so that a reference taken before still reads the old values.
    virtual void Clear() {
        retired.push_back(std::move(instance));
        instance = std::make_unique<T>();
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
    static inline std::vector<std::unique_ptr<T>> retired;
};
