// The data the subclassing tests share: one control of each list, and the lists' names.
#include "SubclassFixture.h"

#include "Buttons.h"
#include "CheckLst.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"

using TM = TThemeManager;

const std::vector<TControlKind>& ListKinds()
{
    static const std::vector<TControlKind> kinds = {
        {"TListView", TM::lkListView, toSubclassListView, MakeOn<TListView>},
        {"TTabSheet", TM::lkTabSheet, toSubclassTabSheet, MakeTabSheet},
        {"TGroupBox", TM::lkGroupBox, toSubclassGroupBox, MakeOn<TGroupBox>},
        {"TButton", TM::lkButtonControl, toSubclassButtons, MakeOn<TButton>},
        {"TSpeedButton", TM::lkSpeedButton, toSubclassSpeedButtons, MakeOn<TSpeedButton>},
        {"TSplitter", TM::lkSplitter, toSubclassSplitter, MakeOn<TSplitter>},
        {"TTrackBar", TM::lkTrackBar, toSubclassTrackBar, MakeOn<TTrackBar>},
        {"TAnimate", TM::lkAnimate, toSubclassAnimate, MakeOn<TAnimate>},
        {"TStatusBar", TM::lkStatusBar, toSubclassStatusBar, MakeOn<TStatusBar>},
        {"TCheckListBox", TM::lkCheckListBox, toSubclassCheckListbox, MakeOn<TCheckListBox>},
        // A form inside another form meets the lists like any control.
        {"TForm", TM::lkForm, -1, MakeOn<TForm>},
        {"TFrame", TM::lkFrame, toSubclassFrame, MakeOn<TFrame>},
        {"TPanel", TM::lkPanel, toSubclassPanel, MakeOn<TPanel>},
        {"TEdit", TM::lkWinControl, toSubclassWinControl, MakeOn<TEdit>},
    };
    return kinds;
}

const char* ListName(TM::TListKind kind)
{
    static const char* const names[] = {"ListView", "TabSheet",  "GroupBox",     "ButtonControl", "SpeedButton",
                                        "Splitter", "TrackBar",  "Animate",      "StatusBar",     "CheckListBox",
                                        "Form",     "Frame",     "Panel",        "WinControl",    "none"};
    return names[kind];
}
