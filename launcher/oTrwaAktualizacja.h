#pragma once
// The update-in-progress window: names the component being replaced.
#include <string>

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TfTrwaAktualizacja : public TForm {
public:
    // Read from its form description TFTRWAAKTUALIZACJA.
    explicit TfTrwaAktualizacja(TComponent* AOwner);
    std::string ClassName() const override { return "TfTrwaAktualizacja"; }

    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* L_NazwaSkl = nullptr;
    TBevel* Bevel1 = nullptr;

    void FormCreate(TObject* Sender);
    void PokazSkladnik(const std::string& Tekst);
};

// The one window of the run; made on first use, freed by the main body.
extern TfTrwaAktualizacja* fTrwaAktualizacja;
