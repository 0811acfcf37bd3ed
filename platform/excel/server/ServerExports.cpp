// The in-process server's exports: the application's class object, and its registration under the
// ProgID "Excel.Application" with this library as the class's server.
#include <atomic>

#include "ExcelObjects.h"
#include "duvrak/ServerClassFactory.h"
#include "duvrak/ServerRegistration.h"

namespace {

constexpr const wchar_t* kProgId = L"Excel.Application";

std::atomic<long> serverLocks{0};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return duvrak::com::serverClassObject<excelserver::ApplicationObject>(Excel::CLSID_Application, rclsid, serverLocks,
                                                                        riid, ppv);
}

// The running application holds itself in the running-object table: the library stays.
extern "C" HRESULT DllCanUnloadNow() { return S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
  return duvrak::com::registerInprocServer(&serverLocks, Excel::CLSID_Application, kProgId);
}

extern "C" HRESULT DllUnregisterServer() {
  return duvrak::com::unregisterInprocServer(Excel::CLSID_Application, kProgId);
}
