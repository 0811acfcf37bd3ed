// ADO's classes in the process's class factories, registered when the library is loaded.
#include "AdoObjects.h"
#include "duvrak/ComClasses.h"

namespace duvrak::ado {

namespace {

template <class Make>
com::CreateObjectFunction creator(Make make) {
  return [make](REFIID riid, void** ppv) { return com::queryOut(make(), riid, ppv); };
}

const bool registered = [] {
  com::registerBuiltInClass(ADODB::CLSID_Connection, creator(makeConnection));
  com::registerBuiltInClass(ADODB::CLSID_Recordset, creator(makeRecordset));
  com::registerBuiltInClass(ADODB::CLSID_Command, creator(makeCommand));
  return true;
}();

}  // namespace

}  // namespace duvrak::ado
