#include "Graphics.h"

#include "TypInfo.h"

#include <cstring>

COLORREF ColorToRGB(TColor color)
{
    if (color < 0) return GetSysColor(color & 0xFF);
    return static_cast<COLORREF>(color) & 0xFFFFFF;
}

namespace {
struct ColorName {
    TColor color;
    const char* name;
};
const ColorName KColorNames[] = {
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
};
}  // namespace

bool IdentToColor(const std::string& ident, TColor& color)
{
    for (const auto& c : KColorNames)
        if (_stricmp(c.name, ident.c_str()) == 0) {
            color = c.color;
            return true;
        }
    // Aliases that share a value with a name above.
    if (_stricmp(ident.c_str(), "clLtGray") == 0) return color = clLtGray, true;
    if (_stricmp(ident.c_str(), "clDkGray") == 0) return color = clDkGray, true;
    return false;
}

bool ColorToIdent(TColor color, std::string& ident)
{
    for (const auto& c : KColorNames)
        if (c.color == color) {
            ident = c.name;
            return true;
        }
    return false;
}

int ScreenPixelsPerInch()
{
    WindowDC dc;
    int ppi = GetDeviceCaps(dc, LOGPIXELSY);
    return ppi > 0 ? ppi : 96;
}

void TGraphicsObject::Changing()
{
    if (FCanvas) FCanvas->Deselect(*this);
}

void TGraphicsObject::Changed() { OnChange(this); }

TFont::TFont() : FPixelsPerInch(ScreenPixelsPerInch()) {}

void TFont::Assign(const TPersistent& source)
{
    const auto* f = dynamic_cast<const TFont*>(&source);
    if (!f) {
        TPersistent::Assign(source);
        return;
    }
    if (f == this || Equals(*f)) return;
    FName = f->FName;
    FHeight = f->FHeight;
    FColor = f->FColor;
    FStyle = f->FStyle;
    FCharset = f->FCharset;
    FPitch = f->FPitch;
    Renew(FHandle);
}

bool TFont::Equals(const TFont& o) const
{
    return FName == o.FName && FHeight == o.FHeight && FColor == o.FColor && FStyle == o.FStyle &&
           FCharset == o.FCharset && FPitch == o.FPitch;
}

void TFont::SetName(const std::string& name)
{
    if (name == FName) return;
    FName = name;
    Renew(FHandle);
}

int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, FPixelsPerInch, 72)); }

void TFont::SetHeight(int height)
{
    if (height == FHeight) return;
    FHeight = height;
    Renew(FHandle);
}

void TFont::SetColor(TColor color)
{
    if (color == FColor) return;
    FColor = color;
    Changed();  // the colour is no part of the font object
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == FStyle) return;
    FStyle = style;
    Renew(FHandle);
}

void TFont::SetCharset(uint8_t charset)
{
    if (charset == FCharset) return;
    FCharset = charset;
    Renew(FHandle);
}

void TFont::SetPitch(TFontPitch pitch)
{
    if (pitch == FPitch) return;
    FPitch = pitch;
    Renew(FHandle);
}

HFONT TFont::Handle() const
{
    if (!FHandle.Get()) {
        LOGFONTA lf = {};
        lf.lfHeight = FHeight;
        lf.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = FStyle.Contains(fsItalic) ? 1 : 0;
        lf.lfUnderline = FStyle.Contains(fsUnderline) ? 1 : 0;
        lf.lfStrikeOut = FStyle.Contains(fsStrikeOut) ? 1 : 0;
        lf.lfCharSet = FCharset;
        lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
        lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
        lf.lfQuality = DEFAULT_QUALITY;
        lf.lfPitchAndFamily = FPitch == TFontPitch::fpFixed      ? FIXED_PITCH
                              : FPitch == TFontPitch::fpVariable ? VARIABLE_PITCH
                                                                 : DEFAULT_PITCH;
        lstrcpynA(lf.lfFaceName, FName.c_str(), LF_FACESIZE);
        FHandle.Reset(CreateFontIndirectA(&lf));
    }
    return FHandle.Get();
}

