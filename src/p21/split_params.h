// Splitting of Part 21 parameter texts.
//
// ZTKSplitParams and ZTKSplitComplexParams walk the text in CP932 steps (a double-byte character is
// stepped over whole) and treat a quote as toggling a string, so parentheses and commas inside a
// string are ordinary characters. Elements are given as they stand: no blank is removed, nothing
// is decoded. Each comes in two forms: views into the caller's text (what the readers use: the
// text is scanned once and nothing is copied), and copies. Both empty out first and return the
// number of elements in it.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace ztk {

// A list of views that keeps its first kZTKInlineViews elements in itself, so that splitting an
// ordinary record takes nothing from the heap; a longer list moves to the heap and grows there
// by doubling. It offers the part of the vector interface the readers use.
inline constexpr std::size_t kZTKInlineViews = 8;

class ZTKViewList {
public:
    using value_type = std::string_view;
    using size_type = std::size_t;
    using reference = std::string_view&;
    using const_reference = const std::string_view&;
    using iterator = std::string_view*;
    using const_iterator = const std::string_view*;

    ZTKViewList() = default;
    ZTKViewList(std::initializer_list<std::string_view> views) { assign(views.begin(), views.end()); }
    ZTKViewList(const ZTKViewList& other) { assign(other.begin(), other.end()); }
    ZTKViewList(ZTKViewList&& other) noexcept { TakeFrom(other); }
    ZTKViewList& operator=(const ZTKViewList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    ZTKViewList& operator=(ZTKViewList&& other) noexcept {
        if (this != &other) {
            release();
            TakeFrom(other);
        }
        return *this;
    }
    ~ZTKViewList() = default;

    template <class It>
    void assign(It first, It last) {
        clear();
        reserve(static_cast<std::size_t>(std::distance(first, last)));
        for (; first != last; ++first) Place(size_++, std::string_view(*first));
    }

    void push_back(std::string_view v) {
        if (size_ == capacity_) Grow(capacity_ * 2);
        Place(size_++, v);
    }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }
    // Empties the list and gives back its heap room.
    void release() {
        std::vector<std::string_view>().swap(heap_);
        data_ = Inline();
        capacity_ = kZTKInlineViews;
        size_ = 0;
    }
    void reserve(std::size_t n) {
        if (n > capacity_) Grow(n);
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    std::string_view& operator[](std::size_t i) { return data_[i]; }
    const std::string_view& operator[](std::size_t i) const { return data_[i]; }
    std::string_view& back() { return data_[size_ - 1]; }
    const std::string_view& back() const { return data_[size_ - 1]; }
    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }

