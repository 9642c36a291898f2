#include "Gallery.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Forms.h"
#include "Handles.h"
#include "PngWriter.h"
#include "TestSupport.h"
#include "ThemeSrv.h"

namespace {

int GPasses = 0, GFailures = 0;

// Filled before main, by the bands' own files.
std::vector<GalleryBand>& Bands()
{
    static std::vector<GalleryBand> bands;
    return bands;
}

void SendMouse(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

void SendKey(WORD vk, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

}  // namespace

bool AddBand(const GalleryBand& band)
{
    Bands().push_back(band);
    return true;
}

void Report(bool ok, const std::string& what, const std::string& detail)
{
    std::printf("%-6s %s%s%s\n", ok ? "ok" : "FAILED", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
    std::fflush(stdout);
    ++(ok ? GPasses : GFailures);
}

void SavePicture(HWND window, const GalleryRun& run, const std::string& name)
{
    std::string error, path = run.Folder + "\\" + name + "-" + run.Look + ".png";
    DeleteFileA(path.c_str());  // a picture of an earlier run must not pass for this one's
    bool saved = ts::SaveWindowPng(window, path, &error);
    Report(saved, "picture " + path, error);
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        Application->ProcessMessages();
        if (done()) return true;
        if (GetTickCount() - start > static_cast<DWORD>(timeoutMs)) return false;
        Sleep(5);
    }
}

void Settle()
{
    for (int i = 0; i < 5; ++i) {
        Application->ProcessMessages();
        Sleep(10);
    }
}

POINT ScreenPoint(TControl* control, int x, int y)
{
    POINT p{x, y};
    if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
        ClientToScreen(windowed->Handle(), &p);
    } else {
        p.x += control->Left();
        p.y += control->Top();
        ClientToScreen(control->Parent()->Handle(), &p);
    }
    return p;
}

void ClickAt(POINT p)
{
    SetCursorPos(p.x, p.y);
    Settle();
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    Settle();
    SendMouse(MOUSEEVENTF_LEFTUP);
    Settle();
}

void ClickControl(TControl* control) { ClickAt(ScreenPoint(control, control->Width() / 2, control->Height() / 2)); }

void PressKey(WORD vk, WORD modifier)
{
    if (modifier) SendKey(modifier, false);
    SendKey(vk, false);
    SendKey(vk, true);
    if (modifier) SendKey(modifier, true);
    Settle();
}

void TypeText(const std::wstring& text)
{
    for (wchar_t ch : text) {
        INPUT input[2] = {};
        for (INPUT& i : input) {
            i.type = INPUT_KEYBOARD;
            i.ki.wScan = ch;
            i.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        input[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        SendInput(2, input, sizeof input[0]);
    }
    Settle();
}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    GalleryRun run;
    run.Folder = ParamCount() >= 1 && ParamStr(1) != "-" ? ParamStr(1) : ts::ExeDir();
    run.Look = ParamCount() >= 2 ? ParamStr(2) : "themed";
    run.Themed = GlobalThemeServices().ThemedControlsEnabled();
    std::vector<std::string> asked;
    for (int i = 3; i <= ParamCount(); ++i) asked.push_back(ParamStr(i));

    std::vector<GalleryBand>& bands = Bands();
    std::sort(bands.begin(), bands.end(),
              [](const GalleryBand& a, const GalleryBand& b) { return std::strcmp(a.Name, b.Name) < 0; });
    std::printf("ThemingGallery: %s look asked, themed controls %s\n", run.Look.c_str(), run.Themed ? "on" : "off");
    if ((run.Look == "themed") != run.Themed) {
        Report(false, "theme state",
               "the " + run.Look + " look was asked but themed controls are " + (run.Themed ? "on" : "off"));
        return 1;
    }
    for (const std::string& name : asked)
        if (std::none_of(bands.begin(), bands.end(), [&](const GalleryBand& b) { return name == b.Name; }))
            Report(false, "band " + name, "no band of that name");
    for (const GalleryBand& band : bands) {
        if (!asked.empty() && std::find(asked.begin(), asked.end(), band.Name) == asked.end()) continue;
        std::printf("band   %s\n", band.Name);
        const int refused = GdiDeletesRefused();
        band.Run(run);
        const int more = GdiDeletesRefused() - refused;
        Report(more == 0, std::string(band.Name) + ": no GDI object deleted while selected into a DC",
               more ? std::to_string(more) + " deletes refused" : "");
    }
    std::printf("%d passed, %d failed\n", GPasses, GFailures);
    return GFailures ? 1 : 0;
}
