// The provider's objects as the others reach them: making them, the session behind a Connection,
// a Recordset opened on rows, and a Command run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AdoObject.h"
#include "Session.h"

namespace duvrak::ado {

com::Ref<ADODB::_Connection> makeConnection();
com::Ref<ADODB::_Recordset> makeRecordset();
com::Ref<ADODB::_Command> makeCommand();

// The open session of a Connection of this provider; adErrInvalidConnection for another object
// and adErrObjectClosed for a closed connection.
std::shared_ptr<Session> sessionOf(ADODB::_Connection* connection);

// A Connection (VT_DISPATCH / VT_UNKNOWN) or a connection string (VT_BSTR, a new connection is
// opened on it); null for an omitted or empty value.
com::Ref<ADODB::_Connection> connectionFrom(const VARIANT& value);

// A Recordset open on the rows (closed when `rows` is null).
com::Ref<ADODB::_Recordset> makeOpenRecordset(std::unique_ptr<Cursor> rows, ADODB::_Connection* connection,
                                              ADODB::CursorTypeEnum cursorType, ADODB::LockTypeEnum lockType,
                                              const std::wstring& source);

// The SQL text a command or source stands for: a table name becomes SELECT * FROM [name].
std::wstring commandTextFor(std::wstring_view text, long options);

struct CommandRun {
  Session::Result result;
  com::Ref<ADODB::_Connection> connection;
  std::wstring text;
};
// Runs a Command of this provider with its parameters, or with the values of `parameterValues`
// (a VARIANT array) when given.
CommandRun runCommand(ADODB::_Command* command, const VARIANT* parameterValues, bool scrollable);

}  // namespace duvrak::ado
