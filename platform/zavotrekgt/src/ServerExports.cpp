// The in-process server's exports: its class object, and its registration under the ProgID with
// this library as the class's server.
#include <atomic>

#include "GestioneSistemi.h"
#include "ZavotrekGT.h"
#include "duvrak/ServerClassFactory.h"
#include "duvrak/ServerRegistration.h"

namespace {

std::atomic<long> serverLocks{0};

}  // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
  return duvrak::com::serverClassObject<zavotrekgt::GestioneSistemi>(ZavotrekGT::CLSID_GestioneSistemi, rclsid,
                                                                     serverLocks, riid, ppv);
}

extern "C" HRESULT DllCanUnloadNow() { return zavotrekgt::liveObjects() == 0 && serverLocks == 0 ? S_OK : S_FALSE; }

extern "C" HRESULT DllRegisterServer() {
  return duvrak::com::registerInprocServer(&serverLocks, ZavotrekGT::CLSID_GestioneSistemi, ZavotrekGT::kProgId);
}

extern "C" HRESULT DllUnregisterServer() {
  return duvrak::com::unregisterInprocServer(ZavotrekGT::CLSID_GestioneSistemi, ZavotrekGT::kProgId);
}
