#pragma once
// Objects with static storage that last until the process ends.
#include <new>
#include <type_traits>
#include <utility>

// A registry, list, cache, lock or service with static storage: made where it
// is defined (a function-local static: on first use) and never destroyed. The
// application object frees its components after main returns, among the
// static destructors and in no order the language ties to this object's; what
// those components touch must still be there. The system takes back the
// memory and handles when the process ends.
template <class T>
class Lifelong {
public:
    template <class... A>
    explicit Lifelong(A&&... args)
    {
        static_assert(std::is_trivially_destructible_v<Lifelong>, "a Lifelong is never destroyed");
        ::new (static_cast<void*>(FStorage)) T(std::forward<A>(args)...);
    }
    Lifelong(const Lifelong&) = delete;
    Lifelong& operator=(const Lifelong&) = delete;

    T& operator*() { return *Get(); }
    const T& operator*() const { return *Get(); }
    T* operator->() { return Get(); }
    const T* operator->() const { return Get(); }

private:
    T* Get() { return std::launder(reinterpret_cast<T*>(FStorage)); }
    const T* Get() const { return std::launder(reinterpret_cast<const T*>(FStorage)); }
    alignas(T) unsigned char FStorage[sizeof(T)];
};