    friend bool operator==(const ZTKViewList& a, const ZTKViewList& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator!=(const ZTKViewList& a, const ZTKViewList& b) { return !(a == b); }

private:
    void Grow(std::size_t n) {
        std::vector<std::string_view> bigger(n);
        std::copy(data_, data_ + size_, bigger.begin());
        heap_.swap(bigger);
        data_ = heap_.data();
        capacity_ = n;
    }
    // Takes the elements of other, which is left empty.
    void TakeFrom(ZTKViewList& other) {
        if (other.data_ == other.Inline()) {
            for (std::size_t i = 0; i < other.size_; ++i) Place(i, other.data_[i]);
            size_ = other.size_;
        } else {
            heap_.swap(other.heap_);  // the heap buffer moves over whole
            data_ = heap_.data();
            capacity_ = other.capacity_;
            size_ = other.size_;
        }
        other.release();
    }

    // The inline room is raw storage, each view made in it as it is added: a list is made for
    // every record bound, and most hold a few views, so the room is not filled in beforehand.
    std::string_view* Inline() { return std::launder(reinterpret_cast<std::string_view*>(inline_)); }
    void Place(std::size_t i, std::string_view v) { ::new (static_cast<void*>(data_ + i)) std::string_view(v); }

    alignas(std::string_view) unsigned char inline_[kZTKInlineViews * sizeof(std::string_view)];
    std::vector<std::string_view> heap_;  // the elements once the list outgrows inline_
    std::string_view* data_ = Inline();
    std::size_t capacity_ = kZTKInlineViews;
    std::size_t size_ = 0;
};

// The top-level parameters of a parenthesised list: (' ',#20,(1.,2.)) gives ' ', #20 and (1.,2.).
// Nested lists stay whole; text after the closing parenthesis is ignored. An empty list, () or one
// holding only blanks, gives no element.
int ZTKSplitParams(std::string_view text, std::vector<std::string_view>& out);
int ZTKSplitParams(std::string_view text, ZTKViewList& out);
int ZTKSplitParams(std::string_view text, std::vector<std::string>& out);

// The partial entities of a complex instance text:
// (LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.)) gives LENGTH_UNIT(), NAMED_UNIT(*) and
// SI_UNIT(.MILLI.,.METRE.). A blank between two partial entities stays at the start of the second.
int ZTKSplitComplexParams(std::string_view text, std::vector<std::string_view>& out);
int ZTKSplitComplexParams(std::string_view text, ZTKViewList& out);
int ZTKSplitComplexParams(std::string_view text, std::vector<std::string>& out);

// The two splits appending to out instead of emptying it first; they return the number of
// elements added.
int ZTKAppendParams(std::string_view text, std::vector<std::string_view>& out);
int ZTKAppendParams(std::string_view text, ZTKViewList& out);
int ZTKAppendComplexParams(std::string_view text, std::vector<std::string_view>& out);
int ZTKAppendComplexParams(std::string_view text, ZTKViewList& out);

class ZTKEntityDataC;  // p21/instance_table.h

// A text that a NUL follows, so that a split may read the byte after it. Only stores that keep
// the NUL make one: a string (whose text must outlive the views split from it) and the entries of
// the instance table, whose work file holds every text with its NUL.
class ZTKTerminatedText {
public:
    ZTKTerminatedText(const std::string& store) : text_(store.data()), length_(store.size()) {}
    // The end of store from pos on (pos at most its size).
    ZTKTerminatedText(const std::string& store, std::size_t pos)
        : text_(store.data() + std::min(pos, store.size())), length_(store.size() - std::min(pos, store.size())) {}
    ZTKTerminatedText(std::string&&) = delete;
    ZTKTerminatedText(std::string&&, std::size_t) = delete;

    std::string_view view() const { return std::string_view(text_, length_); }

private:
    friend class ZTKEntityDataC;
    ZTKTerminatedText(const char* text, std::size_t length) : text_(text), length_(length) {
        assert(text[length] == '\0');
    }

    const char* text_;
    std::size_t length_;
};

// The parameters of the partial entities of a complex split, found on the same walk: those of
// the k-th part it gave are params[first[k]] up to params[first[k + 1]], as ZTKSplitParams gives
// them of the part's text after its name. They are given for the first count parts, the parts
// that close, at most kParts of them.
struct ZTKPartParams {
    static constexpr std::size_t kParts = 16;
    ZTKViewList params;
    std::uint32_t first[kParts + 1];  // set for the first count + 1
    std::size_t count = 0;
};

// Either append (the complex one when complex is set) over a text that a NUL follows, as the
// records of the instance table are: the split then needs no bound check of its own within a run
// of ordinary bytes, since the NUL ends it. With partParams, a complex split also fills in the
// parameters of its parts (emptied first; a split that is not complex leaves it empty).
int ZTKAppendRecordParams(ZTKTerminatedText text, bool complex, ZTKViewList& out,
                          ZTKPartParams* partParams = nullptr);

// The pieces between delimiter bytes (byte by byte), empty pieces included: a,,b gives a, "" and b;
// the empty text gives one empty piece. Every delimiter in the caller's text is overwritten with
// a NUL. Empties out first; returns the number of pieces.
int ZTKSplitByDelimiter(char* text, int delimiter, std::vector<std::string>& out);
// The same over a string of its full length (which may then hold NULs).
int ZTKSplitByDelimiter(std::string& text, int delimiter, std::vector<std::string>& out);

}  // namespace ztk
