// How many times a text was shown on the transcript: the prompts asked, the refusals made.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace duvrak::test {

inline std::size_t timesShown(const std::wstring& transcript, std::wstring_view text) {
  std::size_t count = 0;
  for (std::size_t at = transcript.find(text); at != std::wstring::npos; at = transcript.find(text, at + 1)) ++count;
  return count;
}

}  // namespace duvrak::test
