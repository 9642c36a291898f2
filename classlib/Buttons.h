#pragma once
// The bitmap button: an owner-drawn push button with a glyph beside its caption.
#include <string>

#include "StdCtrls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* AOwner);
    std::string ClassName() const override { return "TBitBtn"; }

    // The images side by side: normal, disabled, pressed, down. The glyph's
    // bottom-left pixel gives the colour that is not drawn.
    TBitmap& Glyph() { return FGlyph; }
    // Copies the picture; a width that is a whole multiple of the height sets NumGlyphs.
    void SetGlyph(const TBitmap& glyph);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int n);
    // A kind sets Default, Cancel and ModalResult as the platform's kinds do; the
    // class library carries no glyphs of its own, so the glyph stays as set.
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout l);
    int Margin() const { return FMargin; }  // -1 centres glyph and caption together
    void SetMargin(int m);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int s);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void DrawItem(const DRAWITEMSTRUCT& item);

private:
    TBitmap FGlyph;
    int FNumGlyphs = 1;
    TBitBtnKind FKind = bkCustom;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
};
