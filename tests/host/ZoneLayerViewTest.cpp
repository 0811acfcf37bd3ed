// Zavotrek_GestLayerView on a drawing that holds zone layers of both name forms, of every kind and
// component, and layers of the plan: the chosen components of polygonal zones go off or on in both
// forms, the main hatch layers always go off, nothing else changes; Cancel changes nothing and
// forgets the boxes.
#include "ZoneLayerView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CasePrinter.h"
#include "DocData.h"
#include "DvModuleResources.h"
#include "ScriptedInput.h"
#include "ZoneHostFixture.h"

namespace duvrak::test {
namespace {

using duvrak::test::PrintTo;
using ::testing::HasSubstr;

// The layers of the drawing: polygonal zone R1 in the short form and zone R2 in the long form,
// one layer per component; a linear and a point zone in both forms; layers of the plan.
// clang-format off
const wchar_t* const kLayers[] = {
    L"ZV_R1_C_P", L"ZV_R1_D_P", L"ZV_R1_H_P", L"ZV_R1_B_P", L"ZV_R1_S_P",
    L"ZV_Verde_pubblico_Servizi_Servizi_P_C_R2", L"ZV_Verde_pubblico_Servizi_Servizi_P_D_R2",
    L"ZV_Verde_pubblico_Servizi_Servizi_P_H_R2", L"ZV_Verde_pubblico_Servizi_Servizi_P_B_R2",
    L"ZV_Verde_pubblico_Servizi_Servizi_P_S_R2",
    L"ZV_L1_B_L", L"ZV_N1_C_N", L"ZV_Fosso_IDRO_Idrografia_L_B_L1", L"ZV_Pozzo_RETI_Reti_N_C_N1",
    L"LOTTI", L"STRADE_ASSI",
};
// clang-format on

// The component letter of a polygonal zone layer of either form; 0 for any other layer.
wchar_t polygonalComponent(const std::wstring& layer) {
  if (layer.size() > 4 && layer.ends_with(L"_P") && layer.rfind(L"ZV_R1_", 0) == 0) return layer[layer.size() - 3];
  const std::wstring longForm = L"ZV_Verde_pubblico_Servizi_Servizi_P_";
  if (layer.rfind(longForm, 0) == 0) return layer[longForm.size()];
  return 0;
}

struct ViewCase {
  const char* name;
  std::vector<std::wstring> actions;  // before @ok
  std::wstring componentsOff;         // besides S
};

const ViewCase kViewCases[] = {
    {"EveryBoxChecked", {}, L""},
    {"VectorHatchesOff", {L"@check 2010 0"}, L"H"},
    {"CentroidsAndBoundariesOff", {L"@check 2008 0", L"@check 2011 0"}, L"CB"},
    {"EveryComponentOff", {L"@check 2008 0", L"@check 2009 0", L"@check 2010 0", L"@check 2011 0"}, L"CDHB"},
};

class ZoneLayerView : public ZoneHostFixture {
 protected:
  static void SetUpTestSuite() { DvModuleAttach(GetModuleHandle(nullptr)); }
  static void TearDownTestSuite() { DvModuleDetach(); }

  ZoneLayerView() {
    startHost();
    for (const wchar_t* layer : kLayers) addLayer(layer, false);
  }

  std::wstring run(std::vector<std::wstring> lines) {
    ScriptedInput input(std::move(lines));
    GestLayerView();
    EXPECT_FALSE(input.nextLine().has_value()) << "every line was taken";
    return input.transcript();
  }

  // The layers that are off.
  std::set<std::wstring> layersOff() {
    std::set<std::wstring> off;
    for (const wchar_t* name : kLayers) {
      AcDbObjectPointer<AcDbLayerTableRecord> layer(layerId(name), AcDb::kForRead);
      if (layer->isOff()) off.insert(name);
    }
    return off;
  }
};

class ZoneLayerViewCases : public ZoneLayerView, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(ZoneLayerViewCases, SwitchesTheChosenComponentsOfPolygonalZonesInBothFormsAndTheSolidLayersOff) {
  std::vector<std::wstring> lines = GetParam().actions;
  lines.push_back(L"@ok");
  const std::wstring shown = run(lines);
  EXPECT_THAT(shown, HasSubstr(L"Dialogo \"Gestione visualizzazione layer\" (203)"));

  std::set<std::wstring> expected;
  for (const wchar_t* name : kLayers) {
    const wchar_t component = polygonalComponent(name);
    if (component == L'S' || (component != 0 && GetParam().componentsOff.find(component) != std::wstring::npos)) {
      expected.insert(name);
    }
  }
  EXPECT_EQ(layersOff(), expected);

  const CDocData* document = CurDocData();
  const std::wstring& off = GetParam().componentsOff;
  EXPECT_EQ(document->m_viewCentroid, off.find(L'C') == std::wstring::npos ? 1 : 0);
  EXPECT_EQ(document->m_viewSolid, off.find(L'D') == std::wstring::npos ? 1 : 0);
  EXPECT_EQ(document->m_viewHatch, off.find(L'H') == std::wstring::npos ? 1 : 0);
  EXPECT_EQ(document->m_viewBoundary, off.find(L'B') == std::wstring::npos ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ZoneLayerViewCases, ::testing::ValuesIn(kViewCases),
                         [](const ::testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

TEST_F(ZoneLayerView, LayersSwitchedOffComeBackWhenTheirBoxIsCheckedAgain) {
  run({L"@check 2010 0", L"@check 2011 0", L"@ok"});
  const std::wstring shown = run({L"@show", L"@check 2010 1", L"@ok"});
  EXPECT_THAT(shown, HasSubstr(L"Button \"(H) Campitura vettoriale\" [ ]"));
  EXPECT_EQ(layersOff(),
            (std::set<std::wstring>{L"ZV_R1_B_P", L"ZV_R1_S_P", L"ZV_Verde_pubblico_Servizi_Servizi_P_B_R2",
                                    L"ZV_Verde_pubblico_Servizi_Servizi_P_S_R2"}));
}

TEST_F(ZoneLayerView, CancelChangesNoLayerAndForgetsTheBoxes) {
  run({L"@check 2008 0", L"@cancel"});
  EXPECT_TRUE(layersOff().empty()) << "not even the main hatch layers";
  EXPECT_EQ(CurDocData()->m_viewCentroid, 1);
  const std::wstring shown = run({L"@show", L"@cancel"});
  EXPECT_THAT(shown, HasSubstr(L"Button \"(C) Centroide\" (focus) [x]"));
}

}  // namespace
}  // namespace duvrak::test
