/*
 * Turns the program's arguments into HostOptions in one pass: each word is either a switch,
 * recognised by switchName, or the drawing, and a switch that takes a value consumes the next
 * word. The first error stops the pass and is returned with whatever options were read so far.
 */
#include "cadhost/HostOptions.h"

#include <cctype>

#include "duvrak/Utf.h"

namespace duvrak::host {

namespace {

// The switch's name, lower-cased and without its leading "/", "-" or "--"; nothing for a word
// that is not a switch.
std::optional<std::string> switchName(const std::string& argument) {
  std::size_t start = 0;
  // Checked before the single dash, so "--strict" drops two characters, not one.
  if (argument.rfind("--", 0) == 0) {
    start = 2;
  } else if (!argument.empty() && argument[0] == '-') {
    start = 1;
  } else if (!argument.empty() && argument[0] == '/' && argument.find('/', 1) == std::string::npos) {
    start = 1;  // "/home/..." is a native path, not a switch
  }
  // A bare "-", "--" or "/" is no switch and so becomes the drawing.
  if (start == 0 || argument.size() == start) {
    return std::nullopt;
  }
  std::string name = argument.substr(start);
  for (char& c : name) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

}  // namespace

HostOptionsParse parseHostOptions(const std::vector<std::string>& arguments) {
  HostOptionsParse parse;
  HostOptions& options = parse.options;
  // The loop ends at the first error, including one set inside value().
  for (std::size_t i = 0; i < arguments.size() && parse.error.empty(); ++i) {
    const std::string& argument = arguments[i];
    const std::optional<std::string> name = switchName(argument);
    // A switch that takes a value: the next argument.
    const auto value = [&](const char* what) -> std::optional<std::string> {
      if (i + 1 >= arguments.size()) {
        parse.error = "l'opzione " + argument + " richiede " + what;
        return std::nullopt;
      }
      return arguments[++i];
    };
    if (!name) {
      if (options.drawing) {
        parse.error =
            "è possibile indicare un solo disegno (\"" + toUtf8(*options.drawing) + "\", \"" + argument + "\")";
      } else {
        options.drawing = fromUtf8(argument);
      }
    } else if (*name == "strict") {
      options.strict = true;
    } else if (*name == "prefix") {
      options.prefix = value("una cartella");
    } else if (name->rfind("prefix=", 0) == 0 && argument.rfind("--", 0) == 0) {
      options.prefix = argument.substr(argument.find('=') + 1);
    } else if (*name == "p") {
      if (const std::optional<std::string> profile = value("il nome di un profilo")) {
        // An empty name or one containing a backslash is refused.
        if (profile->empty() || profile->find('\\') != std::string::npos) {
          parse.error = "nome di profilo non valido: \"" + *profile + "\"";
        } else {
          options.profile = fromUtf8(*profile);
        }
      }
    } else if (*name == "b") {
      if (const std::optional<std::string> script = value("il nome di uno script")) {
        options.script = fromUtf8(*script);
      }
    } else {
      options.unknownSwitches.push_back(argument);
    }
  }
  // Catches "--prefix=" with nothing after the sign, and an empty word given after --prefix.
  if (options.prefix && options.prefix->empty() && parse.error.empty()) {
    parse.error = "l'opzione --prefix richiede una cartella";
  }
  return parse;
}

}  // namespace duvrak::host
