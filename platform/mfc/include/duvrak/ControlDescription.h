// What a hosted control shows, for the dialog's description (@show): a control that implements
// this interface is described by its own text; any other is named by its class alone.
#pragma once

#include "oaidl.h"
#include "unknwn.h"

struct IDvControlDescription : IUnknown {
  DUVRAK_UUID(IDvControlDescription, 0x6F1C2A47, 0x0D3B, 0x4E5A, 0x9B, 0x21, 0x5C, 0x7E, 0x41, 0x0A, 0x3D, 0x88);

  // One line without its control's id; the caller frees it with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE Describe(BSTR* text) = 0;

 protected:
  ~IDvControlDescription() = default;
};
