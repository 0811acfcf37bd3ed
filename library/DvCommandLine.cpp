/*
 * Wraps the host's command-line input calls into the module's prompts and messages. Each prompt
 * builds its text with CString::Format and sets its keywords with acedInitGet right before the
 * input call, and Enter (RTNONE) maps to a default. DvGetPoint shows its default through
 * DvPointToText. DvGetFileD falls back on DvGetString and resolves the name with acedFindFile.
 */
#include "DvCommandLine.h"

#include <string>

#include "DvModuleResources.h"
#include "acutads.h"
#include "acutmem.h"

namespace {

constexpr int kAnswerLength = 256;
constexpr wchar_t kYes[] = L"Sì";
constexpr wchar_t kNo[] = L"No";

bool isEmpty(LPCTSTR text) { return text == nullptr || *text == L'\0'; }

// The drawing's folder, empty when the host does not give it.
CString drawingFolder() {
  resbuf value{};
  // Only a string result is used. The host allocates that string, so it is copied into a CString
  // and then freed.
  if (acedGetVar(L"DWGPREFIX", &value) != RTNORM || value.restype != RTSTR) return CString();
  CString folder(value.resval.rstring);
  acutDelString(value.resval.rstring);
  return folder;
}

}  // namespace

void DvPrintError(LPCTSTR message) { acutPrintf(L"\n*** ERROR: %s\n", message); }

void DvPrintErrorEs(Acad::ErrorStatus es, LPCTSTR message) {
  acutPrintf(L"\n*** ERROR: %s (es=%s)\n", message, acadErrorStatusText(es));
}

void DvCancelled(BOOL beep) {
  if (beep) MessageBeep(MB_ICONWARNING);
  acutPrintf(L"\n*Annullato*\n");
}

int DvUserBreak(int report) {
  const int pressed = acedUsrBrk();
  if (pressed != 0 && report == 1) DvCancelled(TRUE);
  return pressed;
}

int DvPointToText(LPTSTR text, size_t capacity, const ads_real* point, int precision) {
  if (text == nullptr || capacity == 0 || point == nullptr) return RTERROR;
  std::wstring written = L"<";
  for (int axis = X; axis <= Z; ++axis) {
    // Room for any finite double written out in decimal with up to eight places.
    ACHAR number[400];
    if (acdbRToS(point[axis], -1, precision, number) != RTNORM) {
      text[0] = L'\0';
      return RTERROR;
    }
    if (axis != X) written += L',';
    written += number;
  }
  written += L'>';
  // The text is cut to capacity - 1 characters to leave room for the terminator. For example,
  // capacity 5 with "<1,2,3>" (7 characters) keeps "<1,2" and returns RTINPUTTRUNCATED.
  const size_t kept = std::min(written.size(), capacity - 1);
  written.copy(text, kept);
  text[kept] = L'\0';
  return kept == written.size() ? RTNORM : RTINPUTTRUNCATED;
}

int DvGetPoint(ads_point point, LPTSTR keyword, int flags, LPCTSTR keywords, LPCTSTR prompt,
               const ads_real* defaultPoint, int decimals, const ads_real* basePoint) {
  CString shown;
  ACHAR defaultText[128];
  // The default is shown only when an empty answer is allowed, a default exists and it can be
  // written. A truncated default is still shown, since only RTERROR drops it.
  if ((flags & RSG_NONULL) != 0 || defaultPoint == nullptr ||
      DvPointToText(defaultText, std::size(defaultText), defaultPoint, decimals) == RTERROR) {
    shown.Format(L"\n%s: ", prompt);
  } else {
    shown.Format(L"\n%s %s: ", prompt, defaultText);
  }
  if (keyword != nullptr) keyword[0] = L'\0';
  // acedInitGet governs only the next input call, so it must stay directly before acedGetPoint.
  acedInitGet(flags, keywords);
  const int status = acedGetPoint(basePoint, shown, point);
  if (status == RTNONE && defaultPoint != nullptr) {
    point[X] = defaultPoint[X];
    point[Y] = defaultPoint[Y];
    point[Z] = defaultPoint[Z];
  } else if (status == RTKWORD && keyword != nullptr) {
    acedGetInput(keyword);
  }
  return status;
}

