// ADO's classes in the process's class factories, registered when the library is loaded and
// revoked when it is unloaded.
#include "AdoObjects.h"
#include "duvrak/ComClasses.h"

namespace duvrak::ado {

namespace {

template <class Make>
com::CreateObjectFunction creator(Make make) {
  return [make](REFIID riid, void** ppv) { return com::queryOut(make(), riid, ppv); };
}

const com::BuiltInClass connectionClass(ADODB::CLSID_Connection, creator(makeConnection));
const com::BuiltInClass recordsetClass(ADODB::CLSID_Recordset, creator(makeRecordset));
const com::BuiltInClass commandClass(ADODB::CLSID_Command, creator(makeCommand));

}  // namespace

}  // namespace duvrak::ado