void TBrush::Assign(const TPersistent& source)
{
    const auto* b = dynamic_cast<const TBrush*>(&source);
    if (!b) return TPersistent::Assign(source);
    FColor = b->FColor;
    FStyle = b->FStyle;
    Renew(FHandle);
}

void TBrush::SetColor(TColor color)
{
    if (color == FColor) return;
    FColor = color;
    Renew(FHandle);
}

void TBrush::SetStyle(TBrushStyle style)
{
    if (style == FStyle) return;
    FStyle = style;
    Renew(FHandle);
}

HBRUSH TBrush::Handle() const
{
    // The stock null brush is the system's: borrowed, never held for deleting.
    if (FStyle == TBrushStyle::bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    if (!FHandle) FHandle.Reset(CreateSolidBrush(ColorToRGB(FColor)));
    return FHandle.Get();
}

void TPen::Assign(const TPersistent& source)
{
    const auto* p = dynamic_cast<const TPen*>(&source);
    if (!p) return TPersistent::Assign(source);
    FColor = p->FColor;
    FWidth = p->FWidth;
    Renew(FHandle);
}

void TPen::SetColor(TColor color)
{
    if (color == FColor) return;
    FColor = color;
    Renew(FHandle);
}

void TPen::SetWidth(int width)
{
    if (width == FWidth) return;
    FWidth = width;
    Renew(FHandle);
}

HPEN TPen::Handle() const
{
    if (!FHandle) FHandle.Reset(CreatePen(PS_SOLID, FWidth, ColorToRGB(FColor)));
    return FHandle.Get();
}

TCanvas::TCanvas()
{
    // A changed tool is put out of the DC before its object goes, and selected
    // again on the next drawing call.
    FFont.FCanvas = this;
    FBrush.FCanvas = this;
    FPen.FCanvas = this;
}

TCanvas::~TCanvas() { Deselect(); }

void TCanvas::Deselect()
{
    FPenSelected.reset();
    FBrushSelected.reset();
    FFontSelected.reset();
}

void TCanvas::Deselect(const TGraphicsObject& tool)
{
    if (&tool == &FFont) FFontSelected.reset();
    else if (&tool == &FBrush) FBrushSelected.reset();
    else if (&tool == &FPen) FPenSelected.reset();
}

HDC TCanvas::Handle()
{
    if (!FHandle) CreateHandle();
    return FHandle;
}

void TCanvas::SetHandle(HDC dc)
{
    if (dc == FHandle) return;
    Deselect();
    FHandle = dc;
}

void TCanvas::CreateHandle() { throw EInvalidOperation("Canvas does not allow drawing"); }

void TCanvas::RequireState()
{
    HDC dc = Handle();
    if (!FFontSelected) FFontSelected.emplace(dc, FFont.Handle());
    if (!FBrushSelected) FBrushSelected.emplace(dc, FBrush.Handle());
    if (!FPenSelected) FPenSelected.emplace(dc, FPen.Handle());
    SetTextColor(dc, ColorToRGB(FFont.Color()));
    SetBkColor(dc, ColorToRGB(FBrush.Color()));
    SetBkMode(dc, FBrush.Style() == TBrushStyle::bsClear ? TRANSPARENT : OPAQUE);
}

SIZE TCanvas::TextExtent(const std::string& text)
{
    RequireState();
    SIZE s = {0, 0};
    if (!GetTextExtentPoint32A(FHandle, text.c_str(), static_cast<int>(text.size()), &s))
        throw EOutOfResources("Cannot measure text");
    return s;
}

void TCanvas::TextOut(int x, int y, const std::string& text)
{
    RequireState();
    ::TextOutA(FHandle, x, y, text.c_str(), static_cast<int>(text.size()));
}

int TCanvas::TextRect(RECT& rect, const std::string& text, UINT flags)
{
    RequireState();
    return DrawTextA(FHandle, text.c_str(), static_cast<int>(text.size()), &rect, flags);
}

void TCanvas::FillRect(const RECT& r)
{
    RequireState();
    ::FillRect(FHandle, &r, FBrush.Handle());
}

void TCanvas::FrameRect(const RECT& r)
{
    RequireState();
    ::FrameRect(FHandle, &r, FBrush.Handle());
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2)
{
    RequireState();
    ::Rectangle(FHandle, x1, y1, x2, y2);
}

void TCanvas::MoveTo(int x, int y)
{
    RequireState();
    ::MoveToEx(FHandle, x, y, nullptr);
}

void TCanvas::LineTo(int x, int y)
{
    RequireState();
    ::LineTo(FHandle, x, y);
}

void TCanvas::Draw(int x, int y, TGraphic& graphic)
{
    if (graphic.Empty()) return;
    RequireState();
    RECT r = {x, y, x + graphic.Width(), y + graphic.Height()};
    graphic.Draw(FHandle, r);
}

// The canvas of a bitmap: a memory DC with the bitmap selected, made on first use.
class TBitmapCanvas : public TCanvas {
public:
    explicit TBitmapCanvas(TBitmap* owner) : FOwner(owner) {}

protected:
    void CreateHandle() override
    {
        if (!FOwner->FDC) {
            std::unique_ptr<MemoryDC> dc(new MemoryDC(nullptr));
            if (!*dc) throw EOutOfResources("Out of system resources");
            FOwner->FDC = std::move(dc);
        }
        // Again after the bitmap was given back for drawing elsewhere.
        if (!FOwner->FSelected) FOwner->FSelected.reset(new SelectGuard(*FOwner->FDC, FOwner->FHandle.Get()));
        SetHandle(*FOwner->FDC);
    }

private:
    TBitmap* FOwner;
};

TBitmap::TBitmap() = default;

TBitmap::~TBitmap()
{
    FCanvas.reset();
    FreeCanvasDC();
}

void TBitmap::FreeCanvasDC()
{
    if (FCanvas) FCanvas->SetHandle(nullptr);
    FSelected.reset();
    FDC.reset();
}

HBITMAP TBitmap::Handle() const
{
    if (FSelected) {
        // The canvas leaves the DC first, so that its next use selects the bitmap again.
        FCanvas->SetHandle(nullptr);
        FSelected.reset();
    }
    return FHandle.Get();
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas) FCanvas.reset(new TBitmapCanvas(this));
    return *FCanvas;
}

