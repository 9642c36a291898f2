#pragma once
// Locks between threads.
#include <windows.h>

#include "Classes.h"

// A lock one thread may take again while it holds it; each Acquire needs its Release.
class TCriticalSection : public TObject {
public:
    TCriticalSection() { InitializeCriticalSection(&FSection); }
    ~TCriticalSection() override { DeleteCriticalSection(&FSection); }
    TCriticalSection(const TCriticalSection&) = delete;
    TCriticalSection& operator=(const TCriticalSection&) = delete;
    std::string ClassName() const override { return "TCriticalSection"; }
    void Acquire() { EnterCriticalSection(&FSection); }
    void Release() { LeaveCriticalSection(&FSection); }
    void Enter() { Acquire(); }
    void Leave() { Release(); }
    // Takes the lock only when no other thread holds it.
    bool TryEnter() { return TryEnterCriticalSection(&FSection) != 0; }

private:
    CRITICAL_SECTION FSection;
};

// Holds a critical section for one scope.
class TLockGuard {
public:
    explicit TLockGuard(TCriticalSection& section) : FSection(section) { section.Acquire(); }
    ~TLockGuard() { FSection.Release(); }
    TLockGuard(const TLockGuard&) = delete;
    TLockGuard& operator=(const TLockGuard&) = delete;

private:
    TCriticalSection& FSection;
};
