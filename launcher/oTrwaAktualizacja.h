#pragma once
// The update-in-progress window.
#include <string>

#include <windows.h>

class TfTrwaAktualizacja {
public:
    TfTrwaAktualizacja();
    ~TfTrwaAktualizacja();
    TfTrwaAktualizacja(const TfTrwaAktualizacja&) = delete;
    TfTrwaAktualizacja& operator=(const TfTrwaAktualizacja&) = delete;
    void PokazSkladnik(const std::string& Tekst);
    void Update();

private:
    HWND FOkno;
    HWND FNazwa;
};

extern TfTrwaAktualizacja* fTrwaAktualizacja;
