/*
 * Answers HtmlHelpW without a viewer. It checks that the named help file exists and writes one
 * line to the transcript naming the file and the page asked for. It then returns the address of a
 * static placeholder as the window handle.
 */
#include "htmlhelp.h"

#include <string>
#include <string_view>

#include "duvrak/Transcript.h"
#include "duvrak/WinFormat.h"
#include "fileapi.h"
#include "winbase.h"
#include "winerror.h"

namespace {

// Only its address is used, as the HWND that every successful call returns.
HWND__ helpWindow{};

struct HelpRequest {
  std::wstring file;
  std::wstring topic;  // the "::/topic" part of the name, when given
};

HelpRequest splitHelpName(std::wstring_view name) {
  // The window part after '>' is dropped first. "a.chm::/t.htm>main" thus yields file "a.chm" and
  // topic "/t.htm", with the leading slash kept.
  if (const std::size_t window = name.find(L'>'); window != std::wstring_view::npos) name = name.substr(0, window);
  const std::size_t topic = name.find(L"::");
  if (topic == std::wstring_view::npos) return {std::wstring(name), {}};
  return {std::wstring(name.substr(0, topic)), std::wstring(name.substr(topic + 2))};
}

bool isFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  // Missing paths and folders both count as no file.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring textArgument(DWORD_PTR data) {
  const auto* text = reinterpret_cast<const wchar_t*>(data);
  // A zero `dwData` gives an empty string, which the callers turn into the default page or index.
  return text != nullptr ? std::wstring(text) : std::wstring();
}

// What the viewer would show, in the words of the line on the transcript.
std::wstring pageAskedFor(const HelpRequest& request, UINT command, DWORD_PTR data) {
  switch (command) {
    case HH_DISPLAY_TOPIC: {
      // A topic named in the file name wins over one passed in `dwData`.
      const std::wstring topic = request.topic.empty() ? textArgument(data) : request.topic;
      return topic.empty() ? std::wstring(L"pagina iniziale") : duvrak::formatWideV(L"argomento \"%s\"", topic.c_str());
    }
    case HH_DISPLAY_TOC: return L"sommario";
    case HH_DISPLAY_INDEX: {
      const std::wstring keyword = textArgument(data);
      return keyword.empty() ? std::wstring(L"indice") : duvrak::formatWideV(L"indice, voce \"%s\"", keyword.c_str());
    }
    case HH_DISPLAY_SEARCH: return L"ricerca";
    // The context number is `dwData` cut to a DWORD.
    case HH_HELP_CONTEXT: return duvrak::formatWideV(L"contesto %lu", static_cast<DWORD>(data));
    default: return duvrak::formatWideV(L"comando %u", command);
  }
}

}  // namespace

extern "C" HWND WINAPI HtmlHelpW(HWND, LPCWSTR pszFile, UINT uCommand, DWORD_PTR dwData) {
  // Closing all windows succeeds at once and leaves the last error alone.
  if (uCommand == HH_CLOSE_ALL) return nullptr;
  if (pszFile == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const HelpRequest request = splitHelpName(pszFile);
  if (!isFile(request.file)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  duvrak::Transcript& out = duvrak::transcript();
  out.beginLine();
  out.write(duvrak::formatWideV(L"Guida \"%s\": %s\n", request.file.c_str(),
                                pageAskedFor(request, uCommand, dwData).c_str()));
  return &helpWindow;
}