void TBitmap::SetSize(int w, int h)
{
    if (w < 0) w = 0;
    if (h < 0) h = 0;
    if (w == FWidth && h == FHeight) return;
    FreeCanvasDC();
    FHandle.Reset();
    FBits = nullptr;
    FWidth = w;
    FHeight = h;
    if (w > 0 && h > 0) {
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = w;
        bi.bmiHeader.biHeight = h;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP hb = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!hb) {
            FWidth = FHeight = 0;
            throw EOutOfResources("Out of system resources");
        }
        FHandle.Reset(hb);
        FBits = static_cast<uint8_t*>(bits);
        std::memset(FBits, 0xFF, static_cast<size_t>(w) * h * 4);
    }
    Changed();
}

COLORREF TBitmap::Pixel(int x, int y) const
{
    if (!FBits || x < 0 || y < 0 || x >= FWidth || y >= FHeight) return CLR_INVALID;
    GdiFlush();
    const uint8_t* p = FBits + (static_cast<size_t>(FHeight - 1 - y) * FWidth + x) * 4;
    return RGB(p[2], p[1], p[0]);
}

void TBitmap::SetPixel(int x, int y, COLORREF c)
{
    if (!FBits || x < 0 || y < 0 || x >= FWidth || y >= FHeight) return;
    GdiFlush();
    uint8_t* p = FBits + (static_cast<size_t>(FHeight - 1 - y) * FWidth + x) * 4;
    p[0] = GetBValue(c);
    p[1] = GetGValue(c);
    p[2] = GetRValue(c);
    p[3] = 0;
}

