// Error records, the message table and the recorders.
//
// Every failure and notice goes through ZTKRecordError (logged) or ZTKRecordNotice (not logged):
// the named code (ztk::msg), the name of the thing concerned, then the values for the
// placeholders of the code's message text, in order: "%s" a text, "%d" an integer, "%lf" a
// floating-point number. Values of the wrong number or kind do not compile. ZTKFail records an
// error and yields its code, for the return of the function that found it.
//
// What a file provokes must not decide how much memory its records take: a text value and a
// record's name keep at most kZTKMaxValueBytes bytes (cut on a CP932 character boundary), and at
// most kZTKMaxPendingRecords records stay pending, the oldest giving way to each new one. The log
// receives every record as it is made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/error_record.h"
#include "base/message_codes.h"

namespace ztk {

// The most bytes a text value of a message, or a record's name, keeps.
inline constexpr std::size_t kZTKMaxValueBytes = 256;
// The most records that stay pending for PopMsg.
inline constexpr std::size_t kZTKMaxPendingRecords = 10000;

// The text cut to at most kZTKMaxValueBytes bytes, never inside a double-byte CP932 character.
std::string ZTKBoundedValueText(std::string_view text);

// One value for a message placeholder.
class ZTKMsgValue {
public:
    enum class Kind { Int, Real, Text };

    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    ZTKMsgValue(T v) : kind_(Kind::Int), i_(static_cast<long long>(v)) {}
    template <class T, std::enable_if_t<std::is_floating_point_v<T>, int> = 0>
    ZTKMsgValue(T v) : kind_(Kind::Real), d_(static_cast<double>(v)) {}
    ZTKMsgValue(const char* s) : kind_(Kind::Text), s_(ZTKBoundedValueText(s ? s : "")) {}
    ZTKMsgValue(const std::string& s) : kind_(Kind::Text), s_(ZTKBoundedValueText(s)) {}

    Kind kind() const { return kind_; }
    long long asInt() const { return i_; }
    double asReal() const { return d_; }
    const std::string& asText() const { return s_; }

private:
    Kind kind_;
    long long i_ = 0;
    double d_ = 0.0;
    std::string s_;
};

// The message table entry of a code, or null when the table has none.
const char* ZTKMessageText(int code);
// Number of entries and the entry at an index, for tests and tools.
int ZTKMessageCount();
int ZTKMessageCodeAt(int index);

// Formats a message text with typed values, following printf rules for %s, %d and %lf
// (and %% ); the result grows as needed.
std::string ZTKFormatMessage(const char* text, const std::vector<ZTKMsgValue>& values);

// True when the values match the placeholders of the text in number and kind.
bool ZTKMessageValuesMatch(const char* text, const std::vector<ZTKMsgValue>& values);

// The untyped recorders beneath the typed ones below; a code not in the table gets the empty
// text, and values that do not match the placeholders are formatted safely.
void ZTKRecordErrorV(int code, const char* name, std::vector<ZTKMsgValue> values);
void ZTKRecordNoticeV(int code, const char* name, std::vector<ZTKMsgValue> values);

// The name a record is made under.
class ZTKRecordName {
public:
    ZTKRecordName(const char* s) : s_(s) {}
    ZTKRecordName(const std::string& s) : s_(s.c_str()) {}
    const char* c_str() const { return s_; }

private:
    const char* s_;
};

template <class Code, class... A, std::enable_if_t<detail::ZTKIsCode<Code>::value, int> = 0>
void ZTKRecordError(const Code& code, ZTKRecordName name, const A&... values) {
    static_assert(kZTKValuesFit<Code, A...>, "message values do not match the placeholders of the code's text");
    if constexpr (kZTKValuesFit<Code, A...>) {
        ZTKRecordErrorV(code.value(), name.c_str(), std::vector<ZTKMsgValue>{ZTKMsgValue(values)...});
    }
}
template <class Code, class... A, std::enable_if_t<detail::ZTKIsCode<Code>::value, int> = 0>
void ZTKRecordNotice(const Code& code, ZTKRecordName name, const A&... values) {
    static_assert(kZTKValuesFit<Code, A...>, "message values do not match the placeholders of the code's text");
    if constexpr (kZTKValuesFit<Code, A...>) {
        ZTKRecordNoticeV(code.value(), name.c_str(), std::vector<ZTKMsgValue>{ZTKMsgValue(values)...});
    }
}
// Records an error and returns its code.
template <class Code, class... A, std::enable_if_t<detail::ZTKIsCode<Code>::value, int> = 0>
int ZTKFail(const Code& code, ZTKRecordName name, const A&... values) {
    ZTKRecordError(code, name, values...);
    return code.value();
}

// The pending records (ZTKProcess().errors, base/process_state.h) are appended and popped at the
// back; past kZTKMaxPendingRecords the oldest is dropped from the front.

// Removes and returns the newest record, or null.
std::unique_ptr<ZTKErrorRecC> ZTKPopErrorRecord();
// Discards every pending record.
void ZTKClearErrorList();

}  // namespace ztk
