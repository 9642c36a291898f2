#include "FormStream.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

// A form class as a unit of the system declares one: fields bound by name, a published handler.
class TfProba : public TForm {
public:
    explicit TfProba(TComponent* owner) : TForm(owner, "TFPROBA")
    {
        Bind(Panel1, "Panel1");
        Bind(Image1, "Image1");
        Bind(Label1, "Label1");
        Bind(L_NazwaSkl, "L_NazwaSkl");
        Bind(Bevel1, "Bevel1");
        Bind(Timer1, "Timer1");
    }
    std::string ClassName() const override { return "TfProba"; }
    void FormCreate(TObject* sender)
    {
        ++created;
        createdBy = sender;
        L_NazwaSkl->SetCaption("z OnCreate");
    }
    TPanel* Panel1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* L_NazwaSkl = nullptr;
    TBevel* Bevel1 = nullptr;
    TTimer* Timer1 = nullptr;
    int created = 0;
    TObject* createdBy = nullptr;
};

const bool registered = (RegisterFormMethod("TfProba", "FormCreate", &TfProba::FormCreate), true);

TEST(FormStream, AFormFromItsResourceGetsEveryPropertyComponentAndHandler)
{
    ASSERT_TRUE(registered);
    std::unique_ptr<TfProba> f(NewForm<TfProba>(nullptr));
    EXPECT_EQ(f->Name(), "fProba");
    EXPECT_EQ(f->Caption(), "Próba");
    EXPECT_EQ(f->BorderStyle(), bsDialog);
    EXPECT_TRUE(f->BorderIcons().Empty());
    EXPECT_EQ(f->Position(), poScreenCenter);
    EXPECT_EQ(f->PrintScale, poNone);
    EXPECT_EQ(f->ClientWidth(), 326);
    EXPECT_EQ(f->ClientHeight(), 59);
    EXPECT_EQ(f->Color(), clBtnFace);
    EXPECT_EQ(f->Font().Height(), -11);
    EXPECT_EQ(f->Font().Name(), "MS Sans Serif");

    // Components are owned by the form and stand in their parents, in order.
    EXPECT_EQ(f->ComponentCount(), 6);
    EXPECT_EQ(f->Panel1->Parent(), f.get());
    ASSERT_EQ(f->Panel1->ControlCount(), 4);
    EXPECT_EQ(f->Panel1->Controls(0), f->Bevel1);
    EXPECT_EQ(f->Panel1->Controls(3), f->L_NazwaSkl);
    EXPECT_EQ(f->Panel1->Align(), alClient);
    EXPECT_EQ(f->Panel1->Width(), 326);
    EXPECT_EQ(f->Panel1->Height(), 59);
    EXPECT_EQ(f->Timer1->Owner(), f.get());
    EXPECT_FALSE(f->Timer1->Enabled());
    EXPECT_EQ(f->Timer1->Interval(), 250u);

    EXPECT_EQ(f->Label1->Caption(), "Trwa aktualizacja składnika ...");
    EXPECT_EQ(f->Label1->Font().Name(), "Arial");
    EXPECT_EQ(f->Label1->Font().Charset(), EASTEUROPE_CHARSET);
    EXPECT_EQ(f->Label1->Font().Style(), TFontStyles({fsBold, fsItalic}));
    EXPECT_FALSE(f->Label1->ParentFont());
    EXPECT_NE(f->Label1->Width(), 162);  // sized again to its text
    EXPECT_FALSE(f->L_NazwaSkl->AutoSize());
    EXPECT_EQ(f->L_NazwaSkl->Width(), 255);

    // The picture is the bitmap of the description, see-through at its bottom-left colour.
    EXPECT_TRUE(f->Image1->Transparent());
    auto* bmp = dynamic_cast<TBitmap*>(f->Image1->Picture().Graphic());
    ASSERT_NE(bmp, nullptr);
    EXPECT_EQ(f->Image1->Width(), 4);
    EXPECT_EQ(f->Image1->Height(), 2);
    EXPECT_EQ(bmp->TransparentColor(), RGBColor(236, 233, 216));
    EXPECT_EQ(bmp->Pixel(0, 0), RGB(0, 0, 200));

    // OnCreate ran once, after the fields were bound.
    EXPECT_EQ(f->created, 1);
    EXPECT_EQ(f->createdBy, f.get());
    EXPECT_EQ(f->L_NazwaSkl->Caption(), "z OnCreate");
    f->AfterConstruction();
    EXPECT_EQ(f->created, 1);
}