TColor TBitmap::TransparentColor() const
{
    if (Empty()) return clDefault;
    return static_cast<TColor>(Pixel(0, FHeight - 1));
}

void TBitmap::Assign(const TPersistent& source)
{
    const auto* b = dynamic_cast<const TBitmap*>(&source);
    if (!b) return TPersistent::Assign(source);
    if (b == this) return;
    SetSize(0, 0);
    if (!b->Empty()) {
        SetSize(b->FWidth, b->FHeight);
        GdiFlush();
        std::memcpy(FBits, b->FBits, static_cast<size_t>(FWidth) * FHeight * 4);
    }
    FTransparent = b->FTransparent;
    Changed();
}

void TBitmap::LoadFromDib(const BITMAPINFOHEADER* info, const void* bits)
{
    int w = info->biWidth, h = info->biHeight < 0 ? -info->biHeight : info->biHeight;
    if (w <= 0 || h <= 0 || w > 32768 || h > 32768) throw EInvalidGraphic("Bitmap image is not valid");
    SetSize(0, 0);
    SetSize(w, h);
    // GDI converts any DIB format into ours.
    int lines = SetDIBits(WindowDC(), Handle(), 0, static_cast<UINT>(h), bits,
                          reinterpret_cast<const BITMAPINFO*>(info), DIB_RGB_COLORS);
    if (lines == 0) throw EInvalidGraphic("Bitmap image is not valid");
    Changed();
}

void TBitmap::LoadFromResourceName(HINSTANCE instance, const std::string& name)
{
    HRSRC res = FindResourceA(instance, name.c_str(), MAKEINTRESOURCEA(2) /* RT_BITMAP */);
    HGLOBAL data = res ? LoadResource(instance, res) : nullptr;
    const auto* info = data ? static_cast<const BITMAPINFOHEADER*>(LockResource(data)) : nullptr;
    if (!info) throw EResNotFound("Resource " + name + " not found");
    DWORD size = SizeofResource(instance, res);
    if (size < sizeof(BITMAPINFOHEADER) || info->biSize < sizeof(BITMAPINFOHEADER))
        throw EInvalidGraphic("Bitmap image is not valid");
    size_t colors = info->biClrUsed ? info->biClrUsed : (info->biBitCount <= 8 ? (1u << info->biBitCount) : 0);
    if (info->biCompression == BI_BITFIELDS) colors = 3;
    const auto* bits = reinterpret_cast<const uint8_t*>(info) + info->biSize + colors * sizeof(RGBQUAD);
    LoadFromDib(info, bits);
}

void TBitmap::LoadFromBmpBytes(const std::string& bytes)
{
    if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) || bytes[0] != 'B' || bytes[1] != 'M')
        throw EInvalidGraphic("Bitmap image is not valid");
    BITMAPFILEHEADER fh;
    std::memcpy(&fh, bytes.data(), sizeof fh);
    if (fh.bfOffBits >= bytes.size()) throw EInvalidGraphic("Bitmap image is not valid");
    const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(bytes.data() + sizeof fh);
    LoadFromDib(info, bytes.data() + fh.bfOffBits);
}

std::string TBitmap::SaveToBmpBytes() const
{
    if (Empty()) return std::string();
    GdiFlush();
    // 24 bits per pixel, rows padded to four bytes, bottom-up.
    size_t stride = (static_cast<size_t>(FWidth) * 3 + 3) & ~size_t(3);
    size_t imageSize = stride * FHeight;
    BITMAPFILEHEADER fh = {};
    BITMAPINFOHEADER ih = {};
    fh.bfType = 0x4D42;
    fh.bfOffBits = sizeof fh + sizeof ih;
    fh.bfSize = static_cast<DWORD>(fh.bfOffBits + imageSize);
    ih.biSize = sizeof ih;
    ih.biWidth = FWidth;
    ih.biHeight = FHeight;
    ih.biPlanes = 1;
    ih.biBitCount = 24;
    ih.biCompression = BI_RGB;
    ih.biSizeImage = static_cast<DWORD>(imageSize);
    std::string out(reinterpret_cast<const char*>(&fh), sizeof fh);
    out.append(reinterpret_cast<const char*>(&ih), sizeof ih);
    std::string row(stride, '\0');
    for (int y = 0; y < FHeight; ++y) {
        const uint8_t* src = FBits + static_cast<size_t>(y) * FWidth * 4;
        for (int x = 0; x < FWidth; ++x) {
            row[x * 3] = static_cast<char>(src[x * 4]);
            row[x * 3 + 1] = static_cast<char>(src[x * 4 + 1]);
            row[x * 3 + 2] = static_cast<char>(src[x * 4 + 2]);
        }
        out += row;
    }
    return out;
}

