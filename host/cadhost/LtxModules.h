// The LT road: an AutoCAD LT host loads no modules of its own; the LTX runtime that registered
// itself in the install's graphics-driver settings loads, at start, the module named by
// "ModulePath" of every entry below them. In LT mode the host does the same.
#pragma once

#include <string>
#include <vector>

namespace duvrak::host {

class Host;

// The graphics-driver keys below a product key where the entries live, in the order read.
inline constexpr const wchar_t* kLtxDriverKeys[] = {L"3DGS Drivers\\GSHEIDI10", L"3DGS Configuration"};

// The module paths (environment references expanded) of the entries below `productKey` in
// HKEY_LOCAL_MACHINE, driver key by driver key, entries in the registry's order; entries without a
// text "ModulePath" are passed over.
std::vector<std::wstring> ltxModulePaths(const std::wstring& productKey);

// In LT mode, loads each of them with the outcome on the command line; otherwise does nothing.
void loadLtxModules(Host& host);

}  // namespace duvrak::host
