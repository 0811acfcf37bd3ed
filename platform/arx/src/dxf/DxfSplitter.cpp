#include "duvrak/dxf/DxfSplitter.h"

#include <string_view>

#include "duvrak/dxf/DxfError.h"

namespace duvrak::dxf {

namespace {

constexpr int kCommentCode = 999;
constexpr int kVariableCode = 9;

// Walks the file's structure, one record at a time.
class Splitter {
 public:
  Splitter(DxfGroupReader& reader, DxfContentHandler& handler) : reader_(reader), handler_(handler) {}

  void run() {
    for (;;) {
      const DxfGroup* group = peekSkippingComments();
      if (!group) throw DxfFormatError(reader_.line(), "the file ends without \"0 EOF\"");
      if (group->code != 0) {
        throw DxfFormatError(group->line,
                             "expected \"0 SECTION\" or \"0 EOF\", found group " + std::to_string(group->code));
      }
      if (group->value == "EOF") return;
      if (group->value != "SECTION") {
        throw DxfFormatError(group->line, "expected SECTION or EOF, found " + group->value);
      }
      section();
    }
  }

 private:
  const DxfGroup* peekSkippingComments() {
    const DxfGroup* group = reader_.peek();
    while (group && group->code == kCommentCode) {
      reader_.next();
      group = reader_.peek();
    }
    return group;
  }

  // The next record: its code 0 group and every group up to the next code 0 (or `stopCode`).
  // The groups of the record before are read over, buffers and all: each group is read straight
  // into its place, and the one that starts the next record is handed back to the reader.
  const DxfRecord& readRecord(int stopCode = 0) {
    std::size_t count = 0;
    reader_.nextInto(groupAt(count++));
    for (;;) {
      DxfGroup& group = groupAt(count);
      if (!reader_.nextInto(group)) break;
      if (group.code == kCommentCode) continue;
      if (group.code == 0 || group.code == stopCode) {
        reader_.putBack(group);
        break;
      }
      ++count;
    }
    // The groups past this record's go aside with their texts' room, for the next records.
    for (std::size_t i = count; i < record_.size(); ++i) spareGroups_.push_back(std::move(record_[i]));
    record_.erase(record_.begin() + static_cast<std::ptrdiff_t>(count), record_.end());
    return record_;
  }

  // The record's group at `index`, made (or taken from the spare ones) when the record has none.
  DxfGroup& groupAt(std::size_t index) {
    if (index == record_.size()) {
      if (spareGroups_.empty()) {
        record_.emplace_back();
      } else {
        record_.push_back(std::move(spareGroups_.back()));
        spareGroups_.pop_back();
      }
    }
    return record_[index];
  }

  // The type of the next record; throws when the file ends first, naming what was left open.
  const std::string& nextType(const std::string& openWhat, std::size_t openLine, std::string_view closer) {
    const DxfGroup* group = peekSkippingComments();
    if (!group) {
      throw DxfFormatError(reader_.line(), "the file ends inside " + openWhat + " (line " + std::to_string(openLine) +
                                               "), before " + std::string(closer));
    }
    return group->value;
  }

  [[noreturn]] void notClosed(const std::string& openWhat, std::size_t openLine, std::string_view closer) {
    const DxfGroup* group = reader_.peek();
    throw DxfFormatError(group->line, "found " + group->value + " inside " + openWhat + " (line " +
                                          std::to_string(openLine) + "), which is not closed by " +
                                          std::string(closer));
  }

  void section() {
    // The header's variables (group 9) follow its name; other sections keep all in their head.
    const DxfRecord& head = readRecord(kVariableCode);
    const std::size_t line = head.front().line;
    const DxfGroup* nameGroup = findGroup(head, 2);
    if (!nameGroup || nameGroup->value.empty()) throw DxfFormatError(line, "a SECTION without a name (group 2)");
    const std::string name = nameGroup->value;
    const std::string what = "section " + name;
    if (name == "HEADER" && head.back().code != 2) valueBeforeVariable(head.back(), line);
    handler_.beginSection(head);
    if (name == "HEADER") header(line);
    for (;;) {
      const std::string& type = nextType(what, line, "ENDSEC");
      if (type == "ENDSEC") break;
      if (type == "SECTION" || type == "EOF") notClosed(what, line, "ENDSEC");
      if (name == "TABLES") {
        if (type != "TABLE") throw DxfFormatError(reader_.peek()->line, "expected TABLE or ENDSEC, found " + type);
        table();
      } else if (name == "BLOCKS") {
        if (type != "BLOCK") throw DxfFormatError(reader_.peek()->line, "expected BLOCK or ENDSEC, found " + type);
        block();
      } else if (name == "ENTITIES") {
        handler_.entity(readRecord());
      } else if (name == "HEADER") {
        throw DxfFormatError(reader_.peek()->line, "expected a header variable or ENDSEC, found " + type);
      } else {
        handler_.record(readRecord());
      }
    }
    handler_.endSection(readRecord());
  }

  [[noreturn]] static void valueBeforeVariable(const DxfGroup& group, std::size_t sectionLine) {
    throw DxfFormatError(group.line, "group " + std::to_string(group.code) + " of the header (line " +
                                         std::to_string(sectionLine) + ") comes before any variable name (group 9)");
  }

  // The header's groups: "9 $NAME" then its values, up to the next code 0.
  void header(std::size_t sectionLine) {
    for (const DxfGroup* group = peekSkippingComments(); group && group->code != 0; group = peekSkippingComments()) {
      if (group->code != kVariableCode) valueBeforeVariable(*group, sectionLine);
      DxfHeaderVariable variable;
      variable.line = group->line;
      variable.name = reader_.next()->value;
      for (group = peekSkippingComments(); group && group->code != 0 && group->code != kVariableCode;
           group = peekSkippingComments()) {
        variable.values.push_back(*reader_.next());
      }
      handler_.headerVariable(variable);
    }
  }

  void table() {
    const DxfRecord& head = readRecord();
    const std::size_t line = head.front().line;
    const DxfGroup* nameGroup = findGroup(head, 2);
    const std::string what = "table " + (nameGroup ? nameGroup->value : std::string("without a name"));
    handler_.beginTable(head);
    for (;;) {
      const std::string& type = nextType(what, line, "ENDTAB");
      if (type == "ENDTAB") break;
      if (type == "TABLE" || type == "ENDSEC" || type == "SECTION" || type == "EOF") notClosed(what, line, "ENDTAB");
      handler_.tableRecord(readRecord());
    }
    handler_.endTable(readRecord());
  }

  void block() {
    const DxfRecord& head = readRecord();
    const std::size_t line = head.front().line;
    const DxfGroup* nameGroup = findGroup(head, 2);
    const std::string what = "block " + (nameGroup ? nameGroup->value : std::string("without a name"));
    handler_.beginBlock(head);
    for (;;) {
      const std::string& type = nextType(what, line, "ENDBLK");
      if (type == "ENDBLK") break;
      if (type == "BLOCK" || type == "ENDSEC" || type == "SECTION" || type == "EOF") notClosed(what, line, "ENDBLK");
      handler_.entity(readRecord());
    }
    handler_.endBlock(readRecord());
  }

  DxfGroupReader& reader_;
  DxfContentHandler& handler_;
  DxfRecord record_;
  std::vector<DxfGroup> spareGroups_;
};

}  // namespace

void splitDxf(DxfGroupReader& reader, DxfContentHandler& handler) { Splitter(reader, handler).run(); }

}  // namespace duvrak::dxf