TEST(FormStream, TheWriterLeavesOutDefaultsAndWhatItWritesReadsBackTheSame)
{
    TForm form(nullptr);
    form.SetName("fNowy");
    form.SetBorderStyle(bsDialog);
    form.SetCaption("Zażółć 'gęślą'");
    auto* panel = new TPanel(&form);
    panel->SetName("Panel1");
    panel->SetParent(&form);
    panel->SetBounds(0, 0, 200, 80);
    panel->SetBevelOuter(bvLowered);
    auto* label = new TLabel(&form);
    label->SetName("Label1");
    label->SetParent(panel);
    label->SetLeft(8);
    label->SetCaption("Linia");
    label->SetAutoSize(false);
    label->SetWidth(120);
    auto* image = new TImage(&form);
    image->SetName("Image1");
    image->SetParent(panel);
    image->Picture().Bitmap().SetSize(3, 3);
    image->Picture().Bitmap().SetPixel(1, 1, RGB(10, 20, 30));
    auto* edit = new TRichEdit(&form);
    edit->SetName("Tekst");
    edit->SetParent(&form);
    edit->Lines().SetText("a\r\nb");

    std::string text = WriteComponentText(&form);
    EXPECT_NE(text.find("object fNowy: TForm"), std::string::npos) << text;
    EXPECT_NE(text.find("BorderStyle = bsDialog"), std::string::npos) << text;
    EXPECT_NE(text.find("Caption = 'Za'#380#243#322#263' ''g'#281#347'l'#261''''"), std::string::npos) << text;
    EXPECT_NE(text.find("BevelOuter = bvLowered"), std::string::npos) << text;
    EXPECT_NE(text.find("AutoSize = False"), std::string::npos) << text;
    EXPECT_NE(text.find("Picture.Data = {"), std::string::npos) << text;
    EXPECT_NE(text.find("Lines.Strings = ("), std::string::npos) << text;
    // Defaults stay out: visible controls, the panel's inner bevel, a label's own font.
    EXPECT_EQ(text.find("Visible"), std::string::npos) << text;
    EXPECT_EQ(text.find("BevelInner"), std::string::npos) << text;
    EXPECT_EQ(text.find("Label1.Font"), std::string::npos) << text;
    EXPECT_EQ(text.find("    Font."), std::string::npos) << text;
    EXPECT_EQ(text.find("Align"), std::string::npos) << text;
    EXPECT_EQ(text.find("ParentColor"), std::string::npos) << text;
    EXPECT_EQ(text.find("Color = clBtnFace"), std::string::npos) << text;
    EXPECT_EQ(text.find("'a'#13#10'b'"), std::string::npos) << text;  // a rich edit's text is its lines

    TForm copy(nullptr);
    ReadComponentText(text, &copy);
    EXPECT_EQ(WriteComponentText(&copy), text);
    auto* copiedImage = dynamic_cast<TImage*>(copy.FindComponent("Image1"));
    ASSERT_NE(copiedImage, nullptr);
    EXPECT_EQ(dynamic_cast<TBitmap*>(copiedImage->Picture().Graphic())->Pixel(1, 1), RGB(10, 20, 30));
    EXPECT_EQ(dynamic_cast<TRichEdit*>(copy.FindComponent("Tekst"))->Lines()[1], "b");
}

