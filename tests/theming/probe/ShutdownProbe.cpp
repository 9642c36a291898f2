// A program that returns from main with its theme managers, forms and controls
// alive, all owned by the application object, which frees them after main,
// during static destruction. Every block of memory the program frees is taken
// from it for good (a page heap: a later read or write faults), so a destructor
// that reaches a registry destroyed before it faults. A sentinel component,
// made first and so freed last, then uses every registry once more and ends
// the program with the verdict: 0, or the bits below. Run with --classic under
// the classic look.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <set>

#include "Buttons.h"
#include "CheckLst.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "FormStream.h"
#include "Forms.h"
#include "SlownikBtn.h"
#include "StdCtrls.h"
#include "ThemeSrv.h"
#include "TypInfo.h"
#include "xpthemeTVR.h"

// ---- the page heap ----------------------------------------------------------------------

namespace {

constexpr size_t KPage = 4096;
// Address space reserved at a time; pages are committed as blocks are made.
constexpr size_t KRegion = size_t(1) << (sizeof(void*) == 8 ? 32 : 28);

struct TBlockHeader {
    size_t Pages;
    size_t Offset;
};

SRWLOCK GHeapLock = SRWLOCK_INIT;
char* GNext = nullptr;
char* GEnd = nullptr;

void* PageAlloc(size_t size, size_t align) noexcept
{
    size_t offset = align > sizeof(TBlockHeader) ? align : sizeof(TBlockHeader);
    size_t pages = (offset + (size ? size : 1) + KPage - 1) / KPage;
    AcquireSRWLockExclusive(&GHeapLock);
    if (static_cast<size_t>(GEnd - GNext) < pages * KPage) {
        size_t region = pages * KPage > KRegion ? pages * KPage : KRegion;
        GNext = static_cast<char*>(VirtualAlloc(nullptr, region, MEM_RESERVE, PAGE_NOACCESS));
        GEnd = GNext ? GNext + region : nullptr;
    }
    char* start = GNext;
    if (start) GNext += pages * KPage;
    ReleaseSRWLockExclusive(&GHeapLock);
    if (!start || !VirtualAlloc(start, pages * KPage, MEM_COMMIT, PAGE_READWRITE)) return nullptr;
    char* block = start + offset;
    *reinterpret_cast<TBlockHeader*>(block - sizeof(TBlockHeader)) = {pages, offset};
    return block;
}

// The pages are given back but never handed out again: touching them faults.
void PageFree(void* p) noexcept
{
    if (!p) return;
    char* block = static_cast<char*>(p);
    TBlockHeader h = *reinterpret_cast<TBlockHeader*>(block - sizeof(TBlockHeader));
    VirtualFree(block - h.Offset, h.Pages * KPage, MEM_DECOMMIT);
}

void* PageNew(size_t size, size_t align)
{
    if (void* p = PageAlloc(size, align)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return PageNew(size, 0); }
void* operator new[](size_t size) { return PageNew(size, 0); }
void* operator new(size_t size, std::align_val_t a) { return PageNew(size, static_cast<size_t>(a)); }
void* operator new[](size_t size, std::align_val_t a) { return PageNew(size, static_cast<size_t>(a)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return PageAlloc(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return PageAlloc(size, 0); }
void operator delete(void* p) noexcept { PageFree(p); }
void operator delete[](void* p) noexcept { PageFree(p); }
void operator delete(void* p, size_t) noexcept { PageFree(p); }
void operator delete[](void* p, size_t) noexcept { PageFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { PageFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { PageFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { PageFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { PageFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { PageFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { PageFree(p); }

// ---- the probe --------------------------------------------------------------------------

namespace {

enum : int {
    KNeverFreed = 1,    // main's own result: the application never freed the sentinel
    KSetUp = 2,         // the managers did not theme what the run should theme
    KNotFreed = 4,      // a component was not freed before the sentinel
    KFormList = 8,      // the screen's list of forms is wrong
    KMainManager = 16,  // a main manager is named after every manager went
    KServices = 32,     // the theme services were lost or made again
    KRegistry = 64,     // a registry no longer answers
    KFault = 128,       // freed memory was touched
};

int GVerdict = 0;
const TThemeServices* GServices = nullptr;

void Fail(int bit, const char* what)
{
    std::fprintf(stderr, "ShutdownProbe: %s\n", what);
    GVerdict |= bit;
}

LONG WINAPI OnFault(EXCEPTION_POINTERS* e)
{
    const EXCEPTION_RECORD* r = e->ExceptionRecord;
    if (r->ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
    std::fprintf(stderr, "ShutdownProbe: fault at %p (%s of %p)\n", r->ExceptionAddress,
                 r->ExceptionInformation[0] ? "write" : "read", reinterpret_cast<void*>(r->ExceptionInformation[1]));
    std::fflush(stderr);
    std::_Exit(GVerdict | KFault);
}

// Made first, so the application frees it last: by then every other component
// is gone, and the registries are used once more before the verdict.
class TSentinel : public TComponent {
public:
    using TComponent::TComponent;
    ~TSentinel() override
    {
        if (FGone != FWatched) Fail(KNotFreed, "not every component was freed before the sentinel");
        if (Screen->FormCount() != 0) Fail(KFormList, "the screen still lists forms");
        if (MainThemeManager()) Fail(KMainManager, "a main manager is named after every manager went");
        if (!ThemeServicesCreated() || &GlobalThemeServices() != GServices)
            Fail(KServices, "the theme services are not the ones made before the end");
        UseEveryRegistry();
        std::fflush(stderr);
        std::_Exit(GVerdict);
    }

    void Watch(TComponent* component)
    {
        FWatched.insert(component);
        component->FreeNotification(this);
    }

protected:
    void Notification(TComponent* component, TOperation operation) override
    {
        if (operation == TOperation::opRemove && FWatched.count(component)) FGone.insert(component);
        TComponent::Notification(component, operation);
    }

private:
    static void UseEveryRegistry()
    {
        if (!FindClassInfo("TSlownikBtn") || !FindClassInfo("TxpthemeTVR"))
            Fail(KRegistry, "the class registry lost its classes");
        // The managers' list of live data-aware managers, their forwarding procedures and their lock.
        delete NewComponent<TxpthemeTVR>(nullptr);
        delete NewComponent<TThemeManager>(nullptr);
        if (MainThemeManager()) Fail(KMainManager, "a manager made and freed at the end stays the main one");
        // The screen's list, window classes and their procedures, the unthemed
        // classes, and what a form description is written and read with.
        TForm* form = NewForm<TForm>(nullptr);
        form->SetName("Probe");
        auto* button = NewComponent<TSlownikBtn>(form);
        button->SetName("Slownik");
        button->SetParent(form);
        auto* edit = NewComponent<TEdit>(form);
        edit->SetName("Edit");
        edit->SetParent(form);
        edit->SetAlign(alTop);
        form->HandleNeeded();
        if (Screen->FormCount() != 1) Fail(KFormList, "a form made at the end is not listed");
        if (!button->HandleAllocated() || !IsUnthemedControl(button))
            Fail(KRegistry, "a dictionary button made at the end is not known as unthemed");
        std::string text = WriteComponentText(form);
        delete form;
        if (Screen->FormCount() != 0) Fail(KFormList, "a form freed at the end stays listed");
        TForm* copy = NewForm<TForm>(nullptr);
        try {
            ReadComponentText(text, copy);
            auto* read = dynamic_cast<TEdit*>(copy->FindComponent("Edit"));
            if (!dynamic_cast<TSlownikBtn*>(copy->FindComponent("Slownik")) || !read || read->Align() != alTop)
                Fail(KRegistry, "a form description written at the end reads back otherwise");
        } catch (const std::exception& e) {
            Fail(KRegistry, e.what());
        }
        delete copy;
    }

    std::set<TComponent*> FWatched, FGone;
};

template <class C>
C* Place(TComponent* owner, TWinControl* parent, int left, int top)
{
    auto* c = NewComponent<C>(owner);
    c->SetParent(parent);
    c->SetBounds(left, top, 90, 24);
    return c;
}

// A form with one control of each family the managers subclass.
TForm* ThemedForm(TSentinel* sentinel, int left)
{
    TForm* form = NewForm<TForm>(Application);
    sentinel->Watch(form);
    form->SetBounds(left, 40, 420, 300);
    Place<TButton>(form, form, 8, 8);
    Place<TCheckBox>(form, form, 8, 40);
    Place<TEdit>(form, form, 8, 72);
    Place<TSpeedButton>(form, form, 8, 104);
    auto* group = Place<TGroupBox>(form, form, 110, 8);
    group->SetBounds(110, 8, 140, 90);
    Place<TRadioButton>(form, group, 8, 20);
    auto* panel = Place<TPanel>(form, form, 110, 104);
    panel->Tag = 0x80000;
    Place<TButton>(form, panel, 4, 4);
    Place<TListView>(form, form, 260, 8);
    Place<TCheckListBox>(form, form, 260, 40);
    Place<TTrackBar>(form, form, 260, 72);
    auto* status = NewComponent<TStatusBar>(form);
    status->SetParent(form);
    return form;
}

bool Listed(TWindowProcList& list, TControl* control)
{
    int index;
    return list.FindControl(control, index);
}

template <class C>
C* First(TWinControl* parent)
{
    for (int i = 0; i < parent->ControlCount(); ++i)
        if (auto* c = dynamic_cast<C*>(parent->Controls(i))) return c;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv)
{
    SetUnhandledExceptionFilter(OnFault);
    bool classic = argc > 1 && std::strcmp(argv[1], "--classic") == 0;

    auto* sentinel = NewComponent<TSentinel>(Application);
    TForm* before = ThemedForm(sentinel, 20);
    // Owned by the application while they lie on a form.
    auto* lookup = Place<TDBLookupComboBox>(Application, before, 8, 200);
    auto* dictionary = Place<TSlownikBtn>(Application, before, 110, 200);
    sentinel->Watch(lookup);
    sentinel->Watch(dictionary);
    before->Show();

    // The plain manager is main first; the data-aware Txptheme takes the role
    // from it, TxpthemeTVR stays passive. At the end the application frees
    // Txptheme while the plain one lives, which then themes the first form again.
    auto* plain = NewComponent<TThemeManager>(Application);
    auto* xp = NewComponent<Txptheme>(Application);
    auto* tvr = NewComponent<TxpthemeTVR>(Application);
    for (TComponent* c : {static_cast<TComponent*>(plain), static_cast<TComponent*>(xp), static_cast<TComponent*>(tvr)})
        sentinel->Watch(c);
    TForm* after = ThemedForm(sentinel, 460);
    auto* ownLookup = Place<TDBLookupComboBox>(after, after, 8, 200);
    after->Show();
    Application->ProcessMessages();
    GServices = &GlobalThemeServices();

    if (MainThemeManager() != xp) Fail(KSetUp, "Txptheme is not the main manager");
    bool themed = GlobalThemeServices().ThemedControlsEnabled();
    if (themed == classic) Fail(KSetUp, classic ? "themed controls under the classic look" : "no themed controls");
    // A form made later is themed by the hook, which only a themed run installs.
    if (!Listed(xp->List(TThemeManager::lkForm), before) || (themed && !Listed(xp->List(TThemeManager::lkForm), after)))
        Fail(KSetUp, "the forms are not subclassed");
    if (themed) {
        for (TForm* form : {before, after}) {
            if (!Listed(xp->List(TThemeManager::lkButtonControl), First<TButton>(form)) ||
                !Listed(xp->List(TThemeManager::lkGroupBox), First<TGroupBox>(form)) ||
                !Listed(xp->List(TThemeManager::lkPanel), First<TPanel>(form)) ||
                !Listed(xp->List(TThemeManager::lkListView), First<TListView>(form)))
                Fail(KSetUp, "a form's controls are not subclassed");
        }
        if (!Listed(xp->DBLookupList(), lookup) || !Listed(xp->DBLookupList(), ownLookup))
            Fail(KSetUp, "the lookup boxes are not subclassed");
    }
    if (xp->ListOfClass(dictionary) && Listed(*xp->ListOfClass(dictionary), dictionary))
        Fail(KSetUp, "the dictionary button is subclassed");
    return KNeverFreed;
}
