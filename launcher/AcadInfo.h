// One detected install of a CAD host, and the list of a product's installs.
#pragma once

#include <afx.h>
#include <afxtempl.h>

class AcadInfo {
 public:
  CString regKey;         // product key below HKEY_LOCAL_MACHINE: SOFTWARE\<vendor>\<product>\<release>\<product key>
  CString location;       // install folder, holding the host's executable
  CString product;        // product name as shown to the user
  CString language;       // language text, with " - 32 bit" / " - 64 bit" for Bricscad and zwCAD
  CString profile;        // current host profile, filled when the profile is prepared
  int versionCode = 0;    // release code of AutoCAD and AutoCAD LT (13 = 2010 ... 21 = 2014)
  int bricscadLevel = 0;  // 1 once a Bricscad install is accepted
  int zwcadLevel = 0;     // 2 once a zwCAD install is accepted
};

class AcadList : public CArray<AcadInfo, AcadInfo&> {
 public:
  AcadList() = default;
  ~AcadList() override { RemoveAll(); }
};
