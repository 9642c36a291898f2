#include "zqComboBox.h"

TSpecCBBtn::TSpecCBBtn(TComponent* AOwner) : TQVSysFrameButton(AOwner) { SetBtnType(sbScrollCombo); }

void TSpecCBBtn::Paint() { TQVSysFrameButton::Paint(); }

namespace {

// The preset is this class's default: left out of a description it reads
// back as sbScrollCombo, and sbNone is written out so that it survives.
const bool GRegistered = [] {
    RegisterFrameButtonClass("TSpecCBBtn", "TQVSysFrameButton", [](TComponent* o) { return new TSpecCBBtn(o); },
                             sbScrollCombo);
    return true;
}();

}  // namespace