// A set property is its members' names in brackets; read, it holds the flag bits it always held.
TEST(FormStream, SetPropertiesReadAndWriteTheirMembers)
{
    const struct {
        const char* What;
        const char* Line;    // in the description, and written back the same
        uint32_t (*Bits)(TForm&);
        uint32_t Stored;
    } cases[] = {
        {"border icons, two", "BorderIcons = [biSystemMenu, biHelp]",
         [](TForm& f) { return f.BorderIcons().Bits(); }, 9},
        {"border icons, none", "BorderIcons = []", [](TForm& f) { return f.BorderIcons().Bits(); }, 0},
        {"font style, three", "Font.Style = [fsBold, fsUnderline, fsStrikeOut]",
         [](TForm& f) { return f.Font().Style().Bits(); }, 13},
        {"anchors, right and bottom", "Anchors = [akRight, akBottom]", [](TForm& f) { return f.Anchors().Bits(); }, 12},
    };
    for (const auto& c : cases) {
        TForm f(nullptr);
        ReadComponentText(std::string("object F: TForm\n  ") + c.Line + "\nend\n", &f);
        EXPECT_EQ(c.Bits(f), c.Stored) << c.What;
        EXPECT_NE(WriteComponentText(&f).find(std::string("  ") + c.Line + "\r\n"), std::string::npos)
            << c.What << "\n" << WriteComponentText(&f);
    }
    // The defaults stay out; a form's own font is written whole, as form resources have it.
    TForm f(nullptr);
    ReadComponentText("object F: TForm\n  BorderIcons = [biSystemMenu, biMinimize, biMaximize]\n"
                      "  Anchors = [akLeft, akTop]\n  Font.Style = []\nend\n",
                      &f);
    EXPECT_EQ(f.BorderIcons().Bits(), 7u);
    const std::string text = WriteComponentText(&f);
    for (const char* prop : {"BorderIcons", "Anchors"}) EXPECT_EQ(text.find(prop), std::string::npos) << text;
    EXPECT_NE(text.find("  Font.Style = []\r\n"), std::string::npos) << text;
}

TEST(FormStream, StringsJoinAcrossLinesAndListItemsStaySeparate)
{
    TForm f(nullptr);
    ReadComponentText("object F: TForm\n  Caption = 'Za'#380'\xC3\xB3' +\n    'w '''#13'x'\n"
                      "  object T: TRichEdit\n    Lines.Strings = (\n      'a' 'b'\n      #322)\n  end\nend\n",
                      &f);
    EXPECT_EQ(f.Caption(), "Zażów '\rx");
    auto* t = dynamic_cast<TRichEdit*>(f.FindComponent("t"));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->Lines().Count(), 3);
    EXPECT_EQ(t->Lines()[1], "b");
    EXPECT_EQ(t->Lines()[2], "ł");
}

// A control class of a unit outside the class library, registered by that unit.
class TPanelZnacznik : public TPanel {
public:
    using TPanel::TPanel;
    std::string ClassName() const override { return "TPanelZnacznik"; }
    int Znacznik = 0;
    TNotifyEvent OnZnacznik;
};

// A class nobody registered: it is read and written as the panel it is.
class TPanelBezRejestracji : public TPanel {
public:
    using TPanel::TPanel;
    std::string ClassName() const override { return "TPanelBezRejestracji"; }
};

const bool znacznikRegistered = [] {
    RegisterClassInfo<TPanelZnacznik>(
        {"TPanelZnacznik",
         "TPanel",
         [](TComponent* owner) { return new TPanelZnacznik(owner); },
         {Default(IntProp<TPanelZnacznik>("Znacznik", TPropInfo::pkInt, [](TPanelZnacznik* p) { return p->Znacznik; },
                                          [](TPanelZnacznik* p, int64_t v) { p->Znacznik = static_cast<int>(v); }),
                  0),
          EventProp<TPanelZnacznik>("OnZnacznik", &TPanelZnacznik::OnZnacznik)}});
    RegisterFormMethod("TForm", "ZnacznikKlik", &TfProba::FormCreate);
    return true;
}();

