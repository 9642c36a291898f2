// The rich edit of ComCtrls.h: its text and paragraph attributes and its lines.
#include "ComCtrls.h"

#include <cstring>

#include "ComCtrlsDetail.h"
#include "TypInfo.h"

using namespace ComCtrlsDetail;

namespace {

// The lines of a rich edit, read from its window.
class TRichEditStrings : public TStrings {
public:
    explicit TRichEditStrings(TCustomRichEdit* edit) : FEdit(edit) {}
    std::string ClassName() const override { return "TRichEditStrings"; }

    int Count() const override
    {
        HWND h = FEdit->Handle();
        int n = static_cast<int>(SendMessageA(h, EM_GETLINECOUNT, 0, 0));
        if (n > 0) {
            LRESULT start = SendMessageA(h, EM_LINEINDEX, n - 1, 0);
            if (SendMessageA(h, EM_LINELENGTH, start, 0) == 0) --n;
        }
        return n;
    }

    std::string Get(int index) const override
    {
        HWND h = FEdit->Handle();
        LRESULT start = SendMessageA(h, EM_LINEINDEX, index, 0);
        if (start < 0) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
        int len = static_cast<int>(SendMessageA(h, EM_LINELENGTH, start, 0));
        std::string buf(static_cast<size_t>(len) + 4, '\0');
        WORD size = static_cast<WORD>(buf.size());
        std::memcpy(&buf[0], &size, sizeof size);
        int got = static_cast<int>(SendMessageA(h, EM_GETLINE, index, reinterpret_cast<LPARAM>(&buf[0])));
        buf.resize(static_cast<size_t>(got > 0 ? got : 0));
        while (!buf.empty() && (buf.back() == '\r' || buf.back() == '\n')) buf.pop_back();
        return buf;
    }

    void Insert(int index, const std::string& s) override
    {
        HWND h = FEdit->Handle();
        int count = Count();
        std::string text;
        LRESULT pos;
        if (index < count) {
            pos = SendMessageA(h, EM_LINEINDEX, index, 0);
            text = s + "\r\n";
        } else {
            pos = FEdit->GetTextLen();
            text = pos > 0 ? "\r\n" + s : s;
        }
        CHARRANGE r = {static_cast<LONG>(pos), static_cast<LONG>(pos)};
        SendMessageA(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        SendMessageA(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
    }

    void Delete(int index) override
    {
        HWND h = FEdit->Handle();
        LRESULT start = SendMessageA(h, EM_LINEINDEX, index, 0);
        if (start < 0) throw EListError("List index out of bounds (" + IntToStr(index) + ")");
        LRESULT next = SendMessageA(h, EM_LINEINDEX, index + 1, 0);
        if (next < 0) next = FEdit->GetTextLen();
        CHARRANGE r = {static_cast<LONG>(start), static_cast<LONG>(next)};
        SendMessageA(h, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
        SendMessageA(h, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
    }

    void Clear() override { SetWindowTextA(FEdit->Handle(), ""); }

    void SetText(const std::string& text) override { SetWindowTextA(FEdit->Handle(), text.c_str()); }

private:
    TCustomRichEdit* FEdit;
};

}  // namespace

CHARFORMAT2A TTextAttributes::Get() const
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.cbSize = sizeof f;
    SendMessageA(FOwner->Handle(), EM_GETCHARFORMAT, FType == atSelected ? SCF_SELECTION : SCF_DEFAULT,
                 reinterpret_cast<LPARAM>(&f));
    return f;
}

void TTextAttributes::Set(CHARFORMAT2A& f) const
{
    f.cbSize = sizeof f;
    WPARAM which = FType == atSelected ? SCF_SELECTION : FType == atAll ? SCF_ALL : SCF_DEFAULT;
    SendMessageA(FOwner->Handle(), EM_SETCHARFORMAT, which, reinterpret_cast<LPARAM>(&f));
}

TFontStyles TTextAttributes::Style() const
{
    CHARFORMAT2A f = Get();
    TFontStyles s;
    if (f.dwEffects & CFE_BOLD) s += fsBold;
    if (f.dwEffects & CFE_ITALIC) s += fsItalic;
    if (f.dwEffects & CFE_UNDERLINE) s += fsUnderline;
    if (f.dwEffects & CFE_STRIKEOUT) s += fsStrikeOut;
    return s;
}

void TTextAttributes::SetStyle(TFontStyles style)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;
    if (style.Contains(fsBold)) f.dwEffects |= CFE_BOLD;
    if (style.Contains(fsItalic)) f.dwEffects |= CFE_ITALIC;
    if (style.Contains(fsUnderline)) f.dwEffects |= CFE_UNDERLINE;
    if (style.Contains(fsStrikeOut)) f.dwEffects |= CFE_STRIKEOUT;
    Set(f);
}

TColor TTextAttributes::Color() const
{
    CHARFORMAT2A f = Get();
    if (f.dwEffects & CFE_AUTOCOLOR) return clWindowText;
    return static_cast<TColor>(f.crTextColor);
}

void TTextAttributes::SetColor(TColor color)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_COLOR;
    if (color == clWindowText || color == clDefault) f.dwEffects = CFE_AUTOCOLOR;
    else f.crTextColor = ColorToRGB(color);
    Set(f);
}

std::string TTextAttributes::Name() const { return Get().szFaceName; }

void TTextAttributes::SetName(const std::string& name)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_FACE;
    lstrcpynA(f.szFaceName, name.c_str(), LF_FACESIZE);
    Set(f);
}