void TBitmap::Draw(HDC dc, const RECT& r)
{
    if (Empty()) return;
    RECT src = {0, 0, FWidth, FHeight};
    if (r.right - r.left == FWidth && r.bottom - r.top == FHeight) {
        DrawPart(dc, r.left, r.top, src, FTransparent);
        return;
    }
    MemoryDC mem(dc);
    SelectGuard sel(mem, Handle());
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, mem, 0, 0, FWidth, FHeight, SRCCOPY);
}

void TBitmap::DrawPart(HDC dc, int x, int y, const RECT& source, bool transparent)
{
    if (Empty()) return;
    int w = source.right - source.left, h = source.bottom - source.top;
    MemoryDC mem(dc);
    SelectGuard sel(mem, Handle());
    if (!transparent) {
        BitBlt(dc, x, y, w, h, mem, source.left, source.top, SRCCOPY);
        return;
    }
    // A monochrome copy where the transparent colour is white.
    MemoryDC maskDC(dc);
    OwnedBitmap mask(CreateBitmap(w, h, 1, 1, nullptr));
    SelectGuard selMask(maskDC, mask.Get());
    SetBkColor(mem, static_cast<COLORREF>(TransparentColor()));
    BitBlt(maskDC, 0, 0, w, h, mem, source.left, source.top, SRCCOPY);
    TransparentStretchBlt(dc, x, y, w, h, mem, source.left, source.top, w, h, maskDC, 0, 0);
}

void TBitmap::Mask(TColor transparentColor)
{
    if (Empty()) return;
    COLORREF key = ColorToRGB(transparentColor);
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) SetPixel(x, y, Pixel(x, y) == key ? RGB(255, 255, 255) : RGB(0, 0, 0));
    Changed();
}

void TransparentStretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int srcX, int srcY, int srcW, int srcH,
                           HDC mask, int maskX, int maskY)
{
    // dst ^ src, then black where the mask is black, then ^ src again: the
    // source where the mask is black, the destination untouched where it is white.
    // A monochrome mask turns into text colour (0 bits) and background colour (1 bits).
    SavedDC saved(dst);
    SetTextColor(dst, RGB(0, 0, 0));
    SetBkColor(dst, RGB(255, 255, 255));
    SetStretchBltMode(dst, COLORONCOLOR);
    StretchBlt(dst, x, y, w, h, src, srcX, srcY, srcW, srcH, SRCINVERT);
    StretchBlt(dst, x, y, w, h, mask, maskX, maskY, srcW, srcH, SRCAND);
    StretchBlt(dst, x, y, w, h, src, srcX, srcY, srcW, srcH, SRCINVERT);
}

TIcon::~TIcon() = default;

void TIcon::SetHandle(HICON icon)
{
    FOwned.Reset();
    FBorrowed = IconHandle(icon);
    Changed();
}

void TIcon::TakeHandle(OwnedIcon icon)
{
    FBorrowed = IconHandle();
    FOwned = std::move(icon);
    Changed();
}

void TIcon::Assign(const TPersistent& source)
{
    const auto* i = dynamic_cast<const TIcon*>(&source);
    if (!i) return TPersistent::Assign(source);
    if (i == this) return;
    if (i->FOwned) TakeHandle(OwnedIcon(CopyIcon(i->FOwned.Get())));
    else SetHandle(i->FBorrowed.Get());
}