int DvGetString(CString& out, LPCTSTR prompt, LPCTSTR defaultText, BOOL blanksAllowed, BOOL mustAnswer) {
  CString shown;
  if (isEmpty(defaultText)) {
    shown.Format(L"\n%s: ", prompt);
  } else {
    shown.Format(L"\n%s <%s>: ", prompt, defaultText);
  }
  // The loop repeats only when Enter is pressed with no default and an answer is required. It
  // prints the warning and asks the same prompt again.
  for (;;) {
    ACHAR answer[kAnswerLength];
    const int status = acedGetStringB(blanksAllowed, shown, answer, kAnswerLength);
    if (status != RTNORM) return status;
    if (answer[0] != L'\0') {
      out = answer;
      return RTNORM;
    }
    if (!isEmpty(defaultText) || !mustAnswer) {
      out = isEmpty(defaultText) ? L"" : defaultText;
      return RTNONE;
    }
    acutPrintf(L"ATTENZIONE: È richiesta una stringa!\n");
  }
}

int DvGetYesNo(LPCTSTR prompt, int defaultAnswer) {
  CString shown;
  shown.Format(L"\n%s %s <%s> ", prompt, L"[Sì/No]", defaultAnswer == RTT ? kYes : kNo);
  CString keywords;
  // The keywords are the first letters of the two answers, and the result is judged by its first
  // character only.
  keywords.Format(L"%c %c", kYes[0], kNo[0]);
  acedInitGet(0, keywords);
  ACHAR answer[ACED_INPUT_BUFFER];
  const int status = acedGetKword(shown, answer);
  if (status == RTNONE) return defaultAnswer == RTT ? RTT : RTNIL;
  if (status != RTNORM) return status;
  return answer[0] == kYes[0] ? RTT : RTNIL;
}

int DvPause(LPCTSTR prompt) {
  ACHAR answer[kAnswerLength];
  return acedGetStringB(0, prompt != nullptr ? prompt : L"Premere RETURN per proseguire...", answer, kAnswerLength);
}

int DvGetFileD(CString& out, LPCTSTR title, LPCTSTR defaultName, LPCTSTR extension, int flags) {
  const DvAcadResourceOverride acadResources;
  // Without a default name, the drawing's folder is passed as the starting name; it may be empty.
  const CString name = isEmpty(defaultName) ? drawingFolder() : CString(defaultName);
  resbuf result{};
  result.restype = RTNONE;
  int status = acedGetFileD(title, name, extension, flags, &result);
  if (status != RTNORM) return status;
  if (result.restype == RTSTR) {
    out = result.resval.rstring;
    acutDelString(result.resval.rstring);
  } else if (result.restype == RTSHORT) {
    if (result.resval.rint != 1) acedAlert(L"Fatal error in ads_getfiled() evaluation!");
    status = DvGetString(out, L"Nome del file", name, FALSE, TRUE);
    if (status == RTCAN) return RTCAN;
  } else {
    acedAlert(L"Fatal error in ads_getfiled() evaluation!");
    return RTERROR;
  }
  // With bit 1 set, the name is returned as chosen or typed, with no lookup.
  if ((flags & 1) != 0) return RTNORM;
  ACHAR found[MAX_PATH];
  // When the lookup fails, out keeps the unresolved name. The result is the status of the dialog
  // or of the question, for instance RTNONE when the typed question took its default.
  if (acedFindFile(out, found, MAX_PATH) != RTNORM) return status;
  out = found;
  return RTNORM;
}

int DvUndoBegin() { return acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_GROUP", RTNONE); }

int DvUndoEnd() { return acedCommand(RTSTR, L"_.UNDO", RTSTR, L"_END", RTNONE); }
