/*
 * Wraps the slide viewer control. Create makes it from its class id, and the slide reference and
 * property 8 are read or written through the control's dispatch ids with the matching variant
 * types.
 */
#include "Slide.h"

#include <afxdisp.h>

namespace {

constexpr DISPID kSlideNameProperty = 1;
constexpr DISPID kBoolProperty8 = 8;

}  // namespace

const CLSID CSlide::kClassId = {0x8695A9D3, 0x8E23, 0x11D0, {0xAF, 0xB0, 0xB4, 0xF2, 0xCF, 0xB0, 0x6B, 0x7E}};

BOOL CSlide::Create(LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT nID) {
  return CreateControl(kClassId, windowName, style, rect, parent, nID);
}

void CSlide::SetSlideName(LPCTSTR name) { SetProperty(kSlideNameProperty, VT_BSTR, name); }

// The name is returned empty if the property yields nothing.
CString CSlide::GetSlideName() const {
  CString name;
  GetProperty(kSlideNameProperty, VT_BSTR, &name);
  return name;
}

void CSlide::SetBoolProp8(bool value) { SetProperty(kBoolProperty8, VT_BOOL, static_cast<BOOL>(value)); }