static SIZE IconSize(HICON icon)
{
    SIZE s = {0, 0};
    ICONINFO ii;
    if (icon && GetIconInfo(icon, &ii)) {
        // GetIconInfo hands over copies of both bitmaps.
        OwnedBitmap color(ii.hbmColor), mask(ii.hbmMask);
        BITMAP bm;
        if (GetObjectA(mask.Get(), sizeof bm, &bm)) {
            s.cx = bm.bmWidth;
            s.cy = color ? bm.bmHeight : bm.bmHeight / 2;
        }
    }
    return s;
}

int TIcon::Width() const { return IconSize(Handle()).cx; }
int TIcon::Height() const { return IconSize(Handle()).cy; }

void TIcon::Draw(HDC dc, const RECT& r)
{
    if (HICON icon = Handle()) DrawIconEx(dc, r.left, r.top, icon, r.right - r.left, r.bottom - r.top, 0, nullptr, DI_NORMAL);
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::SetGraphic(TGraphic* g)
{
    FGraphic.reset(g);
    if (g) g->OnChange = [this](TObject*) { OnChange(this); };
    OnChange(this);
}

TBitmap& TPicture::Bitmap()
{
    auto* b = dynamic_cast<TBitmap*>(FGraphic.get());
    if (!b) {
        b = new TBitmap();
        SetGraphic(b);
    }
    return *b;
}

TIcon& TPicture::Icon()
{
    auto* i = dynamic_cast<TIcon*>(FGraphic.get());
    if (!i) {
        i = new TIcon();
        SetGraphic(i);
    }
    return *i;
}

void TPicture::Assign(const TPersistent& source)
{
    if (const auto* p = dynamic_cast<const TPicture*>(&source)) {
        if (!p->FGraphic) SetGraphic(nullptr);
        else Assign(*p->FGraphic);
    } else if (const auto* b = dynamic_cast<const TBitmap*>(&source)) {
        Bitmap().Assign(*b);
    } else if (const auto* i = dynamic_cast<const TIcon*>(&source)) {
        Icon().Assign(*i);
    } else {
        TPersistent::Assign(source);
    }
}

std::string TPicture::Data() const
{
    const auto* b = dynamic_cast<const TBitmap*>(FGraphic.get());
    if (!b || b->Empty()) return std::string();
    std::string bmp = b->SaveToBmpBytes();
    std::string out;
    out += static_cast<char>(7);
    out += "TBitmap";
    uint32_t n = static_cast<uint32_t>(bmp.size());
    out.append(reinterpret_cast<const char*>(&n), 4);
    return out + bmp;
}

void TPicture::SetData(const std::string& data)
{
    if (data.empty()) {
        SetGraphic(nullptr);
        return;
    }
    size_t nameLen = static_cast<uint8_t>(data[0]);
    if (data.size() < 1 + nameLen) throw EInvalidGraphic("Picture data is not valid");
    std::string cls = data.substr(1, nameLen);
    if (cls != "TBitmap") throw EInvalidGraphic("Unknown picture class " + cls);
    std::string rest = data.substr(1 + nameLen);
    if (rest.size() < 4) throw EInvalidGraphic("Picture data is not valid");
    uint32_t n;
    std::memcpy(&n, rest.data(), 4);
    if (rest.size() - 4 < n) throw EInvalidGraphic("Picture data is not valid");
    std::unique_ptr<TBitmap> b(new TBitmap());
    b->LoadFromBmpBytes(rest.substr(4, n));
    SetGraphic(b.release());
}

namespace {
const TIdentValue KCharsets[] = {
    {"ANSI_CHARSET", 0},        {"DEFAULT_CHARSET", 1},   {"SYMBOL_CHARSET", 2},  {"MAC_CHARSET", 77},
    {"SHIFTJIS_CHARSET", 128},  {"HANGEUL_CHARSET", 129}, {"GB2312_CHARSET", 134}, {"CHINESEBIG5_CHARSET", 136},
    {"GREEK_CHARSET", 161},     {"TURKISH_CHARSET", 162}, {"HEBREW_CHARSET", 177}, {"ARABIC_CHARSET", 178},
    {"BALTIC_CHARSET", 186},    {"RUSSIAN_CHARSET", 204}, {"THAI_CHARSET", 222},   {"EASTEUROPE_CHARSET", 238},
    {"OEM_CHARSET", 255},
};

// The published properties of this unit's classes, for form descriptions.
[[maybe_unused]] const bool registered = [] {
    RegisterPropIdents(
        TPropInfo::pkColor,
        [](const std::string& ident, int64_t& value) {
            TColor c;
            if (!IdentToColor(ident, c)) return false;
            value = c;
            return true;
        },
        [](int64_t value, std::string& ident) { return ColorToIdent(static_cast<TColor>(value), ident); });
    RegisterPropIdents(TPropInfo::pkCharset, KCharsets);
    RegisterClassInfo<TFont>({"TFont", "", nullptr,
                       {IntProp<TFont>("Charset", TPropInfo::pkCharset, [](TFont* f) { return f->Charset(); },
                                   [](TFont* f, int64_t v) { f->SetCharset(static_cast<uint8_t>(v)); }),
                        IntProp<TFont>("Color", TPropInfo::pkColor, [](TFont* f) { return f->Color(); },
                                   [](TFont* f, int64_t v) { f->SetColor(static_cast<TColor>(v)); }),
                        IntProp<TFont>("Height", TPropInfo::pkInt, [](TFont* f) { return f->Height(); },
                                   [](TFont* f, int64_t v) { f->SetHeight(static_cast<int>(v)); }),
                        StrProp<TFont>("Name", [](TFont* f) { return f->Name(); },
                                   [](TFont* f, const std::string& v) { f->SetName(v); }, false),
                        StoredWhen(IntProp<TFont>("Size", TPropInfo::pkInt, [](TFont* f) { return f->Size(); },
                                              [](TFont* f, int64_t v) { f->SetSize(static_cast<int>(v)); }),
                                   [](TPersistent*) { return false; }),
                        Names(SetProp<TFont>("Style", [](TFont* f) { return f->Style(); },
                                         [](TFont* f, TFontStyles v) { f->SetStyle(v); }),
                              EnumNames<fsStrikeOut>({"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}))}});
    TPropInfo bitmapData;
    bitmapData.Name = "Data";
    bitmapData.Kind = TPropInfo::pkBinary;
    bitmapData.GetStr = [](TPersistent* o) {
        std::string bmp = PropObject<TBitmap>(o)->SaveToBmpBytes();
        if (bmp.empty()) return bmp;
        uint32_t n = static_cast<uint32_t>(bmp.size());
        return std::string(reinterpret_cast<const char*>(&n), 4) + bmp;
    };
    bitmapData.SetStr = [](TPersistent* o, const std::string& v) {
        if (v.size() < 4) throw EReadError("Bitmap data is not valid");
        PropObject<TBitmap>(o)->LoadFromBmpBytes(v.substr(4));
    };
    bitmapData.Stored = [](TPersistent* o) { return !PropObject<TBitmap>(o)->Empty(); };
    RegisterClassInfo<TBitmap>({"TBitmap", "", nullptr, {bitmapData}});
    TPropInfo pictureData;
    pictureData.Name = "Data";
    pictureData.Kind = TPropInfo::pkBinary;
    pictureData.GetStr = [](TPersistent* o) { return PropObject<TPicture>(o)->Data(); };
    pictureData.SetStr = [](TPersistent* o, const std::string& v) { PropObject<TPicture>(o)->SetData(v); };
    pictureData.Stored = [](TPersistent* o) { return !PropObject<TPicture>(o)->Data().empty(); };
    RegisterClassInfo<TPicture>({"TPicture", "", nullptr, {pictureData}});
    return true;
}();
}  // namespace
