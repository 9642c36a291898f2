#pragma once
// The theme manager of the host application's windows: it decides by the Tag
// marks of panels and labels and by whether a panel or frame lies on a tab
// sheet, ignores OnAllowSubclassing, keeps labels on frames opaque and paints
// the parent's background behind scrolling controls.
#include "xptheme.h"

class TCustomPanel;

class TxpthemeTVR : public Txptheme {
public:
    explicit TxpthemeTVR(TComponent* AOwner) : Txptheme(AOwner) {}
    std::string ClassName() const override { return "TxpthemeTVR"; }
    bool DoAllowSubclassing(TControl* control) override;
    bool DoAllowSetTransparency(TControl* control) override;
    bool NeedsParentBackground() override;

private:
    static bool IsOnTabSheet(const TControl* control);
    static bool AllowPanel(const TCustomPanel* panel);
};
