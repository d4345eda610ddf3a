// Suite entries that only pass a call on to the object behind a reference, so that a
// suite table names the operation instead of repeating a function for it:
//   call<IQXDMList, &IQXDMList::setUserData>  is  void (IQXDMList*, intptr_t)
//   getField<CoADMItem, &CoADMItem::drawProc>  is  ADMItemDrawProc (CoADMItem*)
// A null reference does nothing and answers zero (null, 0). A bool argument or answer of
// the operation is an ADMBoolean at the entry: any value but 0 is true, true answers 1.
#pragma once

#include <type_traits>

#include "QXDM/ADMTypes.h"

namespace QXDM::suiteentry {

// How a value of the operation appears at the entry.
template <class V>
struct AtEntry {
  using type = V;
  static V in(V v) { return v; }
  static V out(V v) { return v; }
};
template <>
struct AtEntry<void> {
  using type = void;
};
template <>
struct AtEntry<bool> {
  using type = ADMBoolean;
  static bool in(ADMBoolean v) { return v != 0; }
  static ADMBoolean out(bool v) { return v ? 1 : 0; }
};

template <class T, class R, class... A>
struct Entry {
  template <auto Method>
  static typename AtEntry<R>::type pass(T* object, typename AtEntry<A>::type... args) {
    if constexpr (std::is_void_v<R>) {
      if (object) (object->*Method)(AtEntry<A>::in(args)...);
    } else {
      if (!object) return {};
      return AtEntry<R>::out((object->*Method)(AtEntry<A>::in(args)...));
    }
  }
};

template <class T, class Method>
struct MethodOf;
template <class T, class C, class R, class... A>
struct MethodOf<T, R (C::*)(A...)> : Entry<T, R, A...> {};
template <class T, class C, class R, class... A>
struct MethodOf<T, R (C::*)(A...) const> : Entry<T, R, A...> {};

template <class T, class Field>
struct FieldOf;
template <class T, class C, class V>
struct FieldOf<T, V C::*> {
  template <auto Field>
  static void set(T* object, V value) {
    if (object) object->*Field = value;
  }
  template <auto Field>
  static V get(T* object) {
    return object ? object->*Field : V{};
  }
};

}  // namespace QXDM::suiteentry

namespace QXDM {

// The entry that calls the method on the object behind a T reference.
template <class T, auto Method>
inline constexpr auto call = &suiteentry::MethodOf<T, decltype(Method)>::template pass<Method>;

// The entries that set and read a field of the object behind a T reference.
template <class T, auto Field>
inline constexpr auto setField = &suiteentry::FieldOf<T, decltype(Field)>::template set<Field>;
template <class T, auto Field>
inline constexpr auto getField = &suiteentry::FieldOf<T, decltype(Field)>::template get<Field>;

}  // namespace QXDM
