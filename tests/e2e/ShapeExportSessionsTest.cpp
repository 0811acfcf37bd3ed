// Several sessions of the installed host exporting their plans to shapefiles into one folder at
// the same time: each takes the folder in turn, and afterwards every set in it is whole and holds
// the zones of one session that reported it exported; nothing of the runs' own is left but the lock.
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "InstalledPrefix.h"

namespace {

using namespace duvrak::e2e;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kSessions = 8;
constexpr int kZonesPerSession = 5;

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
  std::uint32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The X of every point of a point set whose files agree with one another (.shp, .shx and .dbf of
// as many records each, every file as long as its records make it); nothing when they do not.
std::optional<std::vector<double>> wholePointSet(const fs::path& base) {
  const std::string shp = readFile(base.string() + ".shp");
  const std::string shx = readFile(base.string() + ".shx");
  const std::string dbf = readFile(base.string() + ".dbf");
  if (shp.size() < 100 || shx.size() < 100 || dbf.size() < 32) return std::nullopt;
  constexpr std::size_t kPointRecord = 8 + 4 + 16;
  const std::size_t records = (shp.size() - 100) / kPointRecord;
  const std::size_t headerBytes = static_cast<unsigned char>(dbf[8]) | static_cast<unsigned char>(dbf[9]) << 8;
  const std::size_t recordBytes = static_cast<unsigned char>(dbf[10]) | static_cast<unsigned char>(dbf[11]) << 8;
  if (shp.size() != 100 + records * kPointRecord || shx.size() != 100 + records * 8 ||
      littleEndian32(dbf, 4) != records || dbf.size() != headerBytes + records * recordBytes + 1) {
    return std::nullopt;
  }
  std::vector<double> xs;
  for (std::size_t record = 0; record < records; ++record) {
    double x = 0;
    std::memcpy(&x, shp.data() + 100 + record * kPointRecord + 12, sizeof x);
    xs.push_back(x);
  }
  return xs;
}

// The script of one session: point zones at x = 1000 * session + i, then the export.
std::string sessionScript(int session) {
  std::string script =
      "_ARX\n_Load\nZavotrek.arx\nIZ\n@click 2031\n@select 2051 Ambientale\n@select 2052 Idrografia\n"
      "@select 2026 SORG\n@click 2000\n";
  for (int zone = 0; zone < kZonesPerSession; ++zone) {
    script += std::to_string(1000 * session + zone) + ",0\n";
  }
  return script + "\n@click 2\nWS\n@folder C:\\Lavori\\Shape\nQUIT\n@answer no\n";
}

TEST_F(Cadhost, SessionsExportingIntoOneFolderAtOnceLeaveOnlyWholeSetsOfASessionThatExportedThem) {
  const fs::path shapes = workFolder() / "Shape";
  fs::remove_all(shapes);
  fs::create_directories(shapes);
  std::string command = "cd " + quoted(workFolder()) + " || exit 1; unset DUVRAK_PREFIX DUVRAK_STRICT; ";
  for (int session = 0; session < kSessions; ++session) {
    const std::string name = "sessione" + std::to_string(session);
    std::ofstream(workFolder() / (name + ".scr"), std::ios::binary) << sessionScript(session);
    command += "(" + quoted(hostFolder() / "ACAD.exe") + " --strict /b " + name + ".scr </dev/null >" + name +
               ".txt 2>&1; echo $? >" + name + ".status) & ";
  }
  command += "wait";
  ASSERT_EQ(exitStatus(command), 0) << command;

  std::set<int> exported;
  for (int session = 0; session < kSessions; ++session) {
    const std::string name = "sessione" + std::to_string(session);
    const std::string shown = readFile(workFolder() / (name + ".txt"));
    EXPECT_EQ(readFile(workFolder() / (name + ".status")), "0\n") << shown;
    EXPECT_THAT(shown, Not(HasSubstr("Lista Errori"))) << shown;
    if (shown.find("Shape file: C:\\Lavori\\Shape\\") != std::string::npos) exported.insert(session);
  }
  EXPECT_EQ(exported.size(), static_cast<std::size_t>(kSessions)) << "each one waited for the folder";

  int sets = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(shapes)) {
    const fs::path path = entry.path();
    if (path.filename() == "~$WriteShape.lock") continue;
    EXPECT_TRUE(entry.is_regular_file()) << path << " is left over";
    if (path.extension() != ".shp") continue;
    ++sets;
    const std::optional<std::vector<double>> xs = wholePointSet(path.parent_path() / path.stem());
    ASSERT_TRUE(xs.has_value()) << path << " is not whole";
    ASSERT_EQ(xs->size(), static_cast<std::size_t>(kZonesPerSession)) << path;
    const int session = static_cast<int>(xs->front()) / 1000;
    EXPECT_TRUE(exported.count(session)) << path << " holds a session that did not export";
    for (int zone = 0; zone < kZonesPerSession; ++zone) {
      EXPECT_EQ((*xs)[zone], 1000.0 * session + zone) << path << " mixes sessions";
    }
  }
  EXPECT_EQ(sets, 1);
}

}  // namespace
