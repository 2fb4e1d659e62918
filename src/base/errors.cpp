/*
 * Turns a message code and typed values into a pending record. The code selects a text from the
 * table, the text is split into literal runs and placeholders, and each value is printed into its
 * placeholder. The finished record goes to the log if it is an error and the log is open, then
 * onto the process-wide list. That list is popped from its newest end, while overflow drops
 * records from its oldest end.
 */
#include "base/errors.h"

#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "base/process_state.h"
#include "base/text_util.h"

namespace ztk {

namespace {

struct MessageEntry {
    int code;
    const char* text;
};

const MessageEntry kMessages[] = {
#include "base/message_table.inc"
};

constexpr int kMessageCount = static_cast<int>(sizeof(kMessages) / sizeof(kMessages[0]));

// One placeholder of a message text: the conversion letter ('s', 'd' or 'f' for %lf) and the
// printf conversion text as written, so that width or precision flags survive.
struct Placeholder {
    char kind;
    std::string conversion;
};

// Splits a message text into literal runs and placeholders. Returns false when a '%' starts
// something that is not one of the table's conversions.
bool ParseText(const char* text, std::vector<std::string>* literals, std::vector<Placeholder>* holders) {
    // On success there is one more literal than there are placeholders, since a run, possibly
    // empty, is stored before each placeholder and once at the end: "a%sb" gives "a", "b" and one
    // "%s". ZTKFormatMessage relies on this.
    std::string lit;
    for (const char* p = text; *p; ++p) {
        if (*p != '%') {
            lit += *p;
            continue;
        }
        if (p[1] == '%') {
            lit += '%';
            ++p;
            continue;
        }
        // Flags, width and precision are copied unchecked. The test for the terminator comes first
        // because strchr also finds the terminating null and the scan would otherwise run past the
        // text.
        const char* q = p + 1;
        while (*q && std::strchr("-+ #0123456789.", *q)) ++q;
        std::string conversion(p, q);
        char kind;
        if (*q == 's' || *q == 'd') {
            kind = *q;
            conversion += *q;
        } else if (q[0] == 'l' && q[1] == 'f') {
            // The "l" is dropped, so "%8.3lf" is stored as "%8.3f"; the extra step makes q end on
            // the "f", as it does for the one-letter conversions.
            kind = 'f';
            conversion += 'f';
            ++q;
        } else if (*q == 'f') {
            kind = 'f';
            conversion += 'f';
        } else {
            return false;
        }
        if (literals) literals->push_back(lit);
        lit.clear();
        if (holders) holders->push_back({kind, conversion});
        // q is on the conversion letter, and the loop's increment moves past it.
        p = q;
    }
    if (literals) literals->push_back(lit);
    return true;
}

std::string FormatOne(const Placeholder& h, const ZTKMsgValue& v) {
    // A value of another kind than its placeholder is shown through its own form, so that a
    // wrong call site can never reach undefined behaviour.
    char buf[512];
    switch (v.kind()) {
    case ZTKMsgValue::Kind::Text:
        // A plain "%s" needs no buffer, so the text is returned whole.
        if (h.kind == 's' && h.conversion == "%s") return v.asText();
        if (h.kind == 's') {
            std::string s = v.asText();
            std::vector<char> big(s.size() + 512);
            std::snprintf(big.data(), big.size(), h.conversion.c_str(), s.c_str());
            return std::string(big.data());
        }
        return v.asText();
    case ZTKMsgValue::Kind::Int:
        if (h.kind == 'd') {
            std::string conversion = h.conversion;
            // The value is a long long, so the length modifier goes in before the final letter:
            // "%5d" becomes "%5lld".
            conversion.insert(conversion.size() - 1, "ll");
            std::snprintf(buf, sizeof buf, conversion.c_str(), v.asInt());
        } else if (h.kind == 'f') {
            std::snprintf(buf, sizeof buf, h.conversion.c_str(), static_cast<double>(v.asInt()));
        } else {
            std::snprintf(buf, sizeof buf, "%lld", v.asInt());
        }
        return buf;
    case ZTKMsgValue::Kind::Real:
        if (h.kind == 'f') {
            std::snprintf(buf, sizeof buf, h.conversion.c_str(), v.asReal());
        } else {
            std::snprintf(buf, sizeof buf, "%f", v.asReal());
        }
        return buf;
    }
    return std::string();
}

}  // namespace

std::string ZTKBoundedValueText(std::string_view text) {
    return std::string(text.substr(0, ZTKBoundedLength(text, kZTKMaxValueBytes)));
}

const char* ZTKMessageText(int code) {
    // With duplicate codes the first entry wins; the entries need no particular order.
    for (const MessageEntry& e : kMessages) {
        if (e.code == code) return e.text;
    }
    return nullptr;
}

int ZTKMessageCount() { return kMessageCount; }
int ZTKMessageCodeAt(int index) { return index >= 0 && index < kMessageCount ? kMessages[index].code : 0; }

std::string ZTKFormatMessage(const char* text, const std::vector<ZTKMsgValue>& values) {
    if (!text) return std::string();
    std::vector<std::string> literals;
    std::vector<Placeholder> holders;
    // A text that cannot be parsed is returned unformatted and the values are ignored.
    if (!ParseText(text, &literals, &holders)) return std::string(text);
    std::string out;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        out += literals[i];
        // A missing value leaves its placeholder empty.
        if (i < values.size()) out += FormatOne(holders[i], values[i]);
    }
    out += literals.back();
    return out;
}

