// What escapes a command becomes one line of text; memory running out reads as the system says it.
#include "cadhost/CommandGuard.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace duvrak::host {
namespace {

TEST(CommandGuard, NamesWhatEscapedACommand) {
  EXPECT_EQ(runGuarded([] {}), std::nullopt);
  EXPECT_EQ(runGuarded([] { throw std::runtime_error("rotto"); }), L"rotto");
  EXPECT_EQ(runGuarded([] { throw std::bad_alloc(); }), L"Memoria insufficiente per eseguire il comando.");
}

}  // namespace
}  // namespace duvrak::host