TEST(FormStream, AUnitOutsideTheLibraryRegistersItsOwnClasses)
{
    ASSERT_TRUE(znacznikRegistered);
    TForm f(nullptr);
    ReadComponentText("object F: TForm\n  object Z: TPanelZnacznik\n    Znacznik = 7\n    BevelOuter = bvNone\n"
                      "    OnZnacznik = ZnacznikKlik\n  end\nend\n",
                      &f);
    auto* z = dynamic_cast<TPanelZnacznik*>(f.FindComponent("Z"));
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(z->Znacznik, 7);
    EXPECT_EQ(z->BevelOuter(), bvNone);  // the inherited properties come with it
    EXPECT_EQ(z->Parent(), &f);
    EXPECT_EQ(z->OnZnacznik.Name, "ZnacznikKlik");
    auto* loose = new TPanelBezRejestracji(&f);
    loose->SetName("Luzny");
    loose->SetParent(&f);
    loose->SetBevelInner(bvRaised);
    std::string text = WriteComponentText(&f);
    EXPECT_NE(text.find("object Z: TPanelZnacznik"), std::string::npos) << text;
    EXPECT_NE(text.find("Znacznik = 7"), std::string::npos) << text;
    EXPECT_NE(text.find("OnZnacznik = ZnacznikKlik"), std::string::npos) << text;
    EXPECT_NE(text.find("BevelInner = bvRaised"), std::string::npos) << text;
    z->Znacznik = 0;
    EXPECT_EQ(WriteComponentText(&f).find(" Znacznik ="), std::string::npos);  // its default stays out
}

TEST(FormStream, WhatCannotBeReadIsNamed)
{
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"object F: TForm\n  Nieznana = 1\nend", "Property Nieznana does not exist"},
        {"object F: TForm\n  object X: TNieznana\n  end\nend", "Class TNieznana not found"},
        {"object F: TForm\n  BorderStyle = bsOkragly\nend", "Invalid value for property BorderStyle"},
        {"object F: TForm\n  OnCreate = Brak\nend", "Method Brak of TForm is not registered"},
        {"object F: TForm\n  Caption = 'bez konca\nend", "line 2: unterminated string"},
        {"object F: TForm\n  Left = 1\n", "line 3"},
        {"object F: TForm\nend\nend", "text after the last 'end'"},
    };
    for (const auto& c : cases) {
        TForm f(nullptr);
        try {
            ReadComponentText(c.text, &f);
            ADD_FAILURE() << "read: " << c.text;
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
        }
    }
    TForm f(nullptr);
    EXPECT_THROW(ReadComponentRes("NIEMA_TAKIEGO", &f), EResNotFound);
}

// A component with events of three signatures, and a form whose methods fit them.
class TZdarzenia : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TZdarzenia"; }
    TNotifyEvent OnZmiana;
    TEvent<TObject*, int&> OnLicz;
    const TEvent<TComponent*, TMessage&, bool&>& OnKomunikat() const { return FOnKomunikat; }
    void SetOnKomunikat(const TEvent<TComponent*, TMessage&, bool&>& e)
    {
        FOnKomunikat = e;
        ++KomunikatSet;
    }
    int KomunikatSet = 0;

private:
    TEvent<TComponent*, TMessage&, bool&> FOnKomunikat;
};

class TfZdarzenia : public TForm {
public:
    using TForm::TForm;
    std::string ClassName() const override { return "TfZdarzenia"; }
    void Zmiana(TObject* sender) { changedBy = sender; }
    void Licz(TObject*, int& n) { n += 5; }
    void Komunikat(TComponent*, TMessage& m, bool& handled)
    {
        m.Result = static_cast<LRESULT>(m.Msg) + 1;
        handled = true;
    }
    TObject* changedBy = nullptr;
};

const bool zdarzeniaRegistered = [] {
    using Z = TZdarzenia;
    RegisterClassInfo<Z>({"TZdarzenia",
                          "TComponent",
                          [](TComponent* owner) { return new Z(owner); },
                          {EventProp<Z>("OnZmiana", &Z::OnZmiana), EventProp<Z>("OnLicz", &Z::OnLicz),
                           EventProp<Z>(
                               "OnKomunikat", [](Z* z) -> const auto& { return z->OnKomunikat(); },
                               [](Z* z, const TEvent<TComponent*, TMessage&, bool&>& e) { z->SetOnKomunikat(e); })}});
    RegisterFormMethod("TfZdarzenia", "Zmiana", &TfZdarzenia::Zmiana);
    RegisterFormMethod("TfZdarzenia", "Licz", &TfZdarzenia::Licz);
    RegisterFormMethod("TfZdarzenia", "Komunikat", &TfZdarzenia::Komunikat);
    return true;
}();

