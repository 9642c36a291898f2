#include "FormStream.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "Handles.h"

namespace {

std::map<std::string, TClassInfo>& Registry()
{
    static std::map<std::string, TClassInfo> classes;
    return classes;
}

std::map<std::string, std::function<TNotifyEvent(TComponent*)>>& FormMethods()
{
    static std::map<std::string, std::function<TNotifyEvent(TComponent*)>> methods;
    return methods;
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return s;
}

// ---- building the property tables -------------------------------------------------

template <class C>
C* As(TPersistent* o)
{
    auto* c = dynamic_cast<C*>(o);
    if (!c) throw EReadError("Object of class " + o->ClassName() + " has no such property");
    return c;
}

template <class C, class G, class S>
TPropInfo Num(const char* name, TPropInfo::TKind kind, G get, S set)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = kind;
    p.GetInt = [get](TPersistent* o) { return static_cast<int64_t>(get(As<C>(o))); };
    p.SetInt = [set](TPersistent* o, int64_t v) { set(As<C>(o), v); };
    return p;
}

TPropInfo Default(TPropInfo p, int64_t value)
{
    p.HasDefault = true;
    p.DefaultInt = value;
    return p;
}

TPropInfo Names(TPropInfo p, std::vector<std::string> names)
{
    p.Names = std::move(names);
    return p;
}

TPropInfo StoredWhen(TPropInfo p, std::function<bool(TPersistent*)> stored)
{
    p.Stored = std::move(stored);
    return p;
}

template <class C, class G, class S>
TPropInfo Str(const char* name, G get, S set, bool withDefault = true)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkString;
    p.GetStr = [get](TPersistent* o) { return std::string(get(As<C>(o))); };
    p.SetStr = [set](TPersistent* o, const std::string& v) { set(As<C>(o), v); };
    p.HasDefault = withDefault;
    return p;
}

template <class C, class G>
TPropInfo Object(const char* name, G get)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkClass;
    p.GetObject = [get](TPersistent* o) -> TPersistent* { return get(As<C>(o)); };
    return p;
}

template <class C, class G>
TPropInfo EventProp(const char* name, G get)
{
    TPropInfo p;
    p.Name = name;
    p.Kind = TPropInfo::pkEvent;
    p.Event = [get](TPersistent* o) -> TNotifyEvent* { return get(As<C>(o)); };
    return p;
}

const std::vector<std::string> KAlign = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
const std::vector<std::string> KAlignment = {"taLeftJustify", "taRightJustify", "taCenter"};
const std::vector<std::string> KBorderStyle = {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
                                               "bsSizeToolWin"};
const std::vector<std::string> KBevelCut = {"bvNone", "bvLowered", "bvRaised", "bvSpace"};

