#include "QVSysBtn.h"

#include "TypInfo.h"

namespace {

// Per TSysBtnType ordinal: the themed element of the normal state (the other
// states follow it), and DrawFrameControl's type and state.
struct FrameLook {
    TThemedElementDetails Normal;
    UINT Type;
    UINT State;
};
const FrameLook KLooks[] = {
    {ElementDetails(tbPushButtonNormal), 0, 0},  // sbNone: never drawn as a frame
    {ElementDetails(tbCheckBoxUncheckedNormal), DFC_BUTTON, DFCS_BUTTON3STATE},
    {ElementDetails(tbCheckBoxUncheckedNormal), DFC_BUTTON, DFCS_BUTTONCHECK},
    {ElementDetails(tbRadioButtonUncheckedNormal), DFC_BUTTON, DFCS_BUTTONRADIO},
    {ElementDetails(twCloseButtonNormal), DFC_CAPTION, DFCS_CAPTIONCLOSE},
    {ElementDetails(twHelpButtonNormal), DFC_CAPTION, DFCS_CAPTIONHELP},
    {ElementDetails(twMaxButtonNormal), DFC_CAPTION, DFCS_CAPTIONMAX},
    {ElementDetails(twMinButtonNormal), DFC_CAPTION, DFCS_CAPTIONMIN},
    {ElementDetails(twRestoreButtonNormal), DFC_CAPTION, DFCS_CAPTIONRESTORE},
    {ElementDetails(tcDropDownButtonNormal), DFC_SCROLL, DFCS_SCROLLCOMBOBOX},
    {ElementDetails(tsArrowBtnDownNormal), DFC_SCROLL, DFCS_SCROLLDOWN},
    {ElementDetails(tsArrowBtnUpNormal), DFC_SCROLL, DFCS_SCROLLUP},
    {ElementDetails(tsArrowBtnLeftNormal), DFC_SCROLL, DFCS_SCROLLLEFT},
    {ElementDetails(tsArrowBtnRightNormal), DFC_SCROLL, DFCS_SCROLLRIGHT},
    {ElementDetails(tsSizeBoxRightAlign), DFC_SCROLL, DFCS_SCROLLSIZEGRIP},
};

}  // namespace

TThemedElementDetails SysBtnElement(TSysBtnType type, TSysBtnState state)
{
    TThemedElementDetails d = KLooks[type].Normal;
    // The size grip has one look whatever the state.
    if (type != sbSizeGrip) d.State += state;
    return d;
}

void SysBtnFrameControl(TSysBtnType type, bool enabled, bool pushed, bool flat, UINT& dfcType, UINT& dfcState)
{
    dfcType = KLooks[type].Type;
    dfcState = KLooks[type].State | DFCS_ADJUSTRECT;
    if (!enabled) dfcState |= DFCS_INACTIVE;
    if (pushed) dfcState |= DFCS_PUSHED;
    if (flat) dfcState |= DFCS_FLAT;
}

TQVSysFrameButton::TQVSysFrameButton(TComponent* AOwner) : TSpeedButton(AOwner) {}

void TQVSysFrameButton::SetBtnType(TSysBtnType type)
{
    if (type == FBtnType) return;
    FBtnType = type;
    Refresh();
}

TCanvas& TQVSysFrameButton::GetCanvas() { return Canvas(); }

void TQVSysFrameButton::Paint()
{
    if (FBtnType == sbNone) {
        TSpeedButton::Paint();
        return;
    }
    HDC dc = GetCanvas().Handle();
    RECT r = {0, 0, Width(), Height()};
    bool pushed = Down() || FState == bsDown;
    TThemeServices& themes = GlobalThemeServices();
    if (themes.ThemedControlsEnabled()) {
        TSysBtnState state = !Enabled() ? sbsDisabled : pushed ? sbsPressed : FMouseInControl ? sbsHot : sbsNormal;
        themes.DrawElement(dc, SysBtnElement(FBtnType, state), r);
    } else {
        UINT type, state;
        SysBtnFrameControl(FBtnType, Enabled(), pushed, Flat(), type, state);
        DrawFrameControl(dc, &r, type, state);
    }
}

void RegisterFrameButtonClass(const std::string& name, const std::string& parent,
                              std::function<TComponent*(TComponent*)> create, TSysBtnType defaultType)
{
    using B = TQVSysFrameButton;
    RegisterClassInfo<B>(
        {name,
         parent,
         std::move(create),
         {Default(Names(IntProp<B>("BtnType", TPropInfo::pkEnum, [](B* b) { return b->BtnType(); },
                                   [](B* b, int64_t v) { b->SetBtnType(static_cast<TSysBtnType>(v)); }),
                        EnumNames<sbSizeGrip>({"sbNone", "sbButton3State", "sbCheckBox", "sbRadio", "sbCaptionClose", "sbCaptionHelp",
                         "sbCaptionMax", "sbCaptionMin", "sbCaptionRestore", "sbScrollCombo", "sbScrollDown",
                         "sbScrollUp", "sbScrollLeft", "sbScrollRight", "sbSizeGrip"})),
                  defaultType)}});
}

namespace {

const bool GRegistered = [] {
    RegisterFrameButtonClass("TQVSysFrameButton", "TSpeedButton", [](TComponent* o) { return new TQVSysFrameButton(o); },
                             sbNone);
    return true;
}();

}  // namespace
