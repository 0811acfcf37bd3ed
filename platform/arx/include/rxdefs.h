// The runtime's shared definitions: the host's messages to a module and the module's answers, the
// entry points every module exports, the API version, and the names of the system registry's
// entries.
#pragma once

#include "AdAChar.h"

namespace AcRx {

enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
  kSuspendMsg = 16,
  kInitTabletMsg = 17,
};

enum AppRetCode {
  kRetOK = 0,
  kRetError = 3,
};

enum DictIterType {
  kDictSorted = 0,
  kDictCollated = 1,
};

enum Ordering {
  kLessThan = -1,
  kEqual = 0,
  kGreaterThan = 1,
  kNotOrderable = 2,
};

}  // namespace AcRx

// The API version of this platform: a module's acrxGetApiVersion must return it, or the host
// refuses the module. Major release in the high 16 bits, minor in the low ones.
#define ACRX_API_VERSION_MAJOR 18
#define ACRX_API_VERSION_MINOR 2
#define ACRX_API_VERSION ((ACRX_API_VERSION_MAJOR << 16) | ACRX_API_VERSION_MINOR)

// Entries of the system registry (acrxSysRegistry()).
#define ACRX_CLASS_DICTIONARY ACRX_T("ClassDictionary")
#define ACRX_DYNAMIC_LINKER ACRX_T("DynamicLinker")
#define ACRX_COMMAND_DOCK ACRX_T("ACAD_REGISTERED_COMMANDS")

// What a module exports, under these plain names: the host looks them up after loading it.
extern "C" {
typedef AcRx::AppRetCode (*AcRxEntryPointFunction)(AcRx::AppMsgCode message, void* appId);
typedef int (*AcRxGetApiVersionFunction)();

AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId);
int acrxGetApiVersion();
}
