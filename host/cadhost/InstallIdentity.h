// Who the host is in the registry: the install key (under HKLM\SOFTWARE\Autodesk\AutoCAD or
// ...\AutoCAD LT) whose location value names the host's folder; a host that no install key names
// registers itself as "AutoCAD 2012", as an installer would.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace duvrak::host {

struct InstallIdentity {
  enum class Origin {
    Found,       // an install key names the host's folder
    Registered,  // the host wrote its own install key now
    InMemory,    // the host could not write its install key and runs with it in memory
  };

  std::wstring productKey;   // below HKEY_LOCAL_MACHINE
  std::wstring productName;  // "ProductName", the host's title
  bool ltMode = false;       // found under "AutoCAD LT"
  Origin origin = Origin::Found;
  LONG writeError = ERROR_SUCCESS;  // why an InMemory identity could not be written
};

// The identity of the host whose own folder (Windows form) is `hostFolder`.
InstallIdentity establishIdentity(std::wstring_view hostFolder);

}  // namespace duvrak::host
