// CWnd's side of hosted ActiveX controls: making a control window, and calls through the
// control's dispatch interface with the class library's parameter-type strings.
#include <cstdarg>
#include <vector>

#include "ActiveXWindow.h"
#include "afxwin.h"
#include "oleauto.h"

using duvrak::mfc::ActiveXWindow;
using duvrak::mfc::Window;

namespace {

// Null for any window that is not an ActiveXWindow, or whose control could not be made. invoke
// then returns at once, and GetControlUnknown answers null.
IDispatch* controlOf(const Window* window) {
  const auto* host = dynamic_cast<const ActiveXWindow*>(window);
  return host != nullptr ? host->control() : nullptr;
}

// The next variadic argument of the type as a VARIANT; false for a type not passed here.
bool takeArgument(VARTYPE type, va_list& arguments, VARIANT& value) {
  // Each branch reads the variadic argument as its promoted type, such as int for SHORT and double
  // for FLOAT, because narrower types arrive widened.
  VariantInit(&value);
  value.vt = type;
  switch (type) {
    case VT_I2: value.iVal = static_cast<SHORT>(va_arg(arguments, int)); return true;
    case VT_I4: value.lVal = va_arg(arguments, LONG); return true;
    case VT_R4: value.fltVal = static_cast<FLOAT>(va_arg(arguments, double)); return true;
    case VT_R8: value.dblVal = va_arg(arguments, double); return true;
    case VT_BSTR: {
      const LPCTSTR text = va_arg(arguments, LPCTSTR);
      // A null string is sent as an empty BSTR, which the VARIANT owns and invoke frees when it
      // clears it.
      value.bstrVal = SysAllocString(text != nullptr ? text : L"");
      return true;
    }
    case VT_DISPATCH:
      value.pdispVal = va_arg(arguments, IDispatch*);
      // The added reference gives the VARIANT one of its own for VariantClear to release later,
      // leaving the caller's reference untouched.
      if (value.pdispVal != nullptr) value.pdispVal->AddRef();
      return true;
    case VT_UNKNOWN:
      value.punkVal = va_arg(arguments, IUnknown*);
      if (value.punkVal != nullptr) value.punkVal->AddRef();
      return true;
    case VT_BOOL: value.boolVal = va_arg(arguments, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; return true;
    case VT_VARIANT: {
      const VARIANT* source = va_arg(arguments, const VARIANT*);
      value.vt = VT_EMPTY;
      // The type is reset to empty before VariantCopy, so a null source argument is passed on as
      // an empty VARIANT.
      return source == nullptr || SUCCEEDED(VariantCopy(&value, source));
    }
    default: value.vt = VT_EMPTY; return false;
  }
}

// Stores the result as the type asks; false, nothing stored, when it does not convert.
bool storeResult(VARIANT& result, VARTYPE type, void* out) {
  if (type == VT_VARIANT) {
    return SUCCEEDED(VariantCopy(static_cast<VARIANT*>(out), &result));
  }
  VARIANT converted;
  VariantInit(&converted);
  // A result that cannot convert leaves the caller's variable untouched.
  if (FAILED(VariantChangeType(&converted, &result, 0, type))) return false;
  bool stored = true;
  switch (type) {
    case VT_I2: *static_cast<SHORT*>(out) = converted.iVal; break;
    case VT_I4: *static_cast<LONG*>(out) = converted.lVal; break;
    case VT_R4: *static_cast<FLOAT*>(out) = converted.fltVal; break;
    case VT_R8: *static_cast<double*>(out) = converted.dblVal; break;
    case VT_BSTR: *static_cast<CString*>(out) = converted.bstrVal != nullptr ? converted.bstrVal : L""; break;
    case VT_BOOL: *static_cast<BOOL*>(out) = converted.boolVal != VARIANT_FALSE; break;
    case VT_DISPATCH:
      *static_cast<IDispatch**>(out) = converted.pdispVal;
      converted.pdispVal = nullptr;  // the caller's reference now
      converted.vt = VT_EMPTY;
      break;
    default: stored = false; break;
  }
  VariantClear(&converted);
  return stored;
}

void invoke(IDispatch* control, DISPID member, WORD flags, VARTYPE resultType, void* result, const BYTE* types,
            va_list& arguments) {
  if (control == nullptr) return;
  std::vector<VARIANT> values;
  bool complete = true;
  // Types are read up to the terminating zero. A null list means no arguments, and a type that
  // takeArgument does not handle stops the reading, so nothing is invoked.
  for (const BYTE* type = types; type != nullptr && *type != 0 && complete; ++type) {
    values.emplace_back();
    complete = takeArgument(*type, arguments, values.back());
  }
  if (complete) {
    // The copy is shallow, so each BSTR or interface is still owned once, by values, and is
    // cleared only in the final loop.
    std::vector<VARIANT> reversed(values.rbegin(), values.rend());  // dispatch arguments go last first
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    // A property put must name its value argument DISPID_PROPERTYPUT as the single named argument,
    // which IDispatch::Invoke requires.
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
      parameters.rgdispidNamedArgs = &named;
      parameters.cNamedArgs = 1;
    }
    VARIANT answer;
    VariantInit(&answer);
    UINT wrongArgument = 0;
    if (SUCCEEDED(control->Invoke(member, IID_NULL, 0, flags, &parameters, &answer, nullptr, &wrongArgument)) &&
        resultType != VT_EMPTY && result != nullptr) {
      // A failed call or an unconvertible result leaves *result as it was.
      storeResult(answer, resultType, result);
    }
    VariantClear(&answer);
  }
  for (VARIANT& value : values) VariantClear(&value);
}

}  // namespace

BOOL CWnd::CreateControl(REFCLSID clsid, LPCTSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                         UINT nID, void*, BOOL, BSTR) {
  Window* parent = pParentWnd != nullptr ? pParentWnd->window() : nullptr;
  // A missing parent window, or a CWnd already attached to a window, is refused.
  if (parent == nullptr || m_hWnd != nullptr) return FALSE;
  wchar_t classText[CHARS_IN_GUID];
  StringFromGUID2(clsid, classText, CHARS_IN_GUID);
  auto host = std::make_unique<ActiveXWindow>(clsid, classText, static_cast<int>(nID), dwStyle | WS_CHILD,
                                              pszWindowName != nullptr ? pszWindowName : L"");
  // Unlike a dialog template's control, a control that cannot be created fails the call, and no
  // window is added.
  if (host->control() == nullptr) return FALSE;
  host->setRect(rect);
  Window& added = parent->addChild(std::move(host));
  if (Attach(added.handle())) return TRUE;
  // When Attach fails, the child just added is taken out again, so the parent is left as it was.
  parent->removeChild(added);
  return FALSE;
}

LPUNKNOWN CWnd::GetControlUnknown() { return controlOf(window()); }

void CWnd::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...) {
  va_list arguments;
  va_start(arguments, pbParamInfo);
  invoke(controlOf(window()), dwDispID, wFlags, vtRet, pvRet, pbParamInfo, arguments);
  va_end(arguments);
}

void CWnd::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...) {
  const BYTE types[] = {static_cast<BYTE>(vtProp), 0};
  va_list arguments;
  va_start(arguments, vtProp);
  invoke(controlOf(window()), dwDispID, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, types, arguments);
  va_end(arguments);
}

void CWnd::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const {
  // The null type list keeps invoke from reading any argument, so this empty va_list is never
  // used.
  va_list none{};
  invoke(controlOf(window()), dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr, none);
}
