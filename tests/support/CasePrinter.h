#pragma once
// How gtest shows a case of a table (TEST_P): by the case's name when it has one (a `name` or
// `label` member), else by its fields that print as text (numbers, texts, lists of them), in
// braces, "..." standing for a field that does not (a function, a point). Never the case's raw
// bytes, which is what gtest shows of a struct it cannot print.
//
// A test file brings the printer into the namespace of its case types, where gtest looks for it:
//   using duvrak::test::PrintTo;
// A case type with a printer of its own (a PrintTo taking exactly that type) keeps it.
// ::testing::PrintToStringParamName() then names a table's tests after their cases' names.

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <optional>
#include <ostream>
#include <ranges>
#include <string_view>
#include <type_traits>
#include <utility>

namespace duvrak::test {

template <class Case>
concept NamedCase = requires(const Case& c) {
  std::string_view(c.name);
};

template <class Case>
concept LabelledCase = !NamedCase<Case> && requires(const Case& c) {
  std::string_view(c.label);
};

namespace detail {

// Stands for any field in a trial aggregate initialisation, to count a case's fields.
struct AnyField {
  template <class T>
  operator T() const;  // declared only: used in unevaluated checks
};

template <class Case, class... Fields>
constexpr std::size_t fieldCount() {
  if constexpr (requires { Case{Fields{}..., AnyField{}}; }) {
    return fieldCount<Case, Fields..., AnyField>();
  } else {
    return sizeof...(Fields);
  }
}

template <class T>
inline constexpr bool isOptional = false;
template <class T>
inline constexpr bool isOptional<std::optional<T>> = true;

template <class T>
constexpr bool printsAsText() {
  using Value = std::remove_cvref_t<T>;
  if constexpr (std::is_arithmetic_v<Value> || std::is_enum_v<Value>) {
    return true;
  } else if constexpr (std::convertible_to<const Value&, std::string_view> ||
                       std::convertible_to<const Value&, std::wstring_view>) {
    return true;
  } else if constexpr (isOptional<Value>) {
    return printsAsText<typename Value::value_type>();
  } else if constexpr (std::ranges::range<Value>) {
    return printsAsText<std::ranges::range_value_t<Value>>();
  } else {
    return false;
  }
}

template <class Field>
void printField(const Field& field, bool first, std::ostream* os) {
  if (!first) {
    *os << ", ";
  }
  if constexpr (std::is_enum_v<Field>) {
    *os << static_cast<std::underlying_type_t<Field>>(field);
  } else if constexpr (printsAsText<Field>()) {
    *os << ::testing::PrintToString(field);
  } else {
    *os << "...";
  }
}

template <class Case>
void printFields(const Case& c, std::ostream* os) {
  constexpr std::size_t count = fieldCount<Case>();
  static_assert(count >= 1 && count <= 8, "a case with more fields needs a name or a printer of its own");
  const auto print = [os](const auto&... fields) {
    bool first = true;
    ((printField(fields, first, os), first = false), ...);
  };
  *os << '{';
  if constexpr (count == 1) {
    const auto& [a] = c;
    print(a);
  } else if constexpr (count == 2) {
    const auto& [a, b] = c;
    print(a, b);
  } else if constexpr (count == 3) {
    const auto& [a, b, d] = c;
    print(a, b, d);
  } else if constexpr (count == 4) {
    const auto& [a, b, d, e] = c;
    print(a, b, d, e);
  } else if constexpr (count == 5) {
    const auto& [a, b, d, e, f] = c;
    print(a, b, d, e, f);
  } else if constexpr (count == 6) {
    const auto& [a, b, d, e, f, g] = c;
    print(a, b, d, e, f, g);
  } else if constexpr (count == 7) {
    const auto& [a, b, d, e, f, g, h] = c;
    print(a, b, d, e, f, g, h);
  } else {
    const auto& [a, b, d, e, f, g, h, i] = c;
    print(a, b, d, e, f, g, h, i);
  }
  *os << '}';
}

}  // namespace detail

// gtest's printer of a table's case (found through `using duvrak::test::PrintTo;`).
template <class Case>
requires std::is_class_v<Case> && std::is_aggregate_v<Case>
void PrintTo(const Case& c, std::ostream* os) {
  if constexpr (NamedCase<Case>) {
    *os << std::string_view(c.name);
  } else if constexpr (LabelledCase<Case>) {
    *os << std::string_view(c.label);
  } else {
    detail::printFields(c, os);
  }
}

}  // namespace duvrak::test
