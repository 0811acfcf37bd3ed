#include "cadhost/Documents.h"

#include <windows.h>

#include <memory>
#include <string>

#include "duvrak/ArxDocuments.h"

namespace duvrak::host {

namespace {

std::wstring currentFolder() {
  std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
  folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
  return folder;
}

}  // namespace

Documents::~Documents() {
  for (const AcApDocument* document : opened_) {
    closeDocument(document);
  }
}

AcApDocument* Documents::newDrawing() {
  std::wstring path = currentFolder();
  if (!path.empty() && path.back() != L'\\') {
    path += L'\\';
  }
  path += L"Drawing" + std::to_wstring(nextNumber_++) + L".dxf";
  AcApDocument* document = openDocument(std::make_unique<HostDocument>(path.c_str()));
  opened_.push_back(document);
  return document;
}

}  // namespace duvrak::host
