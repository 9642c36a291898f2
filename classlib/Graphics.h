#pragma once
// Colours, fonts, brushes, pens, canvases and the pictures drawn on them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

#include "Classes.h"
#include "Handles.h"

CLASSLIB_EXCEPTION(EInvalidGraphic, Exception)

// An RGB colour is blue * 65536 + green * 256 + red; a system colour is
// 0x80000000 plus its system-colour index.
using TColor = int32_t;
constexpr TColor RGBColor(int r, int g, int b) { return r | (g << 8) | (b << 16); }
constexpr TColor SysColor(int index) { return static_cast<TColor>(0x80000000u | static_cast<uint32_t>(index)); }

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clMaroon = RGBColor(128, 0, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clOlive = RGBColor(128, 128, 0);
constexpr TColor clNavy = RGBColor(0, 0, 128);
constexpr TColor clPurple = RGBColor(128, 0, 128);
constexpr TColor clTeal = RGBColor(0, 128, 128);
constexpr TColor clGray = RGBColor(128, 128, 128);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clFuchsia = RGBColor(255, 0, 255);
constexpr TColor clAqua = RGBColor(0, 255, 255);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clLtGray = RGBColor(192, 192, 192);
constexpr TColor clDkGray = RGBColor(128, 128, 128);
constexpr TColor clMoneyGreen = RGBColor(192, 220, 192);
constexpr TColor clSkyBlue = RGBColor(166, 202, 240);
constexpr TColor clCream = RGBColor(255, 251, 240);
constexpr TColor clMedGray = RGBColor(160, 160, 164);

constexpr TColor clScrollBar = SysColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SysColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SysColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SysColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SysColor(COLOR_MENU);
constexpr TColor clWindow = SysColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SysColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SysColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SysColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SysColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SysColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SysColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SysColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SysColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SysColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SysColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SysColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SysColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SysColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SysColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SysColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SysColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SysColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SysColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SysColor(COLOR_INFOBK);
constexpr TColor clHotLight = SysColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SysColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SysColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SysColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SysColor(COLOR_MENUBAR);
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

// The RGB value a colour stands for now (system colours looked up).
COLORREF ColorToRGB(TColor color);
// Colour identifiers of form descriptions; false when the text names none.
bool IdentToColor(const std::string& ident, TColor& color);
bool ColorToIdent(TColor color, std::string& ident);

enum TFontStyle : uint8_t { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum class TFontPitch { fpDefault, fpVariable, fpFixed };

class TCanvas;

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    // The tool's object no longer matches it: the canvas whose tool this is puts
    // it out of its DC (an object selected into a DC cannot be deleted), then it
    // is freed, to be made again on next use, and the change is announced.
    template <class Handle>
    void Renew(Handle& handle)
    {
        Changing();
        handle.Reset();
        Changed();
    }
    void Changed();

private:
    void Changing();

    friend class TCanvas;
    TCanvas* FCanvas = nullptr;
};

class TFont : public TGraphicsObject {
public:
    TFont();
    std::string ClassName() const override { return "TFont"; }
    void Assign(const TPersistent& source) override;
    bool Equals(const TFont& other) const;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    int Size() const;
    void SetSize(int points);
    int Height() const { return FHeight; }
    void SetHeight(int height);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    uint8_t Charset() const { return FCharset; }
    void SetCharset(uint8_t charset);
    TFontPitch Pitch() const { return FPitch; }
    void SetPitch(TFontPitch pitch);
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int ppi) { FPixelsPerInch = ppi; }
    // The font object, made on first use and kept until the font changes.
    HFONT Handle() const;

private:
    std::string FName = "MS Sans Serif";
    int FHeight = -11;
    TColor FColor = clWindowText;
    TFontStyles FStyle;
    uint8_t FCharset = DEFAULT_CHARSET;
    TFontPitch FPitch = TFontPitch::fpDefault;
    int FPixelsPerInch = 96;
    mutable OwnedFont FHandle;
};

enum class TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
public:
    std::string ClassName() const override { return "TBrush"; }
    void Assign(const TPersistent& source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TBrushStyle Style() const { return FStyle; }
    void SetStyle(TBrushStyle style);
    HBRUSH Handle() const;

private:
    TColor FColor = clWhite;
    TBrushStyle FStyle = TBrushStyle::bsSolid;
    mutable OwnedBrush FHandle;
};

class TPen : public TGraphicsObject {
public:
    std::string ClassName() const override { return "TPen"; }
    void Assign(const TPersistent& source) override;
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    int Width() const { return FWidth; }
    void SetWidth(int width);
    HPEN Handle() const;

private:
    TColor FColor = clBlack;
    int FWidth = 1;
    mutable OwnedPen FHandle;
};

class TGraphic;

// Drawing on a DC with a font, brush and pen that are selected when drawing needs them.
class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    std::string ClassName() const override { return "TCanvas"; }

    HDC Handle();
    void SetHandle(HDC dc);
    bool HandleAllocated() const { return FHandle != nullptr; }
    TFont& Font() { return FFont; }
    TBrush& Brush() { return FBrush; }
    TPen& Pen() { return FPen; }

    SIZE TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }
    void TextOut(int x, int y, const std::string& text);
    // DrawText with its DT_ flags in the rectangle; DT_CALCRECT gives the rectangle
    // the text needs. Returns the text's height.
    int TextRect(RECT& rect, const std::string& text, UINT flags);
    void FillRect(const RECT& r);
    void FrameRect(const RECT& r);
    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Draw(int x, int y, TGraphic& graphic);

