#include "SystemRegistry.h"

#include <memory>

#include "CommandStack.h"
#include "Dictionary.h"
#include "DynamicLinker.h"

namespace duvrak::arx {

namespace {

// The registry owns its entries; the pointers kept here reach them without a lookup.
struct SystemRegistry {
  Dictionary registry{true, true};
  Dictionary* classes = adopt(ACRX_CLASS_DICTIONARY, std::make_unique<Dictionary>(true, false));
  DynamicLinker* linker = adopt(ACRX_DYNAMIC_LINKER, std::make_unique<DynamicLinker>());
  CommandStack* commands = adopt(ACRX_COMMAND_DOCK, std::make_unique<CommandStack>());

  template <typename Entry>
  Entry* adopt(const ACHAR* key, std::unique_ptr<Entry> entry) {
    registry.atPut(key, entry.get());
    return entry.release();
  }
};

// Made on first use and never destroyed: modules and static objects may still reach it while
// the process ends.
SystemRegistry& systemRegistry() {
  static SystemRegistry& registry = *std::make_unique<SystemRegistry>().release();
  return registry;
}

}  // namespace

AcRxDictionary& classDictionary() { return *systemRegistry().classes; }

CommandStack& commandStack() { return *systemRegistry().commands; }

}  // namespace duvrak::arx

AcRxDictionary* acrxSysRegistry() { return &duvrak::arx::systemRegistry().registry; }
