// The host program's main frame window and drawing view, as acedGetAcadFrame and
// acedGetAcadDwgView give them to modules (parents of their dialogs, the focus after a command).
// The host registers them once it has made them; until then, and after it clears them, both are
// null. The platform does not own them.
#pragma once

class CMDIFrameWnd;
class CView;

namespace duvrak {

void setHostWindows(CMDIFrameWnd* mainFrame, CView* drawingView);

}  // namespace duvrak
