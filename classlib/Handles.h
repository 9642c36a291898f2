#pragma once
// Two jobs, in this order. First the scope guards for system handles: an
// owning handle frees what it holds, a borrowed one never does, and the type
// says which. Copying is deleted; an owning handle moves.
// Then the books that the GDI guards keep: a count of the GDI objects and DCs
// they hold (a leak shows as a count that only grows), and a watch of the DCs
// they hold, so that deleting an object still selected into one of them is
// refused as Windows refuses it. The count is one relaxed atomic add per object
// or DC. The watch takes a lock at each selection and each DC made or given
// back, and at each font, brush, pen or bitmap deleted it asks every DC held at
// that moment which object of that kind is selected in it (GetCurrentObject).
#include <atomic>
#include <exception>
#include <type_traits>
#include <utility>
#include <vector>

#include <windows.h>

#include "Lifelong.h"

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
struct MenuTraits {
    using Type = HMENU;
    static HMENU Invalid() { return nullptr; }
    static void Close(HMENU h) { DestroyMenu(h); }
};
namespace HandlesDetail {
// The books, kept at the end of this header.
inline void CountGdi(int delta);
inline bool DeleteGdiObject(HGDIOBJ object);
inline void KnowDC(HDC dc);
inline void ForgetDC(HDC dc);
inline void HoldDC(HDC dc);
inline void LetGoDC(HDC dc, bool given);

template <class Traits, class = void>
struct CountsGdi : std::false_type {};
template <class Traits>
struct CountsGdi<Traits, std::void_t<decltype(Traits::CountsGdi)>> : std::bool_constant<Traits::CountsGdi> {};
}  // namespace HandlesDetail

template <class H>
struct GdiTraits {
    using Type = H;
    static constexpr bool CountsGdi = true;
    static H Invalid() { return nullptr; }
    static bool Close(H h) { return HandlesDetail::DeleteGdiObject(h); }
};

