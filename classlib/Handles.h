#pragma once
// Scope guards for system handles: an owning handle frees what it holds, a
// borrowed one never does, and the type says which. Copying is deleted; an
// owning handle moves.
#include <utility>

#include <windows.h>

// What a kind of handle needs: its empty value and how it is given back.
struct KernelHandleTraits {
    using Type = HANDLE;
    static HANDLE Invalid() { return INVALID_HANDLE_VALUE; }
    static void Close(HANDLE h) { CloseHandle(h); }
};
struct ModuleTraits {
    using Type = HMODULE;
    static HMODULE Invalid() { return nullptr; }
    static void Close(HMODULE h) { FreeLibrary(h); }
};
struct IconTraits {
    using Type = HICON;
    static HICON Invalid() { return nullptr; }
    static void Close(HICON h) { DestroyIcon(h); }
};
// Memory the system handed over to be given back with LocalFree (FormatMessage's buffer).
struct LocalMemoryTraits {
    using Type = HLOCAL;
    static HLOCAL Invalid() { return nullptr; }
    static void Close(HLOCAL h) { LocalFree(h); }
};
template <class H>
struct GdiTraits {
    using Type = H;
    static H Invalid() { return nullptr; }
    static void Close(H h) { DeleteObject(h); }
};

// Owns one handle and frees it with the scope (or on Reset).
template <class Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;
    UniqueHandle() = default;
    explicit UniqueHandle(Type h) : FHandle(h) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : FHandle(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    Type Get() const { return FHandle; }
    bool Valid() const { return FHandle != Traits::Invalid(); }
    explicit operator bool() const { return Valid(); }
    void Reset(Type h = Traits::Invalid())
    {
        if (Valid() && h != FHandle) Traits::Close(FHandle);
        FHandle = h;
    }
    // Gives the handle up without freeing it.
    Type Release()
    {
        Type h = FHandle;
        FHandle = Traits::Invalid();
        return h;
    }

private:
    Type FHandle = Traits::Invalid();
};

// A handle someone else frees: stock objects, system icons, a DC passed in.
template <class H>
class BorrowedHandle {
public:
    BorrowedHandle() = default;
    explicit BorrowedHandle(H h) : FHandle(h) {}
    H Get() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr; }

private:
    H FHandle = nullptr;
};

using OwnedHandle = UniqueHandle<KernelHandleTraits>;
using OwnedModule = UniqueHandle<ModuleTraits>;
using OwnedIcon = UniqueHandle<IconTraits>;
using OwnedLocalMemory = UniqueHandle<LocalMemoryTraits>;
using OwnedFont = UniqueHandle<GdiTraits<HFONT>>;
using OwnedBrush = UniqueHandle<GdiTraits<HBRUSH>>;
using OwnedPen = UniqueHandle<GdiTraits<HPEN>>;
using OwnedBitmap = UniqueHandle<GdiTraits<HBITMAP>>;
using OwnedRegion = UniqueHandle<GdiTraits<HRGN>>;
using GdiObject = UniqueHandle<GdiTraits<HGDIOBJ>>;
using IconHandle = BorrowedHandle<HICON>;
using FontHandle = BorrowedHandle<HFONT>;
using BrushHandle = BorrowedHandle<HBRUSH>;

// Keeps a GDI object selected into a DC for one scope.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : FDC(dc), FOld(object ? SelectObject(dc, object) : nullptr) {}
    ~SelectGuard()
    {
        if (FOld) SelectObject(FDC, FOld);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC FDC;
    HGDIOBJ FOld;
};

// A window's DC (the screen's for no window), released with the scope.
class WindowDC {
public:
    explicit WindowDC(HWND window = nullptr) : FWindow(window), FDC(GetDC(window)) {}
    ~WindowDC()
    {
        if (FDC) ReleaseDC(FWindow, FDC);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    operator HDC() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};

// A memory DC compatible with another, deleted with the scope.
class MemoryDC {
public:
    explicit MemoryDC(HDC like) : FDC(CreateCompatibleDC(like)) {}
    ~MemoryDC()
    {
        if (FDC) DeleteDC(FDC);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    operator HDC() const { return FDC; }

private:
    HDC FDC;
};

// BeginPaint and EndPaint of one WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window) : FWindow(window), FDC(BeginPaint(window, &FPaint)) {}
    ~PaintDC() { EndPaint(FWindow, &FPaint); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    operator HDC() const { return FDC; }
    const PAINTSTRUCT& Paint() const { return FPaint; }

private:
    HWND FWindow;
    PAINTSTRUCT FPaint = {};
    HDC FDC;
};

// The DC's state (origin, clipping, selected objects) as it was, restored with the scope.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : FDC(dc), FSaved(SaveDC(dc)) {}
    ~SavedDC()
    {
        if (FSaved) RestoreDC(FDC, FSaved);
    }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC FDC;
    int FSaved;
};

// Runs an action when the scope ends, however it ends, unless dismissed.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : FAction(std::move(action)) {}
    ~ScopeExit()
    {
        if (FActive) FAction();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    void Dismiss() { FActive = false; }

private:
    F FAction;
    bool FActive = true;
};

// Sets a flag for one scope and puts back what it held: guards a routine against re-entry.
class ReentryGuard {
public:
    explicit ReentryGuard(bool& flag) : FFlag(flag), FWas(flag) { flag = true; }
    ~ReentryGuard() { FFlag = FWas; }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;
    // True when the flag was already set: the routine is running further up.
    bool Entered() const { return FWas; }

private:
    bool& FFlag;
    bool FWas;
};
