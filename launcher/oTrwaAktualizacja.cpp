#include "oTrwaAktualizacja.h"

TfTrwaAktualizacja* fTrwaAktualizacja = nullptr;

// Interim window until the class library reads form resources.
TfTrwaAktualizacja::TfTrwaAktualizacja()
{
    FOkno = CreateWindowExA(WS_EX_DLGMODALFRAME, "#32770", "Aktualizacja", WS_POPUP | WS_CAPTION, 300, 300, 332, 88,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    FNazwa = CreateWindowExA(0, "STATIC", "Talveron.exe", WS_CHILD | WS_VISIBLE, 55, 13, 255, 15, FOkno, nullptr,
                             GetModuleHandleA(nullptr), nullptr);
    CreateWindowExA(0, "STATIC", "Trwa aktualizacja składnika ...", WS_CHILD | WS_VISIBLE, 55, 30, 162, 15, FOkno,
                    nullptr, GetModuleHandleA(nullptr), nullptr);
}

TfTrwaAktualizacja::~TfTrwaAktualizacja() { DestroyWindow(FOkno); }

void TfTrwaAktualizacja::PokazSkladnik(const std::string& Tekst)
{
    SetWindowTextA(FNazwa, Tekst.c_str());
    UpdateWindow(FNazwa);
    ShowWindow(FOkno, SW_SHOW);
}

void TfTrwaAktualizacja::Update() { UpdateWindow(FOkno); }
