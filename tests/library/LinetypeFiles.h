// Three small linetype files for the library's tests, one in the place of each file the library
// loads linetypes from. Each linetype's description names the file it came from; COMUNE is in
// all three.
#pragma once

namespace duvrak::test {

inline constexpr char kZavotrekLin[] =
    "*SOLO_ZV,Zavotrek.lin\nA,2,-1\n"
    "*COMUNE,Zavotrek.lin\nA,1,-1\n";
inline constexpr char kAcadLin[] =
    "*SOLO_ACAD,ACAD.lin\nA,3,-1\n"
    "*COMUNE,ACAD.lin\nA,1,-1\n";
inline constexpr char kAcadIsoLin[] =
    "*SOLO_ISO,ACADISO.lin\nA,4,-1\n"
    "*COMUNE,ACADISO.lin\nA,1,-1\n";

}  // namespace duvrak::test