protected:
    // Makes a DC when none is set; a canvas without one of its own raises.
    virtual void CreateHandle();
    void RequireState();

private:
    HDC FHandle = nullptr;
    TFont FFont;
    TBrush FBrush;
    TPen FPen;
    // The tools selected into the DC while drawing; each puts back what it replaced.
    std::optional<SelectGuard> FFontSelected, FBrushSelected, FPenSelected;
    void Deselect();
    friend class TGraphicsObject;
    void Deselect(const TGraphicsObject& tool);
};

// A canvas drawing on a DC that someone else owns, for one scope.
class CanvasOnDC {
public:
    CanvasOnDC(TCanvas& canvas, HDC dc) : FCanvas(canvas) { canvas.SetHandle(dc); }
    ~CanvasOnDC() { FCanvas.SetHandle(nullptr); }
    CanvasOnDC(const CanvasOnDC&) = delete;
    CanvasOnDC& operator=(const CanvasOnDC&) = delete;

private:
    TCanvas& FCanvas;
};

class TGraphic : public TPersistent {
public:
    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Draw(HDC dc, const RECT& r) = 0;
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool t) { FTransparent = t; }
    TNotifyEvent OnChange;

protected:
    void Changed() { OnChange(this); }
    bool FTransparent = false;
};

// A device-independent bitmap; its canvas draws into it and measures text.
class TBitmap : public TGraphic {
public:
    TBitmap();
    ~TBitmap() override;
    std::string ClassName() const override { return "TBitmap"; }
    void Assign(const TPersistent& source) override;

    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    void SetWidth(int w) { SetSize(w, FHeight); }
    void SetHeight(int h) { SetSize(FWidth, h); }
    void SetSize(int w, int h);
    // The bitmap, in no DC: a bitmap is selected into one DC at a time, so the
    // canvas's DC gives it back first and takes it again on the canvas's next
    // use. Whatever selects it elsewhere or hands it to the system asks here.
    HBITMAP Handle() const;
    TCanvas& Canvas();
    // The colour drawn as see-through: the bottom-left pixel.
    TColor TransparentColor() const;
    COLORREF Pixel(int x, int y) const;
    void SetPixel(int x, int y, COLORREF c);

    // Raises EResNotFound when the module has no bitmap of that name.
    void LoadFromResourceName(HINSTANCE instance, const std::string& name);
    // A whole .bmp file image (file header included).
    void LoadFromBmpBytes(const std::string& bytes);
    std::string SaveToBmpBytes() const;
    void Draw(HDC dc, const RECT& r) override;
    // Draws part of the bitmap, the transparent colour left out when asked.
    void DrawPart(HDC dc, int x, int y, const RECT& source, bool transparent);
    // Becomes a two-colour mask: white where it had the colour, black everywhere else.
    void Mask(TColor transparentColor);

private:
    void LoadFromDib(const BITMAPINFOHEADER* info, const void* bits);
    void FreeCanvasDC();
    int FWidth = 0, FHeight = 0;
    uint8_t* FBits = nullptr;  // 32 bits per pixel, bottom-up rows
    OwnedBitmap FHandle;
    std::unique_ptr<TCanvas> FCanvas;
    // The canvas's DC with the bitmap selected, made on first use.
    std::unique_ptr<MemoryDC> FDC;
    mutable std::unique_ptr<SelectGuard> FSelected;
    friend class TBitmapCanvas;
};

class TIcon : public TGraphic {
public:
    ~TIcon() override;
    std::string ClassName() const override { return "TIcon"; }
    void Assign(const TPersistent& source) override;
    bool Empty() const override { return Handle() == nullptr; }
    int Width() const override;
    int Height() const override;
    HICON Handle() const { return FOwned ? FOwned.Get() : FBorrowed.Get(); }
    // Shows an icon someone else frees (LoadIcon's shared system icons).
    void SetHandle(HICON icon);
    // Takes an icon this one destroys.
    void TakeHandle(OwnedIcon icon);
    void Draw(HDC dc, const RECT& r) override;

private:
    OwnedIcon FOwned;
    IconHandle FBorrowed;
};

// Holds one graphic: a bitmap or an icon.
class TPicture : public TPersistent {
public:
    TPicture();
    ~TPicture() override;
    std::string ClassName() const override { return "TPicture"; }
    void Assign(const TPersistent& source) override;
    TGraphic* Graphic() const { return FGraphic.get(); }
    TBitmap& Bitmap();  // replaces any other graphic by an empty bitmap
    TIcon& Icon();
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    // Form descriptions hold a picture as its class name (one length byte) and its data.
    std::string Data() const;
    void SetData(const std::string& data);
    TNotifyEvent OnChange;

private:
    void SetGraphic(TGraphic* g);
    std::unique_ptr<TGraphic> FGraphic;
};

int ScreenPixelsPerInch();

// Copies the source rectangle (stretched to w x h) where the mask is black and
// leaves the destination where it is white; the mask has the source's size.
void TransparentStretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int srcX, int srcY, int srcW, int srcH,
                           HDC mask, int maskX, int maskY);
