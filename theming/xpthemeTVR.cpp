#include "xpthemeTVR.h"

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TypInfo.h"

namespace {

const bool GRegistered = [] {
    RegisterClassInfo<TxpthemeTVR>(
        {"TxpthemeTVR", "Txptheme", [](TComponent* owner) { return new TxpthemeTVR(owner); }, {}});
    return true;
}();

}  // namespace

bool TxpthemeTVR::IsOnTabSheet(const TControl* control)
{
    for (; control; control = control->Parent())
        if (dynamic_cast<const TTabSheet*>(control)) return true;
    return false;
}

bool TxpthemeTVR::AllowPanel(const TCustomPanel* panel)
{
    if (panel->Tag == ThemedPanelTag) return true;
    if (panel->Tag & UnthemedPanelTag) return false;
    return IsOnTabSheet(panel);
}

// Its own rules alone: OnAllowSubclassing is not asked.
bool TxpthemeTVR::DoAllowSubclassing(TControl* control)
{
    if (IsControlGridPart(control)) return false;
    if (auto* panel = dynamic_cast<TCustomPanel*>(control); panel && !AllowPanel(panel)) return false;
    return !(dynamic_cast<TFrame*>(control) && !IsOnTabSheet(control));
}

bool TxpthemeTVR::DoAllowSetTransparency(TControl* control)
{
    if (!Txptheme::DoAllowSetTransparency(control)) return false;
    if (!dynamic_cast<TCustomLabel*>(control)) return true;
    if (control->Tag & OpaqueLabelTag) return false;
    auto* frame = dynamic_cast<TFrame*>(control->Parent());
    if (!frame) return true;
    // Opaque on a frame; on a tab sheet in the colour of the sheet's page.
    if (auto* label = dynamic_cast<TLabel*>(control); label && IsOnTabSheet(frame)) label->SetColor(clWindow);
    return false;
}

bool TxpthemeTVR::NeedsParentBackground() { return true; }
