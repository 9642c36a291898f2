#pragma once
// The bitmap button: an owner-drawn push button with a glyph beside its caption.
#include <string>

#include "Controls.h"
#include "StdCtrls.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// What a button shows, for placing it.
struct TButtonContent {
    TButtonLayout Layout;
    int Margin;   // -1: computed
    int Spacing;  // -1: computed
    int GlyphWidth, GlyphHeight;  // the whole glyph bitmap; 0 for none
    int NumGlyphs;
    RECT TextBounds;  // the caption measured from (0, 0); all zero for none
};

struct TButtonContentPlace {
    POINT GlyphPos;
    RECT TextBounds;
};

// Places glyph and caption in client: along the layout's axis they follow each
// other, across it each is centred. A Margin or Spacing of -1 centres the content,
// the free space shared out. Right-to-left alignment swaps glyph-left and glyph-right.
TButtonContentPlace PlaceGlyphAndText(const TButtonContent& content, const RECT& client, bool rightToLeft);

// How a button shows: up, disabled, down while held with the mouse, exclusive while it stays down.
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

// The glyph of a button and where glyph and caption go; every change repaints.
class TButtonGlyph {
public:
    virtual ~TButtonGlyph() = default;
    // The images side by side: normal, disabled, pressed, down. The glyph's
    // bottom-left pixel gives the colour that is not drawn.
    TBitmap& Glyph() { return FGlyph; }
    // Copies the picture; a width that is a whole multiple of the height sets NumGlyphs.
    void SetGlyph(const TBitmap& glyph);
    int NumGlyphs() const { return FNumGlyphs; }
    void SetNumGlyphs(int n);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout l);
    int Margin() const { return FMargin; }  // -1 centres glyph and caption together
    void SetMargin(int m);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int s);
    // The glyph's part of what the button shows, with the caption as measured.
    TButtonContent Content(const RECT& textBounds) const;
    // The image a state shows; a glyph without that image shows the normal one.
    int ImageIndex(TButtonState state) const;
    // Draws the image of state with its top-left corner at pos, the transparent colour left out.
    void DrawImage(HDC dc, POINT pos, TButtonState state);

protected:
    TButtonGlyph();
    virtual void GlyphChanged() = 0;
    TBitmap FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
};

class TBitBtn : public TButton, public TButtonGlyph {
public:
    explicit TBitBtn(TComponent* AOwner);
    std::string ClassName() const override { return "TBitBtn"; }

    // A kind sets Default, Cancel and ModalResult as the platform's kinds do; the
    // class library carries no glyphs of its own, so the glyph stays as set.
    TBitBtnKind Kind() const { return FKind; }
    void SetKind(TBitBtnKind kind);

protected:
    void CreateParams(TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void DrawItem(const DRAWITEMSTRUCT& item);
    void GlyphChanged() override { Invalidate(); }

private:
    TBitBtnKind FKind = bkCustom;
};

// ---- speed button --------------------------------------------------------------------

// A graphic button with a glyph and a caption, for tool bars. With a
// GroupIndex it stays down when clicked, and only one of its group (the
// speed buttons of one parent with that GroupIndex) is down at a time.
class TSpeedButton : public TGraphicControl, public TButtonGlyph {
public:
    explicit TSpeedButton(TComponent* AOwner);
    std::string ClassName() const override { return "TSpeedButton"; }

    bool Down() const { return FDown; }
    // Only a button of a group goes down; a down one goes up only when its group allows all up.
    void SetDown(bool down);
    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int index);
    bool AllowAllUp() const { return FAllowAllUp; }
    // Set for the whole group.
    void SetAllowAllUp(bool allow);
    bool Flat() const { return FFlat; }
    void SetFlat(bool flat);
    // How the button shows now (pressed while the mouse holds it, down in its group, ...).
    TButtonState State() const { return FState; }
    // Between CM_MOUSEENTER and CM_MOUSELEAVE.
    bool MouseInControl() const { return FMouseInControl; }

protected:
    void WndProc(TMessage& message) override;
    void Paint() override;
    void GlyphChanged() override { Invalidate(); }
    virtual void MouseDown(int x, int y);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(int x, int y);
    // Draws glyph and caption into client, as the state shows them.
    void PaintContent(HDC dc, const RECT& client);
    TButtonState FState = bsUp;
    bool FMouseInControl = false;

private:
    void UpdateExclusive();
    bool Inside(int x, int y);
    bool FDown = false;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FFlat = false;
    bool FDragging = false;
};
