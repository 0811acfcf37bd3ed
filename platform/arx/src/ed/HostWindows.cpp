// The host's windows and screens: the main frame, the drawing view and the text screen.
#include "duvrak/HostWindows.h"

#include "acedads.h"

namespace duvrak {

namespace {

struct HostWindows {
  CMDIFrameWnd* mainFrame = nullptr;
  CView* drawingView = nullptr;
};

HostWindows& windows() {
  static HostWindows instance;
  return instance;
}

}  // namespace

void setHostWindows(CMDIFrameWnd* mainFrame, CView* drawingView) { windows() = HostWindows{mainFrame, drawingView}; }

}  // namespace duvrak

extern "C" CMDIFrameWnd* acedGetAcadFrame() { return duvrak::windows().mainFrame; }

extern "C" CView* acedGetAcadDwgView() { return duvrak::windows().drawingView; }

// The transcript is both the text screen and the graphics screen's command line: nothing to switch.
extern "C" int acedTextPage() { return RTNORM; }
