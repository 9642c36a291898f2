#pragma once
// The drop-down button of a combo box: a frame button preset to sbScrollCombo.
#include "QVSysBtn.h"

class TSpecCBBtn : public TQVSysFrameButton {
public:
    explicit TSpecCBBtn(TComponent* AOwner);
    std::string ClassName() const override { return "TSpecCBBtn"; }

protected:
    void Paint() override;
};
