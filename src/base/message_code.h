// Message codes that carry the kinds of their text's placeholders, so that a recorder given values
// of the wrong number or kind does not compile.
//
// Each code of the message table is a constant of its own type in ztk::msg (generated into
// base/message_codes.h from tools/messages.txt): ZTKCode<code, kinds...>, one kind a placeholder
// in order. A code held as data (a table row, a member, a code chosen at run time) is a
// ZTKCodeOf<kinds...>: it takes any code of the same kinds and no other.
#pragma once

#include <string>
#include <type_traits>

namespace ztk {

// The kinds of placeholder: "%d", "%lf" and "%s".
struct ZTKInt {};
struct ZTKReal {};
struct ZTKText {};

template <class... K>
struct ZTKKinds {};

// A message code whose text has placeholders of the kinds K, in order.
template <class... K>
class ZTKCodeOf {
public:
    using Kinds = ZTKKinds<K...>;

    // No code: a row that has no such failure.
    constexpr ZTKCodeOf() = default;

    constexpr int value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }

protected:
    explicit constexpr ZTKCodeOf(int code) : value_(code) {}

private:
    int value_ = 0;
};

// The code C itself; it converts to ZTKCodeOf<K...> and to no other kinds.
template <int C, class... K>
struct ZTKCode : ZTKCodeOf<K...> {
    constexpr ZTKCode() : ZTKCodeOf<K...>(C) {}
};

namespace detail {

// The placeholder kind a value fills: integers "%d", floating-point numbers "%lf", texts "%s";
// void for anything else (a bool, a pointer, an enumeration).
template <class T, class = void>
struct ZTKValueKind {
    using type = void;
};
template <class T>
struct ZTKValueKind<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    using type = ZTKInt;
};
template <class T>
struct ZTKValueKind<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    using type = ZTKReal;
};
template <>
struct ZTKValueKind<const char*> {
    using type = ZTKText;
};
template <>
struct ZTKValueKind<char*> {
    using type = ZTKText;
};
template <>
struct ZTKValueKind<std::string> {
    using type = ZTKText;
};

template <class T>
using ZTKKindOf = typename ZTKValueKind<std::decay_t<T>>::type;

// The kinds of a code type, whether the code itself or a code held as data.
template <class... K>
ZTKKinds<K...> ZTKKindsOfCode(const ZTKCodeOf<K...>&);

template <class Code>
using ZTKCodeKinds = decltype(ZTKKindsOfCode(std::declval<const Code&>()));

template <class Code, class = void>
struct ZTKIsCode : std::false_type {};
template <class Code>
struct ZTKIsCode<Code, std::void_t<ZTKCodeKinds<Code>>> : std::true_type {};

}  // namespace detail

// True when a code of type Code takes values of the types A, in order.
template <class Code, class... A>
inline constexpr bool kZTKValuesFit =
    std::is_same_v<detail::ZTKCodeKinds<Code>, ZTKKinds<detail::ZTKKindOf<A>...>>;

}  // namespace ztk