bool ZTKMessageValuesMatch(const char* text, const std::vector<ZTKMsgValue>& values) {
    std::vector<Placeholder> holders;
    if (!text || !ParseText(text, nullptr, &holders)) return false;
    if (holders.size() != values.size()) return false;
    for (std::size_t i = 0; i < holders.size(); ++i) {
        ZTKMsgValue::Kind want = holders[i].kind == 's'   ? ZTKMsgValue::Kind::Text
                                 : holders[i].kind == 'd' ? ZTKMsgValue::Kind::Int
                                                          : ZTKMsgValue::Kind::Real;
        if (values[i].kind() != want) return false;
    }
    return true;
}

ZTKErrorRecC::ZTKErrorRecC(int c, const char* n) : code(c), name(ZTKBoundedValueText(n ? n : "")) {
    const char* text = ZTKMessageText(c);
    message = text ? text : "";
}

std::string ZTKErrorRecC::LogLine() const {
    std::string line = name;
    line += " : ";
    // Widening before negating keeps the smallest int from overflowing; code -12 is written as 12.
    line += std::to_string(-static_cast<long long>(code));
    line += " : ";
    line += message;
    return line;
}

namespace {

void Record(int code, const char* name, const std::vector<ZTKMsgValue>& values, bool logged) {
    auto rec = std::make_unique<ZTKErrorRecC>(code, name);
    // The formatted result is a separate string, complete before it replaces the table text it was
    // read from.
    rec->message = ZTKFormatMessage(rec->message.c_str(), values);
    if (logged && ZTKLogIsOpen()) {
        std::string line = rec->LogLine();
        ZTKWriteLogLine(line.data(), line.size());
    }
    auto& errors = ZTKProcess().errors;
    // Making room before appending keeps the list within its limit: at 10000 records the oldest
    // goes and the count returns to 10000.
    if (errors.size() >= kZTKMaxPendingRecords) errors.pop_front();
    errors.push_back(std::move(rec));
}

}  // namespace

void ZTKRecordErrorV(int code, const char* name, std::vector<ZTKMsgValue> values) {
    Record(code, name, values, true);
}

void ZTKRecordNoticeV(int code, const char* name, std::vector<ZTKMsgValue> values) {
    Record(code, name, values, false);
}

std::unique_ptr<ZTKErrorRecC> ZTKPopErrorRecord() {
    auto& errors = ZTKProcess().errors;
    if (errors.empty()) return nullptr;
    // Ownership must be moved out before pop_back destroys the list's element.
    std::unique_ptr<ZTKErrorRecC> rec = std::move(errors.back());
    errors.pop_back();
    return rec;
}

void ZTKClearErrorList() { ZTKProcess().errors.clear(); }

}  // namespace ztk
