// A stand-in for the host application's main windows.
//   NotifierHost <windows file> <record file> <ready event> <drain event>
// Creates one hidden top-level window per line "class<TAB>title" of the windows
// file, sets the ready event, and then leaves posted messages queued until the
// drain event is set, so every atom reference of a run exists before any is deleted.
// Then it handles the queue, writes the record and ends. The record has one line
// per event message: "window<TAB>atom<TAB>lParam<TAB>held<TAB>text", window being the
// line number (0-based) of the receiving window and held 1 when the atom still
// named the text after this message's one GlobalDeleteAtom.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const UINT WM_ZDARZENIE = WM_USER + 10;
std::string Record;

std::string AtomText(ATOM atom)
{
    char buf[256] = {};
    UINT n = atom ? GlobalGetAtomNameA(atom, buf, sizeof buf) : 0;
    return std::string(buf, n);
}

LRESULT CALLBACK HostProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_ZDARZENIE) {
        const ATOM atom = static_cast<ATOM>(wp);
        const std::string text = AtomText(atom);
        if (atom) GlobalDeleteAtom(atom);
        const bool held = !text.empty() && AtomText(atom) == text;
        Record += std::to_string(GetWindowLongPtrA(h, GWLP_USERDATA)) + "\t" + std::to_string(wp) + "\t" +
                  std::to_string(lp) + "\t" + (held ? "1" : "0") + "\t" + text + "\n";
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

bool CreateWindows(const std::string& listFile)
{
    std::ifstream in(listFile, std::ios::binary);
    std::string line;
    LONG_PTR index = 0;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string cls = line.substr(0, tab), title = line.substr(tab + 1);
        WNDCLASSA wc = {};
        wc.lpfnWndProc = HostProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = cls.c_str();
        // Class names are compared without case: "TFMNU" and "tfmnu" are one class.
        if (!RegisterClassA(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
        HWND w = CreateWindowExA(0, cls.c_str(), title.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                                 wc.hInstance, nullptr);
        if (!w) return false;
        SetWindowLongPtrA(w, GWLP_USERDATA, index++);
    }
    return index > 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (__argc != 5) return 2;
    const std::string recordFile = __argv[2];
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, __argv[3]);
    HANDLE drain = OpenEventA(SYNCHRONIZE, FALSE, __argv[4]);
    if (!ready || !drain) return 3;
    if (!CreateWindows(__argv[1])) return 4;
    SetEvent(ready);

    // Sent messages are still answered, so nobody who sends to every window hangs on us.
    const DWORD deadline = GetTickCount() + 120000;
    for (;;) {
        const DWORD left = deadline - GetTickCount();
        if (static_cast<LONG>(left) <= 0) break;
        const DWORD r = MsgWaitForMultipleObjects(1, &drain, FALSE, left, QS_SENDMESSAGE);
        if (r != WAIT_OBJECT_0 + 1) break;
        MSG m;
        PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }

    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    // Written under another name and renamed, so the reader never sees half of it.
    const std::string tmp = recordFile + ".tmp";
    if (FILE* f = std::fopen(tmp.c_str(), "wb")) {
        std::fwrite(Record.data(), 1, Record.size(), f);
        std::fclose(f);
        MoveFileExA(tmp.c_str(), recordFile.c_str(), MOVEFILE_REPLACE_EXISTING);
    }
    CloseHandle(ready);
    CloseHandle(drain);
    return 0;
}
