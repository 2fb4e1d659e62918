/*
 * Composes the header section of an output file and passes it, and later each built line, to the
 * text file underneath. The header's mode decides whether instance #10 is written at once or left
 * to WriteLengthUnit, and a flag shared by both keeps it from being written twice. The header and
 * close paths report failure as false, while the line paths record an error.
 */
#include "p21/output_file.h"

#include <cstdio>

#include "base/errors.h"
#include "base/text_util.h"
#include "p21/text_forms.h"

namespace ztk {

namespace {

const char* ModeWord(int mode) {
    switch (mode) {
    case 0: return "ambi_mode";
    case 1: return "feature_mode";
    default: return "AP202_mode";
    }
}

// The millimetre length unit, as the header writes it in modes 0 and 2.
constexpr std::string_view kLengthUnitLines = "#10=(\nLENGTH_UNIT()\nNAMED_UNIT(*)\nSI_UNIT(.MILLI.,.METRE.)\n);\n";

// Appends a quoted header text.
void AppendQuoted(std::string& out, const char* before, const std::string& text, const char* after) {
    out += before;
    out += '\'';
    out += ZTKEncodeP21String(text);
    out += '\'';
    out += after;
}

}  // namespace

// The result is a view into path, so it lasts no longer than the caller's text. With '/',
// "a/b.p21" sets start to 2 and gives "b.p21"; a path ending in the separator gives an empty view.
std::string_view ZTKFileNamePart(std::string_view path, char separator) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (ZTKIsCp932LeadByte(c)) {
            ++i;  // the trail byte belongs to this character
        } else if (path[i] == separator) {
            start = i + 1;
        }
    }
    return path.substr(start);
}

bool ZTKPart21FileC::WriteHeader(const ZTKFileHeaderInfo& header) {
    std::string text;
    text.reserve(1024);
    char level[32];
    std::snprintf(level, sizeof level, "%d", header.level);
    text += "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('TALVEK level";
    text += level;
    text += ' ';
    text += ModeWord(header.mode);
    text += "'),\n\t\t'2;1');\n";
    AppendQuoted(text, "FILE_NAME(", std::string(ZTKFileNamePart(header.fileName, kZTKPathSeparator)), ",\n");
    text += "\t\t   '" + ZTKLocalTimeStamp() + "',\n";
    AppendQuoted(text, "\t\t   (", header.author, "),\n");
    AppendQuoted(text, "\t\t   (", header.organization, "),\n");
    AppendQuoted(text, "\t\t   ", header.preprocessorVersion, ",\n");
    AppendQuoted(text, "\t\t   ", header.originatingSystem, ",\n");
    text += "\t\t'');\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n";
    bool ok = WriteString(text);
    if (header.mode != 1) {
        // The write stands before ok so that it is still attempted when the header text failed,
        // and the earlier failure still reaches the result.
        ok = WriteString(kLengthUnitLines) && ok;
        lengthUnitWritten_ = true;
    }
    return Flush() && ok;
}

int ZTKPart21FileC::WriteLengthUnit() {
    if (lengthUnitWritten_) return 0;
    // Set before the write, so #10 is tried only once even if that write fails.
    lengthUnitWritten_ = true;
    if (WriteString(kLengthUnitLines)) return 0;
    return ZTKFail(msg::kDiskWriteFailed, "");
}

void ZTKLineText::Grow(std::size_t more) {
    // Doubles until the free part holds the request: with capacity 256, size 250 and 600 more
    // bytes, 512 leaves only 262 free, so 1024 is taken.
    std::size_t capacity = capacity_ * 2;
    while (capacity - size_ < more) capacity *= 2;
    auto heap = std::make_unique<char[]>(capacity);
    // The copy must come before heap_ is replaced, because data_ may point into the old block.
    // Only committed bytes move; anything written through Room but not yet committed is lost.
    std::memcpy(heap.get(), data_, size_);
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
}

int ZTKPart21FileC::WriteLine() {
    if (WriteString(line_.view())) return 0;
    return ZTKFail(msg::kDiskWriteFailed, "");
}

bool ZTKPart21FileC::Close() {
    // Closing a file that is not open succeeds unless an earlier failure is remembered.
    if (!out_.IsOpen()) return !out_.failed();
    const bool ok = out_.Close();
    return ok && !out_.failed();
}

}  // namespace ztk
