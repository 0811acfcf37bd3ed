// CSlide: the slide viewer control (an ActiveX control) seen from the dialogs: the slide it shows
// ("library(slide)") and its boolean property 8.
#pragma once

#include <afxwin.h>

class CSlide : public CWnd {
 public:
  // {8695A9D3-8E23-11D0-AFB0-B4F2CFB06B7E}
  static const CLSID kClassId;

  // Makes the control window as the child nID of the parent.
  BOOL Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID);

  // The control's property 1: the slide reference as text.
  void SetSlideName(LPCTSTR name);
  CString GetSlideName() const;
  // The control's property 8.
  void SetBoolProp8(bool value);
};