// Owns one handle and frees it with the scope (or on Reset).
template <class Traits>
class UniqueHandle {
public:
    using Type = typename Traits::Type;
    UniqueHandle() = default;
    explicit UniqueHandle(Type h) : FHandle(h) { Count(+1); }
    ~UniqueHandle() { Reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : FHandle(other.Release()) { Count(+1); }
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
        if (h == FHandle) return;
        if (Valid()) {
            if constexpr (HandlesDetail::CountsGdi<Traits>::value) {
                if (Traits::Close(FHandle)) Count(-1);
            } else {
                Traits::Close(FHandle);
            }
        }
        FHandle = h;
        Count(+1);
    }
    // Gives the handle up without freeing it.
    Type Release()
    {
        Count(-1);
        Type h = FHandle;
        FHandle = Traits::Invalid();
        return h;
    }

private:
    void Count(int delta) const
    {
        if constexpr (HandlesDetail::CountsGdi<Traits>::value)
            if (Valid()) HandlesDetail::CountGdi(delta);
    }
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
// A menu not (or no longer) attached to a window or a parent menu; Release it once one takes it.
using OwnedMenu = UniqueHandle<MenuTraits>;
using OwnedFont = UniqueHandle<GdiTraits<HFONT>>;
using OwnedBrush = UniqueHandle<GdiTraits<HBRUSH>>;
using OwnedPen = UniqueHandle<GdiTraits<HPEN>>;
using OwnedBitmap = UniqueHandle<GdiTraits<HBITMAP>>;
using OwnedRegion = UniqueHandle<GdiTraits<HRGN>>;
using GdiObject = UniqueHandle<GdiTraits<HGDIOBJ>>;
using IconHandle = BorrowedHandle<HICON>;
using FontHandle = BorrowedHandle<HFONT>;
using BrushHandle = BorrowedHandle<HBRUSH>;

// Keeps a GDI object selected into a DC for one scope. While it does, the DC
// is one the kit watches: the object cannot be deleted under it.
class SelectGuard {
public:
    SelectGuard(HDC dc, HGDIOBJ object) : FDC(dc), FOld(object ? SelectObject(dc, object) : nullptr)
    {
        if (FOld) HandlesDetail::KnowDC(FDC);
    }
    ~SelectGuard()
    {
        if (!FOld) return;
        SelectObject(FDC, FOld);
        HandlesDetail::ForgetDC(FDC);
    }
    SelectGuard(const SelectGuard&) = delete;
    SelectGuard& operator=(const SelectGuard&) = delete;

private:
    HDC FDC;
    HGDIOBJ FOld;
};

namespace HandlesDetail {
// A DC that GetDC or GetWindowDC lent, given back with ReleaseDC at the end of the scope.
template <bool WholeWindow>
class ReleasedDC {
public:
    explicit ReleasedDC(HWND window = nullptr)
        : FWindow(window), FDC(WholeWindow ? GetWindowDC(window) : GetDC(window))
    {
        HoldDC(FDC);
    }
    ~ReleasedDC()
    {
        if (FDC) LetGoDC(FDC, ReleaseDC(FWindow, FDC) != 0);
    }
    ReleasedDC(const ReleasedDC&) = delete;
    ReleasedDC& operator=(const ReleasedDC&) = delete;
    operator HDC() const { return FDC; }

private:
    HWND FWindow;
    HDC FDC;
};
}  // namespace HandlesDetail

// A window's client-area DC (the screen's for no window), released with the scope.
using WindowDC = HandlesDetail::ReleasedDC<false>;
// The whole window's DC, non-client area included (GetWindowDC), released with the scope.
using WholeWindowDC = HandlesDetail::ReleasedDC<true>;

// A memory DC compatible with another, deleted with the scope.
class MemoryDC {
public:
    explicit MemoryDC(HDC like) : FDC(CreateCompatibleDC(like)) { HandlesDetail::HoldDC(FDC); }
    ~MemoryDC()
    {
        if (FDC) HandlesDetail::LetGoDC(FDC, DeleteDC(FDC) != 0);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;
    operator HDC() const { return FDC; }

private:
    HDC FDC;
};

// The DC one WM_PAINT paints into: the one its sender gave in WParam (a parent
// painting its graphic children, a double-buffered copy, a picture of a
// control), otherwise the window's own from BeginPaint, ended with EndPaint
// with the scope. Only a begun DC is the guard's and counts; a given one is
// watched all the same while the guard lives.
class PaintDC {
public:
    explicit PaintDC(HWND window, HDC given = nullptr) : FWindow(window), FDC(given)
    {
        if (FDC) {
            GetClipBox(FDC, &FPaint.rcPaint);
            HandlesDetail::KnowDC(FDC);
            return;
        }
        FDC = BeginPaint(window, &FPaint);
        FBegun = true;
        HandlesDetail::HoldDC(FDC);
    }
    ~PaintDC()
    {
        if (!FBegun) {
            HandlesDetail::ForgetDC(FDC);
            return;
        }
        // EndPaint gives the DC back whether or not BeginPaint found one.
        EndPaint(FWindow, &FPaint);
        HandlesDetail::LetGoDC(FDC, true);
    }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    operator HDC() const { return FDC; }
    HDC DC() const { return FDC; }
    // The area to paint: BeginPaint's, or the given DC's clip box.
    const RECT& PaintRect() const { return FPaint.rcPaint; }

private:
    HWND FWindow;
    HDC FDC;
    bool FBegun = false;
    PAINTSTRUCT FPaint = {};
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

// Runs an action when the scope ends, however it ends, unless dismissed. An
// exception of the action leaves the scope, except while another one is already
// on its way out: that one is kept, as a second would end the program.
template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F action) : FAction(std::move(action)) {}
    ~ScopeExit() noexcept(false)
    {
        if (!FActive) return;
        if (std::uncaught_exceptions() == FUncaught) {
            FAction();
            return;
        }
        try {
            FAction();
        } catch (...) {
        }
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    void Dismiss() { FActive = false; }

private:
    F FAction;
    bool FActive = true;
    int FUncaught = std::uncaught_exceptions();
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

// ---- the books of the GDI guards ----

namespace HandlesDetail {
// Every GDI object and DC the guards above hold. A relaxed atomic add beside a
// call into GDI costs nothing that can be measured, so it is always kept.
inline std::atomic<int> GGdiLive{0};
inline std::atomic<int> GDeletesRefused{0};
inline void CountGdi(int delta) { GGdiLive.fetch_add(delta, std::memory_order_relaxed); }

// The DCs that a guard of this header (a DC guard, a selection) holds now, each
// with the number of guards holding it.
struct TKnownDC {
    HDC DC;
    int Holders;
};
inline std::vector<TKnownDC>& KnownDCs()
{
    static Lifelong<std::vector<TKnownDC>> known;
    return *known;
}
inline SRWLOCK GKnownLock = SRWLOCK_INIT;

class KnownDCsLock {
public:
    KnownDCsLock() { AcquireSRWLockExclusive(&GKnownLock); }
    ~KnownDCsLock() { ReleaseSRWLockExclusive(&GKnownLock); }
    KnownDCsLock(const KnownDCsLock&) = delete;
    KnownDCsLock& operator=(const KnownDCsLock&) = delete;
};

inline void KnowDC(HDC dc)
{
    if (!dc) return;
    KnownDCsLock lock;
    for (TKnownDC& k : KnownDCs())
        if (k.DC == dc) {
            ++k.Holders;
            return;
        }
    KnownDCs().push_back(TKnownDC{dc, 1});
}

inline void ForgetDC(HDC dc)
{
    if (!dc) return;
    KnownDCsLock lock;
    std::vector<TKnownDC>& known = KnownDCs();
    for (size_t i = 0; i < known.size(); ++i)
        if (known[i].DC == dc) {
            if (--known[i].Holders == 0) {
                known[i] = known.back();
                known.pop_back();
            }
            return;
        }
}

// Whether the object is selected into one of the DCs the guards hold.
inline bool SelectedInKnownDC(HGDIOBJ object)
{
    DWORD type = GetObjectType(object);
    if (type == OBJ_EXTPEN) type = OBJ_PEN;
    // A region is copied into the DC, never held by it.
    if (type != OBJ_FONT && type != OBJ_BRUSH && type != OBJ_PEN && type != OBJ_BITMAP) return false;
    KnownDCsLock lock;
    for (const TKnownDC& k : KnownDCs())
        if (GetCurrentObject(k.DC, type) == object) return true;
    return false;
}

// DeleteObject as Windows documents it: an object selected into a DC is not
// deleted and the call fails. Wine deletes it later instead, which would hide
// the leak that Windows has; so for the DCs the guards hold, the refusal is
// made here, and counted.
inline bool DeleteGdiObject(HGDIOBJ object)
{
    if (SelectedInKnownDC(object)) {
        GDeletesRefused.fetch_add(1, std::memory_order_relaxed);
        return false;
    }
    return DeleteObject(object) != 0;
}

// A DC that a guard made: counted and watched while the guard holds it, counted
// as gone only when giving it back succeeded.
inline void HoldDC(HDC dc)
{
    if (!dc) return;
    CountGdi(+1);
    KnowDC(dc);
}
inline void LetGoDC(HDC dc, bool given)
{
    if (!dc) return;
    ForgetDC(dc);
    if (given) CountGdi(-1);
}
}  // namespace HandlesDetail

// How many GDI objects (fonts, pens, brushes, bitmaps, regions) and DCs the
// guards of this header hold now; a leak shows as a count that only grows. An
// object counts as gone only when its delete succeeded. The system's own count
// (GetGuiResources) is 0 under Wine.
inline int GdiObjectsLive() { return HandlesDetail::GGdiLive.load(std::memory_order_relaxed); }

// How many deletes of an object still selected into a DC that a guard of this
// header holds were refused, as Windows refuses them; each leaves the object alive.
inline int GdiDeletesRefused() { return HandlesDetail::GDeletesRefused.load(std::memory_order_relaxed); }
