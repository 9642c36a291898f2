#pragma once
// The data-aware theme manager: the theme manager with a fifteenth list, for
// the lookup combo boxes, whose whole face it paints with a themed drop-down
// button. It also sees to it that the main manager is a data-aware one as soon
// as one exists.
#include <memory>

#include "Controls.h"
#include "ThemeMgr.h"
#include "ThemeSrv.h"

class TDBLookupComboBox;

// The drop-down button's state: an inactive list disables it whatever the box's own state.
TThemedComboBox LookupButtonState(bool listActive, bool pressed, bool hot);

class TThemeManagerDB : public TThemeManager {
public:
    explicit TThemeManagerDB(TComponent* AOwner);
    ~TThemeManagerDB() override;
    std::string ClassName() const override { return "TThemeManagerDB"; }

    // Takes the main role from a manager that is not data-aware. Here and not in
    // the constructor: the walk that follows must ask a derived manager's rules.
    void AfterConstruction() override;
    void UpdateControlSubclassing(TControl* control, bool subclass) override;
    bool NeedsBorderPaint(TControl* control) override;

    // The handler of the lookup combo boxes' messages, run on the main manager.
    void DBLookupWindowProc(TControl* control, TMessage& message);
    TWindowProcList& DBLookupList() const { return *FDBLookupList; }

protected:
    void ForgetComponent(TComponent* component) override;
    void ClearEveryList() override;

private:
    friend void ForwardDBLookup(TControl* control, TMessage& message);
    void PaintDBLookupComboBox(TDBLookupComboBox* box, HDC dc);
    std::unique_ptr<TWindowProcList> FDBLookupList;
};
