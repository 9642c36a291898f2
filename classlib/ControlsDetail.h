#pragma once
// What the control units share and nobody else uses: the window procedure that
// ties a window to its control, class registration, reflection and the mouse.
#include <windows.h>

#include "Controls.h"

// The window procedure of every class the control units register.
LRESULT CALLBACK ClassLibWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

namespace ControlsDetail {

// The graphic or windowed control the mouse was last over.
extern TControl* GMouseControl;
// The form a control lies on, as the windowed control it is.
TWinControl* ParentFormControl(const TControl* control);
HINSTANCE ModuleInstance();
// Registers the control's window class once; gives the procedure that
// messages the control leaves alone go to.
WNDPROC RegisterControlClass(const TCreateParams& params);
// The child that must hear a parent's notification as a CN_ message, or none.
TWinControl* ReflectionTarget(HWND self, const TMessage& message);
LPCSTR CursorResource(TCursor cursor);
// Passes news to the application's hint, when one listens.
void TellHint(THintNews news, TControl* control);

}  // namespace ControlsDetail