void RegisterStandardClasses()
{
    using P = TPropInfo;
    RegisterClassInfo({"TComponent", "", nullptr,
                       {Default(Num<TComponent>("Tag", P::pkInt, [](TComponent* c) { return c->Tag; },
                                                [](TComponent* c, int64_t v) { c->Tag = static_cast<intptr_t>(v); }),
                                0)}});
    RegisterClassInfo({"TFont", "", nullptr,
                       {Num<TFont>("Charset", P::pkCharset, [](TFont* f) { return f->Charset(); },
                                   [](TFont* f, int64_t v) { f->SetCharset(static_cast<uint8_t>(v)); }),
                        Num<TFont>("Color", P::pkColor, [](TFont* f) { return f->Color(); },
                                   [](TFont* f, int64_t v) { f->SetColor(static_cast<TColor>(v)); }),
                        Num<TFont>("Height", P::pkInt, [](TFont* f) { return f->Height(); },
                                   [](TFont* f, int64_t v) { f->SetHeight(static_cast<int>(v)); }),
                        Str<TFont>("Name", [](TFont* f) { return f->Name(); },
                                   [](TFont* f, const std::string& v) { f->SetName(v); }, false),
                        StoredWhen(Num<TFont>("Size", P::pkInt, [](TFont* f) { return f->Size(); },
                                              [](TFont* f, int64_t v) { f->SetSize(static_cast<int>(v)); }),
                                   [](TPersistent*) { return false; }),
                        Names(Num<TFont>("Style", P::pkSet, [](TFont* f) { return f->Style(); },
                                         [](TFont* f, int64_t v) { f->SetStyle(static_cast<TFontStyles>(v)); }),
                              {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"})}});
    TPropInfo bitmapData;
    bitmapData.Name = "Data";
    bitmapData.Kind = P::pkBinary;
    bitmapData.GetStr = [](TPersistent* o) {
        std::string bmp = As<TBitmap>(o)->SaveToBmpBytes();
        if (bmp.empty()) return bmp;
        uint32_t n = static_cast<uint32_t>(bmp.size());
        return std::string(reinterpret_cast<const char*>(&n), 4) + bmp;
    };
    bitmapData.SetStr = [](TPersistent* o, const std::string& v) {
        if (v.size() < 4) throw EReadError("Bitmap data is not valid");
        As<TBitmap>(o)->LoadFromBmpBytes(v.substr(4));
    };
    bitmapData.Stored = [](TPersistent* o) { return !As<TBitmap>(o)->Empty(); };
    RegisterClassInfo({"TBitmap", "", nullptr, {bitmapData}});
    TPropInfo pictureData;
    pictureData.Name = "Data";
    pictureData.Kind = P::pkBinary;
    pictureData.GetStr = [](TPersistent* o) { return As<TPicture>(o)->Data(); };
    pictureData.SetStr = [](TPersistent* o, const std::string& v) { As<TPicture>(o)->SetData(v); };
    pictureData.Stored = [](TPersistent* o) { return !As<TPicture>(o)->Data().empty(); };
    RegisterClassInfo({"TPicture", "", nullptr, {pictureData}});
    TPropInfo strings;
    strings.Name = "Strings";
    strings.Kind = P::pkStrings;
    strings.GetList = [](TPersistent* o) {
        auto* s = As<TStrings>(o);
        std::vector<std::string> v;
        for (int i = 0; i < s->Count(); ++i) v.push_back(s->Get(i));
        return v;
    };
    strings.SetList = [](TPersistent* o, const std::vector<std::string>& v) {
        auto* s = As<TStrings>(o);
        s->Clear();
        for (const auto& line : v) s->Add(line);
    };
    strings.Stored = [](TPersistent* o) { return As<TStrings>(o)->Count() > 0; };
    RegisterClassInfo({"TStrings", "", nullptr, {strings}});

    RegisterClassInfo(
        {"TControl",
         "TComponent",
         nullptr,
         {Num<TControl>("Left", P::pkInt, [](TControl* c) { return c->Left(); },
                        [](TControl* c, int64_t v) { c->SetLeft(static_cast<int>(v)); }),
          Num<TControl>("Top", P::pkInt, [](TControl* c) { return c->Top(); },
                        [](TControl* c, int64_t v) { c->SetTop(static_cast<int>(v)); }),
          Num<TControl>("Width", P::pkInt, [](TControl* c) { return c->Width(); },
                        [](TControl* c, int64_t v) { c->SetWidth(static_cast<int>(v)); }),
          Num<TControl>("Height", P::pkInt, [](TControl* c) { return c->Height(); },
                        [](TControl* c, int64_t v) { c->SetHeight(static_cast<int>(v)); }),
          Default(Names(Num<TControl>("Align", P::pkEnum, [](TControl* c) { return c->Align(); },
                                      [](TControl* c, int64_t v) { c->SetAlign(static_cast<TAlign>(v)); }),
                        KAlign),
                  alNone),
          Default(Num<TControl>("AutoSize", P::pkBool, [](TControl* c) { return c->AutoSize(); },
                                [](TControl* c, int64_t v) { c->SetAutoSize(v != 0); }),
                  0),
          Str<TControl>("Caption", [](TControl* c) { return c->Caption(); },
                        [](TControl* c, const std::string& v) { c->SetCaption(v); }),
          StoredWhen(Num<TControl>("Color", P::pkColor, [](TControl* c) { return c->Color(); },
                                   [](TControl* c, int64_t v) { c->SetColor(static_cast<TColor>(v)); }),
                     [](TPersistent* o) { return !As<TControl>(o)->ParentColor(); }),
          Default(Num<TControl>("Cursor", P::pkCursor, [](TControl* c) { return c->Cursor(); },
                                [](TControl* c, int64_t v) { c->SetCursor(static_cast<TCursor>(v)); }),
                  crDefault),
          Default(Num<TControl>("Enabled", P::pkBool, [](TControl* c) { return c->Enabled(); },
                                [](TControl* c, int64_t v) { c->SetEnabled(v != 0); }),
                  1),
          StoredWhen(Object<TControl>("Font", [](TControl* c) { return &c->Font(); }),
                     [](TPersistent* o) { return !As<TControl>(o)->ParentFont(); }),
          Str<TControl>("Hint", [](TControl* c) { return c->Hint(); },
                        [](TControl* c, const std::string& v) { c->SetHint(v); }),
          Default(Num<TControl>("ParentColor", P::pkBool, [](TControl* c) { return c->ParentColor(); },
                                [](TControl* c, int64_t v) { c->SetParentColor(v != 0); }),
                  0),
          Default(Num<TControl>("ParentFont", P::pkBool, [](TControl* c) { return c->ParentFont(); },
                                [](TControl* c, int64_t v) { c->SetParentFont(v != 0); }),
                  1),
          StoredWhen(Num<TControl>("ShowHint", P::pkBool, [](TControl* c) { return c->ShowHint(); },
                                   [](TControl* c, int64_t v) { c->SetShowHint(v != 0); }),
                     [](TPersistent* o) { return !As<TControl>(o)->ParentShowHint(); }),
          Default(Num<TControl>("ParentShowHint", P::pkBool, [](TControl* c) { return c->ParentShowHint(); },
                                [](TControl* c, int64_t v) { c->SetParentShowHint(v != 0); }),
                  1),
          StoredWhen(Num<TControl>("Ctl3D", P::pkBool, [](TControl* c) { return c->Ctl3D(); },
                                   [](TControl* c, int64_t v) { c->SetCtl3D(v != 0); }),
                     [](TPersistent* o) { return !As<TControl>(o)->ParentCtl3D(); }),
          Default(Num<TControl>("ParentCtl3D", P::pkBool, [](TControl* c) { return c->ParentCtl3D(); },
                                [](TControl* c, int64_t v) { c->SetParentCtl3D(v != 0); }),
                  1),
          Default(Names(Num<TControl>("Anchors", P::pkSet, [](TControl* c) { return c->Anchors(); },
                                      [](TControl* c, int64_t v) { c->SetAnchors(static_cast<TAnchors>(v)); }),
                        {"akLeft", "akTop", "akRight", "akBottom"}),
                  akLeft | akTop),
          Default(Num<TControl>("Visible", P::pkBool, [](TControl* c) { return c->Visible(); },
                                [](TControl* c, int64_t v) { c->SetVisible(v != 0); }),
                  1),
          EventProp<TControl>("OnClick", [](TControl* c) { return &c->OnClick; })}});
    RegisterClassInfo(
        {"TWinControl",
         "TControl",
         nullptr,
         {StoredWhen(Num<TWinControl>("TabOrder", P::pkInt, [](TWinControl* c) { return c->TabOrder(); },
                                      [](TWinControl* c, int64_t v) { c->SetTabOrder(static_cast<int>(v)); }),
                     [](TPersistent* o) { return As<TWinControl>(o)->Parent() != nullptr; }),
          Default(Num<TWinControl>("TabStop", P::pkBool, [](TWinControl* c) { return c->TabStop(); },
                                   [](TWinControl* c, int64_t v) { c->SetTabStop(v != 0); }),
                  0),
          Default(Num<TWinControl>("BorderWidth", P::pkInt, [](TWinControl* c) { return c->BorderWidth(); },
                                   [](TWinControl* c, int64_t v) { c->SetBorderWidth(static_cast<int>(v)); }),
                  0),
          EventProp<TWinControl>("OnEnter", [](TWinControl* c) { return &c->OnEnter; }),
          EventProp<TWinControl>("OnExit", [](TWinControl* c) { return &c->OnExit; })}});

    auto notStored = [](TPersistent*) { return false; };
    RegisterClassInfo(
        {"TCustomForm",
         "TWinControl",
         nullptr,
         {StoredWhen(Num<TControl>("Width", P::pkInt, [](TControl* c) { return c->Width(); },
                                   [](TControl* c, int64_t v) { c->SetWidth(static_cast<int>(v)); }),
                     notStored),
          StoredWhen(Num<TControl>("Height", P::pkInt, [](TControl* c) { return c->Height(); },
                                   [](TControl* c, int64_t v) { c->SetHeight(static_cast<int>(v)); }),
                     notStored),
          Default(Names(Num<TCustomForm>("BorderIcons", P::pkSet, [](TCustomForm* f) { return f->BorderIcons(); },
                                         [](TCustomForm* f, int64_t v) {
                                             f->SetBorderIcons(static_cast<TBorderIcons>(v));
                                         }),
                        {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"}),
                  biSystemMenu | biMinimize | biMaximize),
          Default(Names(Num<TCustomForm>("BorderStyle", P::pkEnum, [](TCustomForm* f) { return f->BorderStyle(); },
                                         [](TCustomForm* f, int64_t v) {
                                             f->SetBorderStyle(static_cast<TFormBorderStyle>(v));
                                         }),
                        KBorderStyle),
                  bsSizeable),
          Num<TCustomForm>("ClientHeight", P::pkInt, [](TCustomForm* f) { return f->ClientHeight(); },
                           [](TCustomForm* f, int64_t v) { f->SetDescribedClientHeight(static_cast<int>(v)); }),
          Num<TCustomForm>("ClientWidth", P::pkInt, [](TCustomForm* f) { return f->ClientWidth(); },
                           [](TCustomForm* f, int64_t v) { f->SetDescribedClientWidth(static_cast<int>(v)); }),
          Default(Num<TCustomForm>("KeyPreview", P::pkBool, [](TCustomForm* f) { return f->KeyPreview; },
                                   [](TCustomForm* f, int64_t v) { f->KeyPreview = v != 0; }),
                  0),
          Default(Num<TCustomForm>("OldCreateOrder", P::pkBool, [](TCustomForm* f) { return f->OldCreateOrder; },
                                   [](TCustomForm* f, int64_t v) { f->OldCreateOrder = v != 0; }),
                  0),
          Num<TCustomForm>("PixelsPerInch", P::pkInt, [](TCustomForm* f) { return f->PixelsPerInch; },
                           [](TCustomForm* f, int64_t v) { f->PixelsPerInch = static_cast<int>(v); }),
          Default(Names(Num<TCustomForm>("Position", P::pkEnum, [](TCustomForm* f) { return f->Position(); },
                                         [](TCustomForm* f, int64_t v) {
                                             f->SetPosition(static_cast<TPosition>(v));
                                         }),
                        {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                         "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"}),
                  poDesigned),
          Default(Names(Num<TCustomForm>("PrintScale", P::pkEnum, [](TCustomForm* f) { return f->PrintScale; },
                                         [](TCustomForm* f, int64_t v) {
                                             f->PrintScale = static_cast<TPrintScale>(v);
                                         }),
                        {"poNone", "poProportional", "poPrintToFit"}),
                  poProportional),
          Default(Num<TCustomForm>("Scaled", P::pkBool, [](TCustomForm* f) { return f->Scaled; },
                                   [](TCustomForm* f, int64_t v) { f->Scaled = v != 0; }),
                  1),
          Num<TCustomForm>("TextHeight", P::pkInt, [](TCustomForm* f) { return f->TextHeight; },
                           [](TCustomForm* f, int64_t v) { f->TextHeight = static_cast<int>(v); }),
          Default(Num<TControl>("Visible", P::pkBool, [](TControl* c) { return c->Visible(); },
                                [](TControl* c, int64_t v) { c->SetVisible(v != 0); }),
                  0),
          StoredWhen(Num<TWinControl>("TabOrder", P::pkInt, [](TWinControl* c) { return c->TabOrder(); },
                                      [](TWinControl*, int64_t) {}),
                     notStored),
          EventProp<TCustomForm>("OnActivate", [](TCustomForm* f) { return &f->OnActivate; }),
          EventProp<TCustomForm>("OnCreate", [](TCustomForm* f) { return &f->OnCreate; }),
          EventProp<TCustomForm>("OnDeactivate", [](TCustomForm* f) { return &f->OnDeactivate; }),
          EventProp<TCustomForm>("OnHide", [](TCustomForm* f) { return &f->OnHide; }),
          EventProp<TCustomForm>("OnShow", [](TCustomForm* f) { return &f->OnShow; })}});
    RegisterClassInfo({"TForm", "TCustomForm", [](TComponent* o) { return new TForm(o); }, {}});

    RegisterClassInfo(
        {"TCustomPanel",
         "TWinControl",
         nullptr,
         {Default(Names(Num<TCustomPanel>("Alignment", P::pkEnum, [](TCustomPanel* p) { return p->Alignment(); },
                                          [](TCustomPanel* p, int64_t v) {
                                              p->SetAlignment(static_cast<TAlignment>(v));
                                          }),
                        KAlignment),
                  taCenter),
          Default(Names(Num<TCustomPanel>("BevelInner", P::pkEnum, [](TCustomPanel* p) { return p->BevelInner(); },
                                          [](TCustomPanel* p, int64_t v) {
                                              p->SetBevelInner(static_cast<TBevelCut>(v));
                                          }),
                        KBevelCut),
                  bvNone),
          Default(Names(Num<TCustomPanel>("BevelOuter", P::pkEnum, [](TCustomPanel* p) { return p->BevelOuter(); },
                                          [](TCustomPanel* p, int64_t v) {
                                              p->SetBevelOuter(static_cast<TBevelCut>(v));
                                          }),
                        KBevelCut),
                  bvRaised),
          Default(Num<TCustomPanel>("BevelWidth", P::pkInt, [](TCustomPanel* p) { return p->BevelWidth(); },
                                    [](TCustomPanel* p, int64_t v) { p->SetBevelWidth(static_cast<int>(v)); }),
                  1),
          Default(Names(Num<TCustomPanel>("BorderStyle", P::pkEnum, [](TCustomPanel* p) { return p->BorderStyle(); },
                                          [](TCustomPanel* p, int64_t v) {
                                              p->SetBorderStyle(static_cast<TBorderStyle>(v));
                                          }),
                        KBorderStyle),
                  bsNone),
          Default(Num<TCustomPanel>("BorderWidth", P::pkInt, [](TCustomPanel* p) { return p->BorderWidth(); },
                                    [](TCustomPanel* p, int64_t v) { p->SetBorderWidth(static_cast<int>(v)); }),
                  0)}});
    RegisterClassInfo({"TPanel", "TCustomPanel", [](TComponent* o) { return new TPanel(o); }, {}});
    RegisterClassInfo(
        {"TBevel",
         "TControl",
         [](TComponent* o) { return new TBevel(o); },
         {Default(Names(Num<TBevel>("Shape", P::pkEnum, [](TBevel* b) { return b->Shape(); },
                                    [](TBevel* b, int64_t v) { b->SetShape(static_cast<TBevelShape>(v)); }),
                        {"bsBox", "bsFrame", "bsTopLine", "bsBottomLine", "bsLeftLine", "bsRightLine", "bsSpacer"}),
                  bsBox),
          Default(Names(Num<TBevel>("Style", P::pkEnum, [](TBevel* b) { return b->Style(); },
                                    [](TBevel* b, int64_t v) { b->SetStyle(static_cast<TBevelStyle>(v)); }),
                        {"bsLowered", "bsRaised"}),
                  bsLowered)}});
    RegisterClassInfo(
        {"TImage",
         "TControl",
         [](TComponent* o) { return new TImage(o); },
         {Default(Num<TImage>("Center", P::pkBool, [](TImage* i) { return i->Center(); },
                              [](TImage* i, int64_t v) { i->SetCenter(v != 0); }),
                  0),
          Object<TImage>("Picture", [](TImage* i) { return &i->Picture(); }),
          Default(Num<TImage>("Stretch", P::pkBool, [](TImage* i) { return i->Stretch(); },
                              [](TImage* i, int64_t v) { i->SetStretch(v != 0); }),
                  0),
          Default(Num<TImage>("Transparent", P::pkBool, [](TImage* i) { return i->Transparent(); },
                              [](TImage* i, int64_t v) { i->SetTransparent(v != 0); }),
                  0)}});
    RegisterClassInfo(
        {"TCustomLabel",
         "TControl",
         nullptr,
         {Default(Names(Num<TCustomLabel>("Alignment", P::pkEnum, [](TCustomLabel* l) { return l->Alignment(); },
                                          [](TCustomLabel* l, int64_t v) {
                                              l->SetAlignment(static_cast<TAlignment>(v));
                                          }),
                        KAlignment),
                  taLeftJustify),
          Default(Num<TControl>("AutoSize", P::pkBool, [](TControl* c) { return c->AutoSize(); },
                                [](TControl* c, int64_t v) { c->SetAutoSize(v != 0); }),
                  1),
          Default(Names(Num<TCustomLabel>("Layout", P::pkEnum, [](TCustomLabel* l) { return l->Layout(); },
                                          [](TCustomLabel* l, int64_t v) {
                                              l->SetLayout(static_cast<TTextLayout>(v));
                                          }),
                        {"tlTop", "tlCenter", "tlBottom"}),
                  tlTop),
          Default(Num<TCustomLabel>("ShowAccelChar", P::pkBool, [](TCustomLabel* l) { return l->ShowAccelChar(); },
                                    [](TCustomLabel* l, int64_t v) { l->SetShowAccelChar(v != 0); }),
                  1),
          Default(Num<TCustomLabel>("Transparent", P::pkBool, [](TCustomLabel* l) { return l->Transparent(); },
                                    [](TCustomLabel* l, int64_t v) { l->SetTransparent(v != 0); }),
                  0),
          Default(Num<TCustomLabel>("WordWrap", P::pkBool, [](TCustomLabel* l) { return l->WordWrap(); },
                                    [](TCustomLabel* l, int64_t v) { l->SetWordWrap(v != 0); }),
                  0)}});
    RegisterClassInfo({"TLabel", "TCustomLabel", [](TComponent* o) { return new TLabel(o); }, {}});
    auto tabStopOn = Default(Num<TWinControl>("TabStop", P::pkBool, [](TWinControl* c) { return c->TabStop(); },
                                              [](TWinControl* c, int64_t v) { c->SetTabStop(v != 0); }),
                             1);
    RegisterClassInfo(
        {"TButton",
         "TWinControl",
         [](TComponent* o) { return new TButton(o); },
         {tabStopOn,
          Default(Num<TButton>("Cancel", P::pkBool, [](TButton* b) { return b->Cancel(); },
                               [](TButton* b, int64_t v) { b->SetCancel(v != 0); }),
                  0),
          Default(Num<TButton>("Default", P::pkBool, [](TButton* b) { return b->Default(); },
                               [](TButton* b, int64_t v) { b->SetDefault(v != 0); }),
                  0),
          Default(Num<TButton>("ModalResult", P::pkInt, [](TButton* b) { return b->ModalResult(); },
                               [](TButton* b, int64_t v) { b->SetModalResult(static_cast<int>(v)); }),
                  0)}});
    RegisterClassInfo(
        {"TBitBtn",
         "TButton",
         [](TComponent* o) { return new TBitBtn(o); },
         {Object<TBitBtn>("Glyph", [](TBitBtn* b) { return &b->Glyph(); }),
          Default(Names(Num<TBitBtn>("Kind", P::pkEnum, [](TBitBtn* b) { return b->Kind(); },
                                     [](TBitBtn* b, int64_t v) { b->SetKind(static_cast<TBitBtnKind>(v)); }),
                        {"bkCustom", "bkOK", "bkCancel", "bkHelp", "bkYes", "bkNo", "bkClose", "bkAbort", "bkRetry",
                         "bkIgnore", "bkAll"}),
                  bkCustom),
          Default(Num<TBitBtn>("NumGlyphs", P::pkInt, [](TBitBtn* b) { return b->NumGlyphs(); },
                               [](TBitBtn* b, int64_t v) { b->SetNumGlyphs(static_cast<int>(v)); }),
                  1)}});
    RegisterClassInfo(
        {"TCheckBox",
         "TWinControl",
         [](TComponent* o) { return new TCheckBox(o); },
         {tabStopOn, Default(Num<TCheckBox>("Checked", P::pkBool, [](TCheckBox* c) { return c->Checked(); },
                                            [](TCheckBox* c, int64_t v) { c->SetChecked(v != 0); }),
                             0)}});
    RegisterClassInfo(
        {"TRichEdit",
         "TWinControl",
         [](TComponent* o) { return new TRichEdit(o); },
         {tabStopOn,
          Default(Names(Num<TRichEdit>("BorderStyle", P::pkEnum, [](TRichEdit* e) { return e->BorderStyle(); },
                                       [](TRichEdit* e, int64_t v) {
                                           e->SetBorderStyle(static_cast<TBorderStyle>(v));
                                       }),
                        KBorderStyle),
                  bsSingle),
          Object<TRichEdit>("Lines", [](TRichEdit* e) { return &e->Lines(); }),
          Default(Num<TRichEdit>("ReadOnly", P::pkBool, [](TRichEdit* e) { return e->ReadOnly(); },
                                 [](TRichEdit* e, int64_t v) { e->SetReadOnly(v != 0); }),
                  0),
          Default(Names(Num<TRichEdit>("ScrollBars", P::pkEnum, [](TRichEdit* e) { return e->ScrollBars(); },
                                       [](TRichEdit* e, int64_t v) {
                                           e->SetScrollBars(static_cast<TScrollStyle>(v));
                                       }),
                        {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}),
                  ssNone),
          Default(Num<TRichEdit>("WordWrap", P::pkBool, [](TRichEdit* e) { return e->WordWrap(); },
                                 [](TRichEdit* e, int64_t v) { e->SetWordWrap(v != 0); }),
                  1)}});
    TPropInfo onTimer;
    onTimer.Name = "OnTimer";
    onTimer.Kind = P::pkEvent;
    // The timer starts when it gets a handler, so the handler goes in through its setter.
    onTimer.Event = [](TPersistent* o) { return const_cast<TNotifyEvent*>(&As<TTimer>(o)->OnTimer()); };
    onTimer.SetStr = [](TPersistent*, const std::string&) {};
    RegisterClassInfo(
        {"TTimer",
         "TComponent",
         [](TComponent* o) { return new TTimer(o); },
         {Default(Num<TTimer>("Enabled", P::pkBool, [](TTimer* t) { return t->Enabled(); },
                              [](TTimer* t, int64_t v) { t->SetEnabled(v != 0); }),
                  1),
          Default(Num<TTimer>("Interval", P::pkInt, [](TTimer* t) { return t->Interval(); },
                              [](TTimer* t, int64_t v) { t->SetInterval(static_cast<unsigned>(v)); }),
                  1000),
          onTimer}});
}

const TPropInfo* FindProp(const std::string& className, const std::string& name);

// A base class's property with another default in a derived class.
void OverrideDefault(const std::string& className, const std::string& prop, int64_t value)
{
    auto& info = Registry()[className];
    const TPropInfo* base = FindProp(info.Parent, prop);
    if (!base) return;
    TPropInfo p = *base;
    p.HasDefault = true;
    p.DefaultInt = value;
    info.Props.push_back(p);
}

void OverrideStored(const std::string& className, const std::string& prop, std::function<bool(TPersistent*)> stored)
{
    auto& info = Registry()[className];
    const TPropInfo* base = FindProp(info.Parent, prop);
    if (!base) return;
    TPropInfo p = *base;
    p.Stored = std::move(stored);
    info.Props.push_back(p);
}

void RegisterClassDefaults()
{
    for (const char* c : {"TCustomLabel", "TImage", "TBevel", "TButton", "TCheckBox"}) OverrideDefault(c, "ParentColor", 1);
    OverrideDefault("TCustomForm", "ParentFont", 0);
    for (const char* c : {"TCustomForm", "TCustomPanel", "TButton", "TCheckBox"}) OverrideDefault(c, "Color", clBtnFace);
    OverrideDefault("TRichEdit", "Color", clWindow);
    OverrideStored("TRichEdit", "Caption", [](TPersistent*) { return false; });
}

void EnsureRegistered()
{
    static bool done = false;
    if (done) return;
    done = true;
    RegisterStandardClasses();
    RegisterClassDefaults();
}

// ---- identifiers of numeric kinds ----------------------------------------------------

struct NamedInt {
    const char* name;
    int value;
};
const NamedInt KCharsets[] = {
    {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},   {"SYMBOL_CHARSET", 2},  {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129}, {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},     {"TURKISH_CHARSET", 162}, {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},   {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};
const NamedInt KCursors[] = {
    {"crDefault", crDefault}, {"crArrow", crArrow},         {"crIBeam", crIBeam},
    {"crHourGlass", crHourGlass}, {"crHandPoint", crHandPoint},
};

template <size_t N>
bool IdentToInt(const NamedInt (&table)[N], const std::string& ident, int64_t& value)
{
    for (const auto& e : table)
        if (_stricmp(e.name, ident.c_str()) == 0) return value = e.value, true;
    return false;
}

template <size_t N>
const char* IntToIdent(const NamedInt (&table)[N], int64_t value)
{
    for (const auto& e : table)
        if (e.value == value) return e.name;
    return nullptr;
}

// ---- the text format -------------------------------------------------------------------

struct TNode {
    std::string Name, ClassName;
    std::vector<std::pair<std::string, TValue>> Props;
    std::vector<TNode> Children;
    int Line = 0;
};

// Strings of a description are ANSI; UTF-8 text (with or without a byte-order mark) is taken as such.
std::string ToAnsi(const std::string& text)
{
    bool bom = text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::string body = bom ? text.substr(3) : text;
    bool multibyte = std::any_of(body.begin(), body.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (!multibyte) return body;
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, body.data(), static_cast<int>(body.size()), nullptr, 0);
    if (n <= 0) return body;  // not UTF-8: already ANSI
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, body.data(), static_cast<int>(body.size()), &wide[0], n);
    int m = WideCharToMultiByte(CP_ACP, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), n, &out[0], m, nullptr, nullptr);
    return out;
}

std::string CodeToAnsi(long code)
{
    wchar_t w = static_cast<wchar_t>(code);
    char buf[8];
    int n = WideCharToMultiByte(CP_ACP, 0, &w, 1, buf, sizeof buf, nullptr, nullptr);
    return std::string(buf, static_cast<size_t>(n > 0 ? n : 0));
}

class Parser {
public:
    explicit Parser(const std::string& text) : FText(text) {}

    TNode ParseObject()
    {
        SkipSpace();
        std::string keyword = Word();
        if (keyword != "object" && keyword != "inherited" && keyword != "inline")
            Fail("'object' expected");
        TNode node;
        node.Line = FLine;
        std::string first = Word();
        SkipSpace();
        if (Peek() == ':') {
            ++FPos;
            node.Name = first;
            node.ClassName = Word();
        } else {
            node.ClassName = first;
        }
        for (;;) {
            SkipSpace();
            size_t save = FPos;
            int saveLine = FLine;
            std::string w = Word();
            if (w == "end") return node;
            if (w == "object" || w == "inherited" || w == "inline") {
                FPos = save;
                FLine = saveLine;
                node.Children.push_back(ParseObject());
                continue;
            }
            if (w.empty()) Fail("property name expected");
            SkipSpace();
            if (Peek() != '=') Fail("'=' expected after " + w);
            ++FPos;
            node.Props.emplace_back(w, Value());
        }
    }

    void ExpectEnd()
    {
        SkipSpace();
        if (FPos < FText.size()) Fail("text after the last 'end'");
    }

private:
    [[noreturn]] void Fail(const std::string& what)
    {
        throw EReadError("Form description, line " + IntToStr(FLine) + ": " + what);
    }
    char Peek() const { return FPos < FText.size() ? FText[FPos] : '\0'; }
    void SkipSpace()
    {
        while (FPos < FText.size() && static_cast<unsigned char>(FText[FPos]) <= ' ') {
            if (FText[FPos] == '\n') ++FLine;
            ++FPos;
        }
    }
    static bool IsWordChar(char c) { return isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }
    std::string Word()
    {
        SkipSpace();
        size_t start = FPos;
        while (FPos < FText.size() && IsWordChar(FText[FPos])) ++FPos;
        return FText.substr(start, FPos - start);
    }
    // Parts follow each other directly ('a'#13'b') or are joined by "+" across lines;
    // a blank alone ends the string (list items are strings side by side).
    std::string QuotedString()
    {
        std::string out;
        for (;;) {
            char c = Peek();
            if (c == '\'') {
                ++FPos;
                for (;;) {
                    if (FPos >= FText.size() || FText[FPos] == '\n') Fail("unterminated string");
                    if (FText[FPos] == '\'') {
                        if (FPos + 1 < FText.size() && FText[FPos + 1] == '\'') {
                            out += '\'';
                            FPos += 2;
                            continue;
                        }
                        ++FPos;
                        break;
                    }
                    out += FText[FPos++];
                }
            } else if (c == '#') {
                ++FPos;
                size_t start = FPos;
                while (isdigit(static_cast<unsigned char>(Peek()))) ++FPos;
                if (start == FPos) Fail("character code expected");
                long code = std::stol(FText.substr(start, FPos - start));
                out += code < 128 ? std::string(1, static_cast<char>(code)) : CodeToAnsi(code);
            } else {
                size_t save = FPos;
                int saveLine = FLine;
                SkipSpace();
                if (Peek() == '+') {
                    ++FPos;
                    SkipSpace();
                    if (Peek() != '\'' && Peek() != '#') Fail("string expected after '+'");
                    continue;
                }
                FPos = save;
                FLine = saveLine;
                return out;
            }
        }
    }
    TValue Value()
    {
        SkipSpace();
        TValue v;
        char c = Peek();
        if (c == '\'' || c == '#') {
            v.Kind = TValue::vaString;
            v.Text = QuotedString();
        } else if (c == '-' || c == '$' || isdigit(static_cast<unsigned char>(c))) {
            size_t start = FPos++;
            while (FPos < FText.size() && (isxdigit(static_cast<unsigned char>(FText[FPos])) || FText[FPos] == '.' ||
                                           FText[FPos] == 'e' || FText[FPos] == 'E'))
                ++FPos;
            std::string number = FText.substr(start, FPos - start);
            if (number.find('.') != std::string::npos) {
                v.Kind = TValue::vaFloat;
                v.Float = std::stod(number);
            } else {
                int32_t i;
                if (!TryStrToInt(number, i)) {
                    if (number[0] != '-' && number[0] != '$') v.Int = std::stoll(number);
                    else Fail("invalid number " + number);
                } else {
                    v.Int = i;
                }
                v.Kind = TValue::vaInt;
            }
        } else if (c == '[') {
            ++FPos;
            v.Kind = TValue::vaSet;
            for (;;) {
                SkipSpace();
                if (Peek() == ']') {
                    ++FPos;
                    break;
                }
                std::string w = Word();
                if (w.empty()) Fail("set member expected");
                v.Items.push_back(w);
                SkipSpace();
                if (Peek() == ',') ++FPos;
            }
        } else if (c == '{') {
            ++FPos;
            v.Kind = TValue::vaBinary;
            std::string hex;
            while (FPos < FText.size() && FText[FPos] != '}') {
                char h = FText[FPos++];
                if (h == '\n') ++FLine;
                if (isxdigit(static_cast<unsigned char>(h))) hex += h;
                else if (static_cast<unsigned char>(h) > ' ') Fail("hexadecimal digit expected");
            }
            if (FPos >= FText.size()) Fail("'}' expected");
            ++FPos;
            if (hex.size() % 2) Fail("odd number of hexadecimal digits");
            for (size_t i = 0; i < hex.size(); i += 2)
                v.Text += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        } else if (c == '(') {
            ++FPos;
            v.Kind = TValue::vaList;
            for (;;) {
                SkipSpace();
                if (Peek() == ')') {
                    ++FPos;
                    break;
                }
                if (Peek() != '\'' && Peek() != '#') Fail("only lists of strings are read");
                v.Items.push_back(QuotedString());
            }
        } else if (IsWordChar(c)) {
            v.Kind = TValue::vaIdent;
            v.Text = Word();
        } else {
            Fail(std::string("value expected, found '") + c + "'");
        }
        return v;
    }

    const std::string& FText;
    size_t FPos = 0;
    int FLine = 1;
};

// ---- reading --------------------------------------------------------------------------

const TPropInfo* FindProp(const std::string& className, const std::string& name)
{
    for (const TClassInfo* c = FindClassInfo(className); c; c = c->Parent.empty() ? nullptr : FindClassInfo(c->Parent))
        for (const TPropInfo& p : c->Props)
            if (_stricmp(p.Name.c_str(), name.c_str()) == 0) return &p;
    return nullptr;
}

// The registered class whose properties an object has: its own, or the nearest known one.
std::string KnownClass(TPersistent* o, const std::string& described)
{
    if (!described.empty() && FindClassInfo(described)) return described;
    if (FindClassInfo(o->ClassName())) return o->ClassName();
    if (dynamic_cast<TCustomForm*>(o)) return "TCustomForm";
    if (dynamic_cast<TStrings*>(o)) return "TStrings";
    return o->ClassName();
}

int64_t IntFromValue(const TPropInfo& p, const TValue& v)
{
    auto bad = [&]() -> EReadError { return EReadError("Invalid value for property " + p.Name); };
    switch (p.Kind) {
    case TPropInfo::pkBool:
        if (v.Kind != TValue::vaIdent) throw bad();
        if (_stricmp(v.Text.c_str(), "True") == 0) return 1;
        if (_stricmp(v.Text.c_str(), "False") == 0) return 0;
        throw bad();
    case TPropInfo::pkEnum:
        if (v.Kind == TValue::vaIdent)
            for (size_t i = 0; i < p.Names.size(); ++i)
                if (_stricmp(p.Names[i].c_str(), v.Text.c_str()) == 0) return static_cast<int64_t>(i);
        throw bad();
    case TPropInfo::pkSet: {
        if (v.Kind != TValue::vaSet) throw bad();
        int64_t bits = 0;
        for (const std::string& item : v.Items) {
            auto it = std::find_if(p.Names.begin(), p.Names.end(),
                                   [&](const std::string& n) { return _stricmp(n.c_str(), item.c_str()) == 0; });
            if (it == p.Names.end()) throw bad();
            bits |= int64_t(1) << (it - p.Names.begin());
        }
        return bits;
    }
    case TPropInfo::pkColor: {
        TColor c;
        if (v.Kind == TValue::vaIdent && IdentToColor(v.Text, c)) return c;
        if (v.Kind == TValue::vaInt) return static_cast<TColor>(v.Int);
        throw bad();
    }
    case TPropInfo::pkCharset:
    case TPropInfo::pkCursor: {
        int64_t n;
        if (v.Kind == TValue::vaInt) return v.Int;
        if (v.Kind == TValue::vaIdent && p.Kind == TPropInfo::pkCharset && IdentToInt(KCharsets, v.Text, n)) return n;
        if (v.Kind == TValue::vaIdent && p.Kind == TPropInfo::pkCursor && IdentToInt(KCursors, v.Text, n)) return n;
        throw bad();
    }
    default:
        if (v.Kind == TValue::vaInt) return v.Int;
        if (v.Kind == TValue::vaFloat) return static_cast<int64_t>(v.Float);
        throw bad();
    }
}

class Reader {
public:
    explicit Reader(TComponent* root) : FRoot(root) {}

    void Read(const TNode& node)
    {
        FRootClass = node.ClassName;
        FRoot->SetComponentState(csLoading | csReading);
        FLoaded.push_back(FRoot);
        {
            // A description that fails half-way leaves no component loading.
            ScopeExit failed([this]() {
                for (TComponent* c : FLoaded) c->ClearComponentState(csLoading | csReading);
            });
            if (!node.Name.empty()) FRoot->SetName(node.Name);
            ReadInto(FRoot, node, dynamic_cast<TWinControl*>(FRoot));
            failed.Dismiss();
        }
        for (TComponent* c : FLoaded) c->ClearComponentState(csReading);
        for (TComponent* c : FLoaded) c->Loaded();
    }

private:
    void ReadInto(TComponent* component, const TNode& node, TWinControl* parent)
    {
        std::string cls = KnownClass(component, component == FRoot ? std::string() : node.ClassName);
        for (const auto& prop : node.Props) {
            try {
                SetProperty(component, cls, prop.first, prop.second);
            } catch (const EReadError& e) {
                throw EReadError("Error reading " + (node.Name.empty() ? node.ClassName : node.Name) + "." +
                                 prop.first + ": " + e.Message());
            }
        }
        for (const TNode& child : node.Children) {
            TComponent* c = FRoot->FindComponent(child.Name);
            if (!c) {
                const TClassInfo* info = FindClassInfo(child.ClassName);
                if (!info || !info->Create) throw EClassNotFound("Class " + child.ClassName + " not found");
                c = info->Create(FRoot);
                c->AfterConstruction();
                c->SetComponentState(csLoading | csReading);
                c->SetName(child.Name);
            }
            FLoaded.push_back(c);
            auto* control = dynamic_cast<TControl*>(c);
            if (control && parent) control->SetParent(parent);
            auto* win = dynamic_cast<TWinControl*>(c);
            ReadInto(c, child, win ? win : parent);
        }
    }

    void SetProperty(TPersistent* object, const std::string& cls, const std::string& path, const TValue& v)
    {
        size_t dot = path.find('.');
        if (dot != std::string::npos) {
            const TPropInfo* p = FindProp(cls, path.substr(0, dot));
            if (!p || p->Kind != TPropInfo::pkClass)
                throw EReadError("Property " + path.substr(0, dot) + " does not exist");
            TPersistent* sub = p->GetObject(object);
            SetProperty(sub, KnownClass(sub, std::string()), path.substr(dot + 1), v);
            return;
        }
        const TPropInfo* p = FindProp(cls, path);
        if (!p) throw EReadError("Property " + path + " does not exist");
        switch (p->Kind) {
        case TPropInfo::pkString:
            if (v.Kind != TValue::vaString) throw EReadError("String expected");
            p->SetStr(object, v.Text);
            break;
        case TPropInfo::pkBinary:
            if (v.Kind != TValue::vaBinary) throw EReadError("Binary data expected");
            p->SetStr(object, v.Text);
            break;
        case TPropInfo::pkStrings:
            if (v.Kind != TValue::vaList) throw EReadError("List of strings expected");
            p->SetList(object, v.Items);
            break;
        case TPropInfo::pkClass:
            throw EReadError("Property " + path + " holds an object");
        case TPropInfo::pkEvent: {
            if (v.Kind != TValue::vaIdent) throw EReadError("Method name expected");
            auto it = FormMethods().find(Lower(FRootClass + "." + v.Text));
            if (it == FormMethods().end())
                throw EReadError("Method " + v.Text + " of " + FRootClass + " is not registered");
            TNotifyEvent e = it->second(FRoot);
            if (auto* t = dynamic_cast<TTimer*>(object)) t->SetOnTimer(e);
            else *p->Event(object) = e;
            break;
        }
        default:
            p->SetInt(object, IntFromValue(*p, v));
            break;
        }
    }

    TComponent* FRoot;
    std::string FRootClass;
    std::vector<TComponent*> FLoaded;
};

// ---- writing --------------------------------------------------------------------------

std::string Quote(const std::string& s)
{
    if (s.empty()) return "''";
    std::string out;
    bool inQuotes = false;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 32 && c < 128) {
            if (!inQuotes) out += '\'';
            inQuotes = true;
            out += c == '\'' ? "''" : std::string(1, static_cast<char>(c));
        } else {
            if (inQuotes) out += '\'';
            inQuotes = false;
            wchar_t w = 0;
            if (c < 128 || MultiByteToWideChar(CP_ACP, 0, &s[i], 1, &w, 1) != 1) w = c;
            out += "#" + std::to_string(static_cast<unsigned>(w));
        }
    }
    if (inQuotes) out += '\'';
    return out;
}

std::string FormatValue(const TPropInfo& p, int64_t v)
{
    switch (p.Kind) {
    case TPropInfo::pkBool: return v ? "True" : "False";
    case TPropInfo::pkEnum:
        return v >= 0 && static_cast<size_t>(v) < p.Names.size() ? p.Names[static_cast<size_t>(v)] : std::to_string(v);
    case TPropInfo::pkSet: {
        std::string out;
        for (size_t i = 0; i < p.Names.size(); ++i)
            if (v & (int64_t(1) << i)) out += (out.empty() ? "" : ", ") + p.Names[i];
        return "[" + out + "]";
    }
    case TPropInfo::pkColor: {
        std::string ident;
        return ColorToIdent(static_cast<TColor>(v), ident) ? ident : std::to_string(v);
    }
    case TPropInfo::pkCharset: {
        const char* n = IntToIdent(KCharsets, v);
        return n ? n : std::to_string(v);
    }
    case TPropInfo::pkCursor: {
        const char* n = IntToIdent(KCursors, v);
        return n ? n : std::to_string(v);
    }
    default: return std::to_string(v);
    }
}

class Writer {
public:
    explicit Writer(TComponent* root) : FRoot(root) {}

    std::string Write()
    {
        WriteComponent(FRoot, 0);
        return FOut.str();
    }

private:
    void WriteComponent(TComponent* c, int depth)
    {
        std::string pad(static_cast<size_t>(depth) * 2, ' ');
        FOut << pad << "object " << (c->Name().empty() ? "" : c->Name() + ": ") << c->ClassName() << "\r\n";
        WriteProperties(c, KnownClass(c, std::string()), "", pad + "  ");
        c->GetChildren([&](TComponent* child) { WriteComponent(child, depth + 1); }, FRoot);
        FOut << pad << "end\r\n";
    }

    void WriteProperties(TPersistent* o, const std::string& cls, const std::string& prefix, const std::string& pad)
    {
        for (const TPropInfo* p : PublishedProperties(cls)) {
            if (p->Stored && !p->Stored(o)) continue;
            std::string name = prefix + p->Name;
            switch (p->Kind) {
            case TPropInfo::pkClass: {
                TPersistent* sub = p->GetObject(o);
                WriteProperties(sub, KnownClass(sub, std::string()), name + ".", pad);
                break;
            }
            case TPropInfo::pkEvent: {
                const TNotifyEvent* e = p->Event(o);
                if (*e && !e->Name.empty()) FOut << pad << name << " = " << e->Name << "\r\n";
                break;
            }
            case TPropInfo::pkString: {
                std::string s = p->GetStr(o);
                if (p->HasDefault && s == p->DefaultStr) break;
                FOut << pad << name << " = " << Quote(s) << "\r\n";
                break;
            }
            case TPropInfo::pkBinary: {
                std::string bytes = p->GetStr(o);
                FOut << pad << name << " = {";
                static const char* hex = "0123456789ABCDEF";
                for (size_t i = 0; i < bytes.size(); ++i) {
                    if (i % 32 == 0) FOut << "\r\n" << pad << "  ";
                    unsigned char b = static_cast<unsigned char>(bytes[i]);
                    FOut << hex[b >> 4] << hex[b & 15];
                }
                FOut << "}\r\n";
                break;
            }
            case TPropInfo::pkStrings: {
                FOut << pad << name << " = (";
                for (const std::string& line : p->GetList(o)) FOut << "\r\n" << pad << "  " << Quote(line);
                FOut << ")\r\n";
                break;
            }
            default: {
                int64_t v = p->GetInt(o);
                if (p->HasDefault && v == p->DefaultInt) break;
                FOut << pad << name << " = " << FormatValue(*p, v) << "\r\n";
                break;
            }
            }
        }
    }

    TComponent* FRoot;
    std::ostringstream FOut;
};

}  // namespace

void RegisterClassInfo(TClassInfo info)
{
    std::string name = info.Name;
    Registry()[name] = std::move(info);
}

const TClassInfo* FindClassInfo(const std::string& className)
{
    EnsureRegistered();
    auto it = Registry().find(className);
    return it == Registry().end() ? nullptr : &it->second;
}

std::vector<const TPropInfo*> PublishedProperties(const std::string& className)
{
    std::vector<const TClassInfo*> chain;
    for (const TClassInfo* c = FindClassInfo(className); c; c = c->Parent.empty() ? nullptr : FindClassInfo(c->Parent))
        chain.insert(chain.begin(), c);
    std::vector<const TPropInfo*> props;
    for (const TClassInfo* c : chain)
        for (const TPropInfo& p : c->Props) {
            auto same = std::find_if(props.begin(), props.end(), [&](const TPropInfo* q) { return q->Name == p.Name; });
            if (same != props.end()) *same = &p;
            else props.push_back(&p);
        }
    return props;
}

void RegisterFormMethodImpl(const std::string& formClass, const std::string& methodName,
                            std::function<TNotifyEvent(TComponent*)> bind)
{
    FormMethods()[Lower(formClass + "." + methodName)] = std::move(bind);
}

void ReadComponentText(const std::string& text, TComponent* root)
{
    EnsureRegistered();
    std::string ansi = ToAnsi(text);
    if (ansi.compare(0, 4, "TPF0") == 0) throw EReadError("Binary form descriptions are not read");
    Parser parser(ansi);
    TNode node = parser.ParseObject();
    parser.ExpectEnd();
    Reader(root).Read(node);
}

void ReadComponentRes(const std::string& resourceName, TComponent* root)
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(module, resourceName.c_str(), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    HGLOBAL data = res ? LoadResource(module, res) : nullptr;
    const char* bytes = data ? static_cast<const char*>(LockResource(data)) : nullptr;
    if (!bytes) throw EResNotFound("Resource " + resourceName + " not found");
    ReadComponentText(std::string(bytes, SizeofResource(module, res)), root);
}

std::string WriteComponentText(TComponent* root)
{
    EnsureRegistered();
    return Writer(root).Write();
}
