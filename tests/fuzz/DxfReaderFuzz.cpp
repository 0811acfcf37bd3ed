// libFuzzer target: any bytes, read as a DXF file into a fresh, empty database.
//
// The reader must answer every input with a status (eOk, or an error with its reason); a crash,
// a sanitizer report or an exception escaping readDxfFile is a fault. The bytes go through a file
// in a throw-away prefix so that the whole public path is exercised: file checks, the binary/DWG
// refusal, the group reader, the splitter and the drawing reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dbmain.h"
#include "duvrak/DxfFiles.h"
#include "TempPrefix.h"

namespace {

const duvrak::test::TempPrefix& prefix() {
  static const duvrak::test::TempPrefix instance;
  return instance;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  prefix().writeFile("drive_c/input.dxf", std::string_view(reinterpret_cast<const char*>(data), size));
  AcDbDatabase database(false, true);
  std::wstring message;
  const Acad::ErrorStatus status = duvrak::readDxfFile(&database, L"C:\\input.dxf", &message);
  // A failure must say why.
  if (status != Acad::eOk && message.empty()) __builtin_trap();
  return 0;
}
