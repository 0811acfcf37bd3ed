// CFilteredEdit: an edit field that takes only the characters of an integer (mode 1: digits) or
// of a real (mode 2: digits, "+", "-", ".", "E", "e"); any other mode takes everything. A refused
// character beeps (MB_ICONINFORMATION). Control characters always pass, so pasted text is not
// filtered; the filter judges single characters, not where a sign, point or exponent stands.
#pragma once

#include <afxwin.h>

class CFilteredEdit : public CEdit {
 public:
  enum { kInteger = 1, kReal = 2 };

  explicit CFilteredEdit(int mode) : m_mode(mode) {}

  // The text: the integer in base 10; the real with three decimals.
  void SetInt(int value);
  void SetReal(double value);
  // _wtoi / _wtof of the text.
  int GetInt() const;
  double GetReal() const;

 protected:
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

  DECLARE_MESSAGE_MAP()

 private:
  bool accepts(UINT character) const;

  int m_mode;
};
