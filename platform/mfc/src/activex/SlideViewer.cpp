// The stand-in of the slide viewer control: it shows nothing, but keeps every property it is given
// (by dispatch id) and answers them back, and describes them for the dialog's description, so
// that what the viewer was asked to show can be read on the transcript. Registered as a built-in
// class when the library is loaded.
#include <map>
#include <string>

#include "duvrak/ComClasses.h"
#include "duvrak/ComObject.h"
#include "duvrak/ControlDescription.h"
#include "oleauto.h"

namespace duvrak::mfc {

namespace {

// {8695A9D3-8E23-11D0-AFB0-B4F2CFB06B7E}
constexpr CLSID kSlideViewerClass = {0x8695A9D3, 0x8E23, 0x11D0, {0xAF, 0xB0, 0xB4, 0xF2, 0xCF, 0xB0, 0x6B, 0x7E}};

std::wstring shownValue(const VARIANT& value) {
  switch (value.vt) {
    case VT_BSTR: return L"\"" + std::wstring(value.bstrVal != nullptr ? value.bstrVal : L"") + L"\"";
    case VT_BOOL: return value.boolVal != VARIANT_FALSE ? L"vero" : L"falso";
    default: {
      VARIANT text;
      VariantInit(&text);
      std::wstring shown = L"?";
      if (SUCCEEDED(VariantChangeType(&text, &value, 0, VT_BSTR)) && text.bstrVal != nullptr) shown = text.bstrVal;
      VariantClear(&text);
      return shown;
    }
  }
}

class SlideViewer final : public com::DispatchObject<IDispatch, IDvControlDescription> {
 public:
  ~SlideViewer() override {
    for (auto& [member, value] : properties_) VariantClear(&value);
  }

  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result,
                                   EXCEPINFO*, UINT*) override {
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
      if (parameters == nullptr || parameters->cArgs != 1) return DISP_E_PARAMNOTFOUND;
      VARIANT copy;
      VariantInit(&copy);
      const HRESULT copied = VariantCopyInd(&copy, &parameters->rgvarg[0]);
      if (FAILED(copied)) return copied;
      VARIANT& kept = properties_[member];
      VariantClear(&kept);
      kept = copy;
      return S_OK;
    }
    if ((flags & DISPATCH_PROPERTYGET) != 0) {
      const auto found = properties_.find(member);
      if (result == nullptr) return S_OK;
      VariantInit(result);
      return found != properties_.end() ? VariantCopy(result, &found->second) : S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
  }

  HRESULT STDMETHODCALLTYPE Describe(BSTR* text) override {
    if (text == nullptr) return E_POINTER;
    std::wstring line = L"visualizzatore di diapositive";
    const wchar_t* separator = L": ";
    for (const auto& [member, value] : properties_) {
      line += separator + std::to_wstring(member) + L"=" + shownValue(value);
      separator = L", ";
    }
    *text = SysAllocString(line.c_str());
    return *text != nullptr ? S_OK : E_OUTOFMEMORY;
  }

 private:
  std::map<DISPID, VARIANT> properties_;  // by dispatch id, in their order
};

const bool registered = [] {
  com::registerBuiltInClass(kSlideViewerClass,
                            [](REFIID riid, void** ppv) { return com::queryOut(com::make<SlideViewer>(), riid, ppv); });
  return true;
}();

}  // namespace

}  // namespace duvrak::mfc