int TTextAttributes::Size() const { return (Get().yHeight + 10) / 20; }

void TTextAttributes::SetSize(int points)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_SIZE;
    f.yHeight = points * 20;
    Set(f);
}

uint8_t TTextAttributes::Charset() const { return Get().bCharSet; }

void TTextAttributes::SetCharset(uint8_t charset)
{
    CHARFORMAT2A f;
    std::memset(&f, 0, sizeof f);
    f.dwMask = CFM_CHARSET;
    f.bCharSet = charset;
    Set(f);
}

void TTextAttributes::Assign(const TPersistent& source)
{
    if (const auto* font = dynamic_cast<const TFont*>(&source)) {
        CHARFORMAT2A f;
        std::memset(&f, 0, sizeof f);
        f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
        TFontStyles s = font->Style();
        if (s.Contains(fsBold)) f.dwEffects |= CFE_BOLD;
        if (s.Contains(fsItalic)) f.dwEffects |= CFE_ITALIC;
        if (s.Contains(fsUnderline)) f.dwEffects |= CFE_UNDERLINE;
        if (s.Contains(fsStrikeOut)) f.dwEffects |= CFE_STRIKEOUT;
        if (font->Color() == clWindowText || font->Color() == clDefault) f.dwEffects |= CFE_AUTOCOLOR;
        else f.crTextColor = ColorToRGB(font->Color());
        lstrcpynA(f.szFaceName, font->Name().c_str(), LF_FACESIZE);
        // Twips of the font's exact pixel height, so the text is drawn as the font is.
        int pixels = font->Height() < 0 ? -font->Height() : MulDiv(font->Height(), 3, 4);
        f.yHeight = MulDiv(pixels, 1440, font->PixelsPerInch());
        Set(f);
    } else if (const auto* a = dynamic_cast<const TTextAttributes*>(&source)) {
        CHARFORMAT2A f = a->Get();
        f.dwMask = CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT | CFM_COLOR | CFM_FACE | CFM_SIZE;
        Set(f);
    } else {
        TPersistent::Assign(source);
    }
}

TAlignment TParaAttributes::Alignment() const
{
    PARAFORMAT2 p;
    std::memset(&p, 0, sizeof p);
    p.cbSize = sizeof p;
    SendMessageA(FOwner->Handle(), EM_GETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&p));
    switch (p.wAlignment) {
    case PFA_RIGHT: return taRightJustify;
    case PFA_CENTER: return taCenter;
    default: return taLeftJustify;
    }
}

void TParaAttributes::SetAlignment(TAlignment alignment)
{
    PARAFORMAT2 p;
    std::memset(&p, 0, sizeof p);
    p.cbSize = sizeof p;
    p.dwMask = PFM_ALIGNMENT;
    p.wAlignment = ByAlignment<WORD>(alignment, PFA_LEFT, PFA_RIGHT, PFA_CENTER);
    SendMessageA(FOwner->Handle(), EM_SETPARAFORMAT, 0, reinterpret_cast<LPARAM>(&p));
}

TCustomRichEdit::TCustomRichEdit(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TRichEditStrings(this))
{
    FWidth = 185;
    FHeight = 89;
    SetColor(clWindow);
}

TCustomRichEdit::~TCustomRichEdit() { Destroying(); }

void TCustomRichEdit::CreateParams(TCreateParams& p)
{
    LoadRichEditLibrary();
    TCustomEdit::CreateParams(p);
    p.SysClassName = "RichEdit20A";
    p.Style &= ~static_cast<DWORD>(ES_AUTOHSCROLL);
    p.Style |= ES_MULTILINE;
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) p.Style |= WS_VSCROLL | ES_AUTOVSCROLL;
    if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) p.Style |= WS_HSCROLL;
    if (!FWordWrap) p.Style |= ES_AUTOHSCROLL;
}

void TCustomRichEdit::HandleCreated()
{
    HWND h = Handle();
    SendMessageA(h, EM_EXLIMITTEXT, 0, 0x7FFFFFF0);
    SendMessageA(h, EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
    SendMessageA(h, EM_SETTARGETDEVICE, 0, FWordWrap ? 0 : 1);
}

void TCustomRichEdit::ApplyFont()
{
    if (!HandleAllocated()) return;
    FDefAttributes.Assign(Font());
    TTextAttributes all(this, atAll);
    all.Assign(Font());
}

void TCustomRichEdit::ColorChanged()
{
    TCustomEdit::ColorChanged();
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETBKGNDCOLOR, 0, static_cast<LPARAM>(ColorToRGB(Color())));
}

