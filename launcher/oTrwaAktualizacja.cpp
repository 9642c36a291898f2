#include "oTrwaAktualizacja.h"

TfTrwaAktualizacja* fTrwaAktualizacja = nullptr;

namespace {
struct Registration {
    Registration() { RegisterFormMethod("TfTrwaAktualizacja", "FormCreate", &TfTrwaAktualizacja::FormCreate); }
} registration;
}  // namespace

TfTrwaAktualizacja::TfTrwaAktualizacja(TComponent* AOwner) : TForm(AOwner, "TFTRWAAKTUALIZACJA")
{
    Bind(Panel1, "Panel1");
    Bind(Image1, "Image1");
    Bind(Label1, "Label1");
    Bind(L_NazwaSkl, "L_NazwaSkl");
    Bind(Bevel1, "Bevel1");
}

void TfTrwaAktualizacja::FormCreate(TObject*) { SetVisible(false); }

void TfTrwaAktualizacja::PokazSkladnik(const std::string& Tekst)
{
    L_NazwaSkl->SetCaption(Tekst);
    L_NazwaSkl->Refresh();
    Show();
}
