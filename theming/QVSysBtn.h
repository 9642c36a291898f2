#pragma once
// A speed button that paints itself as one of the standard window-frame
// controls (check box, radio button, caption button, drop-down button,
// scroll arrow, size grip) in place of glyph and caption: themed when
// themed controls are enabled, with DrawFrameControl otherwise.
#include <cstdint>
#include <functional>
#include <string>

#include <windows.h>

#include "Buttons.h"
#include "ThemeSrv.h"

enum TSysBtnType : uint8_t {
    sbNone, sbButton3State, sbCheckBox, sbRadio, sbCaptionClose, sbCaptionHelp, sbCaptionMax, sbCaptionMin,
    sbCaptionRestore, sbScrollCombo, sbScrollDown, sbScrollUp, sbScrollLeft, sbScrollRight, sbSizeGrip,
};

// The look of a frame button in one state; pure, for the painting and its tests.
enum TSysBtnState { sbsNormal, sbsHot, sbsPressed, sbsDisabled };
TThemedElementDetails SysBtnElement(TSysBtnType type, TSysBtnState state);
// DrawFrameControl's type and state for the classic look.
void SysBtnFrameControl(TSysBtnType type, bool enabled, bool pushed, bool flat, UINT& dfcType, UINT& dfcState);

class TQVSysFrameButton : public TSpeedButton {
public:
    explicit TQVSysFrameButton(TComponent* AOwner);
    std::string ClassName() const override { return "TQVSysFrameButton"; }
    TSysBtnType BtnType() const { return FBtnType; }
    // Another value repaints at once; the same value does nothing.
    void SetBtnType(TSysBtnType type);
    virtual TCanvas& GetCanvas();

protected:
    void Paint() override;
    TSysBtnType FBtnType = sbNone;
};

// Registers a frame-button class for form descriptions; a description leaves
// BtnType out when it equals defaultType, so that must be the value the
// class's constructor leaves.
void RegisterFrameButtonClass(const std::string& name, const std::string& parent,
                              std::function<TComponent*(TComponent*)> create, TSysBtnType defaultType);
