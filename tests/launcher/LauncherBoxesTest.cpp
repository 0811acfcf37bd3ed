#include "LauncherBoxes.h"

#include <gtest/gtest.h>

#include "LauncherTestSupport.h"
#include "ScriptedInput.h"

namespace {

using duvrak::test::ScriptedInput;
using duvrak::test::ShownBox;
using duvrak::test::shownBoxes;

TEST(LauncherBoxes, FormatTheirTextAndShowTheirIcon) {
  ScriptedInput input{L"@ok", L"@ok", L"@answer no", L"@answer yes"};
  EXPECT_EQ(subErrorBox(L"Errore %lu: %s", 5u, L"Accesso negato."), IDOK);
  EXPECT_EQ(subInfoBox(L"Drevant %s", L"1.0"), IDOK);
  EXPECT_EQ(subYesNoBox(L"Continuare con %d?", 3), IDNO);
  EXPECT_EQ(subYesNoBox(L"Ancora?"), IDYES);
  EXPECT_EQ(shownBoxes(input.transcript()), (std::vector<ShownBox>{{L"errore", L"Errore 5: Accesso negato."},
                                                                   {L"informazione", L"Drevant 1.0"},
                                                                   {L"domanda", L"Continuare con 3?"},
                                                                   {L"domanda", L"Ancora?"}}));
}

}  // namespace
