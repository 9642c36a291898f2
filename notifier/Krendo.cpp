// Krendo: hands one CRM event, named in a settings file, to every main window of
// the host application as a posted message carrying a global atom, and ends.
#include "IniFiles.h"
#include "SysUtils.h"

#include <windows.h>

#include <cstdint>
#include <exception>
#include <string>

namespace {

const UINT WM_ZDARZENIE = WM_USER + 10;

int32_t IdZdarzenia = 0;
std::string NazwaFirmy;

// The profile functions look for a bare file name in the Windows directory, while
// the existence test looks in the current one; a full path makes both read one file.
std::string FullPath(const std::string& path)
{
    DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::string full(size, '\0');
    DWORD n = GetFullPathNameA(path.c_str(), size, &full[0], nullptr);
    if (n == 0 || n >= size) return path;
    full.resize(n);
    return full;
}

bool CzytajZdarzenie()
{
    if (ParamCount() < 1) return false;
    const std::string path = ParamStr(1);
    if (!FileExists(path)) return false;
    const TIniFile ini(FullPath(path));
    IdZdarzenia = ini.ReadInteger("CRM", "ID_ZdarzenieCrm", 0);
    NazwaFirmy = ini.ReadString("CRM", "Firma", "");
    return IdZdarzenia > 0 && !NazwaFirmy.empty();
}

// At most 127 characters: the limit of 128 counts the terminating zero.
const int LimitNazwy = 128;

std::string TekstOkna(HWND window)
{
    char buf[LimitNazwy + 1] = {};
    int n = GetWindowTextA(window, buf, LimitNazwy);
    return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

std::string KlasaOkna(HWND window)
{
    char buf[LimitNazwy + 1] = {};
    int n = GetClassNameA(window, buf, LimitNazwy);
    return std::string(buf, n > 0 ? static_cast<size_t>(n) : 0);
}

// The application value points at the slot for an exception: none may cross the callback.
BOOL CALLBACK PowiadomOkno(HWND window, LPARAM value)
{
    try {
        if (UpperCaseAZ(TekstOkna(window)).find("TALVERON") == std::string::npos) return TRUE;
        if (UpperCaseAZ(KlasaOkna(window)) != "TFMNU") return TRUE;
        const std::string tekst = IntToStr(IdZdarzenia) + ";" + NazwaFirmy + ";";
        // Each window owns the reference added for it; the notifier never deletes one.
        const ATOM atom = GlobalAddAtomA(tekst.c_str());
        PostMessageA(window, WM_ZDARZENIE, static_cast<WPARAM>(atom), static_cast<LPARAM>(tekst.size() + 1));
        return TRUE;
    } catch (...) {
        *reinterpret_cast<std::exception_ptr*>(value) = std::current_exception();
        return FALSE;
    }
}

void KrendoMain()
{
    if (!CzytajZdarzenie()) return;
    std::exception_ptr failure;
    EnumWindows(PowiadomOkno, reinterpret_cast<LPARAM>(&failure));
    if (failure) std::rethrow_exception(failure);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunProgram(KrendoMain); }