void TCustomRichEdit::SetWordWrap(bool v)
{
    FWordWrap = v;
    // A target line width of 0 wraps at the window's edge; 1 never wraps.
    if (HandleAllocated()) SendMessageA(Handle(), EM_SETTARGETDEVICE, 0, v ? 0 : 1);
}

void TCustomRichEdit::SetScrollBars(TScrollStyle s)
{
    if (s == FScrollBars) return;
    FScrollBars = s;
    if (HandleAllocated()) ApplyScrollBars();
}

void TCustomRichEdit::ApplyScrollBars()
{
    HWND h = Handle();
    bool v = FScrollBars == ssVertical || FScrollBars == ssBoth;
    bool hz = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
    LONG_PTR style = GetWindowLongPtrA(h, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VSCROLL | WS_HSCROLL);
    if (v) style |= WS_VSCROLL | ES_AUTOVSCROLL;
    if (hz) style |= WS_HSCROLL;
    SetWindowLongPtrA(h, GWL_STYLE, style);
    SendMessageA(h, EM_SHOWSCROLLBAR, SB_VERT, v);
    SendMessageA(h, EM_SHOWSCROLLBAR, SB_HORZ, hz);
    SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

int TCustomRichEdit::GetTextLen()
{
    GETTEXTLENGTHEX g = {GTL_NUMCHARS | GTL_PRECISE, CP_ACP};
    return static_cast<int>(SendMessageA(Handle(), EM_GETTEXTLENGTHEX, reinterpret_cast<WPARAM>(&g), 0));
}

int TCustomRichEdit::SelStart()
{
    CHARRANGE r = {0, 0};
    SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r.cpMin;
}

void TCustomRichEdit::SetSelStart(int v)
{
    CHARRANGE r = {v, v};
    SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

int TCustomRichEdit::SelLength()
{
    CHARRANGE r = {0, 0};
    SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    return r.cpMax - r.cpMin;
}

void TCustomRichEdit::SetSelLength(int v)
{
    CHARRANGE r = {0, 0};
    SendMessageA(Handle(), EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&r));
    r.cpMax = r.cpMin + v;
    SendMessageA(Handle(), EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
}

std::string TCustomRichEdit::SelText()
{
    int len = SelLength();
    // Two bytes per character leave room for any multi-byte code page.
    std::string buf(static_cast<size_t>(len) * 2 + 1, '\0');
    LRESULT n = SendMessageA(Handle(), EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(&buf[0]));
    buf.resize(static_cast<size_t>(n > 0 ? n : 0));
    return buf;
}

void TCustomRichEdit::SetSelText(const std::string& s)
{
    SendMessageA(Handle(), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(s.c_str()));
}

void ComCtrlsDetail::RegisterRichEdit()
{
    RegisterClassInfo<TRichEdit>(
        {"TRichEdit",
         "TWinControl",
         [](TComponent* o) { return new TRichEdit(o); },
         {Default(Names(IntProp<TRichEdit>("BorderStyle", TPropInfo::pkEnum, [](TRichEdit* e) { return e->BorderStyle(); },
                                       [](TRichEdit* e, int64_t v) {
                                           e->SetBorderStyle(static_cast<TBorderStyle>(v));
                                       }),
                        BorderStyleNames()),
                  bsSingle),
          ObjectProp<TRichEdit>("Lines", [](TRichEdit* e) { return &e->Lines(); }),
          Default(IntProp<TRichEdit>("ReadOnly", TPropInfo::pkBool, [](TRichEdit* e) { return e->ReadOnly(); },
                                 [](TRichEdit* e, int64_t v) { e->SetReadOnly(v != 0); }),
                  0),
          Default(Names(IntProp<TRichEdit>("ScrollBars", TPropInfo::pkEnum, [](TRichEdit* e) { return e->ScrollBars(); },
                                       [](TRichEdit* e, int64_t v) {
                                           e->SetScrollBars(static_cast<TScrollStyle>(v));
                                       }),
                        EnumNames<ssBoth>({"ssNone", "ssHorizontal", "ssVertical", "ssBoth"})),
                  ssNone),
          Default(IntProp<TRichEdit>("WordWrap", TPropInfo::pkBool, [](TRichEdit* e) { return e->WordWrap(); },
                                 [](TRichEdit* e, int64_t v) { e->SetWordWrap(v != 0); }),
                  1)}});
    OverrideDefault("TRichEdit", "Color", clWindow);
    OverrideDefault("TRichEdit", "TabStop", 1);
    OverrideStored("TRichEdit", "Caption", [](TPersistent*) { return false; });
}