std::string ZdarzeniaText(const std::string& events)
{
    return "object F: TfZdarzenia\n  object Z: TZdarzenia\n" + events + "  end\nend\n";
}

TEST(FormStream, EventsOfEverySignatureAreBoundByNameAndWrittenBack)
{
    ASSERT_TRUE(zdarzeniaRegistered);
    TfZdarzenia f(nullptr);
    ReadComponentText(ZdarzeniaText("    OnZmiana = Zmiana\n    OnLicz = Licz\n    OnKomunikat = Komunikat\n"), &f);
    auto* z = dynamic_cast<TZdarzenia*>(f.FindComponent("Z"));
    ASSERT_NE(z, nullptr);

    z->OnZmiana(z);
    EXPECT_EQ(f.changedBy, z);
    int n = 1;
    z->OnLicz(z, n);
    EXPECT_EQ(n, 6);
    TMessage m = {WM_USER, 0, 0, 0};
    bool handled = false;
    z->OnKomunikat()(z, m, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(m.Result, WM_USER + 1);
    EXPECT_EQ(z->KomunikatSet, 1);  // through the setter

    std::string text = WriteComponentText(&f);
    for (const char* line : {"OnZmiana = Zmiana", "OnLicz = Licz", "OnKomunikat = Komunikat"})
        EXPECT_NE(text.find(line), std::string::npos) << text;
    z->OnLicz = [](TObject*, int&) {};  // set in code: no name to write
    EXPECT_EQ(WriteComponentText(&f).find("OnLicz"), std::string::npos);
}

TEST(FormStream, AHandlerOfAnotherSignatureIsAReadErrorAndLeavesTheEventUnset)
{
    ASSERT_TRUE(zdarzeniaRegistered);
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"    OnLicz = Zmiana\n", "Method Zmiana of TfZdarzenia does not fit event OnLicz"},
        {"    OnZmiana = Licz\n", "Method Licz of TfZdarzenia does not fit event OnZmiana"},
        {"    OnKomunikat = Licz\n", "Method Licz of TfZdarzenia does not fit event OnKomunikat"},
    };
    for (const auto& c : cases) {
        TfZdarzenia f(nullptr);
        try {
            ReadComponentText(ZdarzeniaText(c.line), &f);
            ADD_FAILURE() << "read: " << c.line;
        } catch (const EReadError& e) {
            EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
        }
        auto* z = dynamic_cast<TZdarzenia*>(f.FindComponent("Z"));
        ASSERT_NE(z, nullptr);
        EXPECT_FALSE(z->OnZmiana);
        EXPECT_FALSE(z->OnLicz);
        EXPECT_FALSE(z->OnKomunikat());
    }
}

// The reader makes a described component from its registration by the class
// name, and the writer writes the name the component answers: every registered
// class that can be made must answer the name it is registered under, or a
// form it is on would not read back as itself.
TEST(FormStream, EveryRegisteredComponentClassMadeFromItsRegistrationAnswersItsName)
{
    TForm owner(nullptr);
    std::set<std::string> made;
    for (const std::string& name : RegisteredClassNames()) {
        SCOPED_TRACE(name);
        const TClassInfo* info = FindClassInfo(name);
        ASSERT_NE(info, nullptr);
        if (!info->Create) continue;
        std::unique_ptr<TComponent> c(info->Create(&owner));
        ASSERT_NE(c, nullptr);
        c->AfterConstruction();
        EXPECT_EQ(c->ClassName(), name);
        if (info->IsInstance) {
            EXPECT_TRUE(info->IsInstance(c.get()));
        }
        made.insert(name);
    }
    // A few of each unit, so that an empty or partial registry does not pass.
    for (const char* name : {"TForm", "TFrame", "TPanel", "TButton", "TSpeedButton", "TBitBtn", "TCheckListBox",
                             "TListView", "TPageControl", "TDBLookupComboBox", "TDrawGrid", "TTimer"})
        EXPECT_TRUE(made.count(name)) << name << " is not made from its registration";
}

}  // namespace
