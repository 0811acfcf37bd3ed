// Properties of interfaces as type-library wrappers present them: a data member that reads through
// the interface's Get function and writes through its Put function, so that `object->Name` and
// `object->Name = value` work, and `object->Item[index]` for an indexed property.
//
//   struct Thing : IDispatch {
//     Thing() : Name(this), Item(this) {}
//     _bstr_t GetName();  void PutName(_bstr_t);
//     ChildPtr GetItem(const _variant_t& index);
//     duvrak::com::Property<&Thing::GetName, &Thing::PutName> Name;
//     duvrak::com::IndexedProperty<&Thing::GetItem> Item;
//   };
#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace duvrak::com {

template <class F>
struct MemberFunction;

template <class O, class R, class... A>
struct MemberFunction<R (O::*)(A...)> {
  using Owner = O;
  using Result = R;
  template <size_t N>
  using Argument = std::remove_cvref_t<std::tuple_element_t<N, std::tuple<A...>>>;
};

template <auto Get, auto Put = nullptr>
class Property {
  using Owner = typename MemberFunction<decltype(Get)>::Owner;

 public:
  using Value = typename MemberFunction<decltype(Get)>::Result;

  explicit Property(Owner* owner) noexcept : owner_(owner) {}
  Property(const Property&) = delete;

  operator Value() const { return (owner_->*Get)(); }
  // Reads into any class type the value converts to, so that one conversion suffices.
  template <class U>
  requires(std::is_class_v<U> && !std::is_same_v<U, Value> && std::is_convertible_v<Value, U>) operator U() const {
    return U((owner_->*Get)());
  }
  // For an interface-pointer value: `object->Child->Member`.
  Value operator->() const { return (owner_->*Get)(); }

  template <class V>
  requires(!std::is_same_v<decltype(Put), std::nullptr_t>) Property& operator=(V&& value) {
    (owner_->*Put)(std::forward<V>(value));
    return *this;
  }
  Property& operator=(const Property& other) requires(!std::is_same_v<decltype(Put), std::nullptr_t>) {
    (owner_->*Put)(static_cast<Value>(other));
    return *this;
  }

 private:
  Owner* owner_;
};

template <auto Get, auto Put = nullptr>
class IndexedProperty {
  using Owner = typename MemberFunction<decltype(Get)>::Owner;
  using Value = typename MemberFunction<decltype(Get)>::Result;
  using Index = typename MemberFunction<decltype(Get)>::template Argument<0>;

 public:
  // One element: read, written or followed like a Property.
  class Element {
   public:
    Element(Owner* owner, Index index) : owner_(owner), index_(std::move(index)) {}

    operator Value() const { return (owner_->*Get)(index_); }
    template <class U>
    requires(std::is_class_v<U> && !std::is_same_v<U, Value> && std::is_convertible_v<Value, U>) operator U() const {
      return U((owner_->*Get)(index_));
    }
    Value operator->() const { return (owner_->*Get)(index_); }

    template <class V>
    requires(!std::is_same_v<decltype(Put), std::nullptr_t>) Element& operator=(V&& value) {
      (owner_->*Put)(index_, std::forward<V>(value));
      return *this;
    }

   private:
    Owner* owner_;
    Index index_;
  };

  explicit IndexedProperty(Owner* owner) noexcept : owner_(owner) {}
  IndexedProperty(const IndexedProperty&) = delete;
  IndexedProperty& operator=(const IndexedProperty&) = delete;

  Element operator[](Index index) const { return Element(owner_, std::move(index)); }

 private:
  Owner* owner_;
};

}  // namespace duvrak::com
