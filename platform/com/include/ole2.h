// Running objects: an object whose server must be started before it is used offers IRunnableObject;
// OleRun puts such an object into its running state.
#pragma once

#include "objbase.h"

struct IRunnableObject : IUnknown {
  DUVRAK_UUID(IRunnableObject, 0x00000126, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);

  virtual HRESULT STDMETHODCALLTYPE GetRunningClass(LPCLSID lpClsid) = 0;
  // pbc (a bind context) is not used by the platform's objects and may be null.
  virtual HRESULT STDMETHODCALLTYPE Run(void* pbc) = 0;
  virtual BOOL STDMETHODCALLTYPE IsRunning() = 0;
  virtual HRESULT STDMETHODCALLTYPE LockRunning(BOOL fLock, BOOL fLastUnlockCloses) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetContainedObject(BOOL fContained) = 0;

 protected:
  ~IRunnableObject() = default;
};
typedef IRunnableObject* LPRUNNABLEOBJECT;

extern "C" {

// Runs the object through its IRunnableObject; an object that offers none is running already
// (S_OK). E_INVALIDARG for a null object; otherwise the result of Run.
HRESULT OleRun(LPUNKNOWN pUnknown);

}  // extern "C"
