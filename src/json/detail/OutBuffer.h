#pragma once
// Growable output buffer of the writers, and the exact text of strings.

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace json::detail {

class OutBuffer {
  public:
    OutBuffer() = default;
    OutBuffer(const OutBuffer&) = delete;
    OutBuffer& operator=(const OutBuffer&) = delete;
    ~OutBuffer() { std::free(begin_); }

    // Makes room for at least bytes more and returns where to write them.
    char* Reserve(size_t bytes) {
        if (static_cast<size_t>(limit_ - cursor_) < bytes) Grow(bytes);
        return cursor_;
    }
    void Commit(char* newCursor) { cursor_ = newCursor; }
    void Put(char c) {
        *Reserve(1) = c;
        ++cursor_;
    }
    void Put(std::string_view text) {
        char* p = Reserve(text.size());
        if (!text.empty()) std::memcpy(p, text.data(), text.size());
        cursor_ = p + text.size();
    }
    size_t size() const { return static_cast<size_t>(cursor_ - begin_); }
    size_t capacity() const { return static_cast<size_t>(limit_ - begin_); }
    std::string_view view() const { return {begin_, size()}; }
    std::string Take() const { return std::string(begin_, size()); }
    void Clear() { cursor_ = begin_; }

  private:
    void Grow(size_t bytes) {
        size_t used = size();
        size_t capacity = static_cast<size_t>(limit_ - begin_);
        size_t wanted = capacity < 256 ? 256 : capacity * 2;
        while (wanted - used < bytes) wanted *= 2;
        auto* grown = static_cast<char*>(std::realloc(begin_, wanted));
        if (!grown) throw std::bad_alloc();
        begin_ = grown;
        cursor_ = grown + used;
        limit_ = grown + wanted;
    }

    char* begin_ = nullptr;
    char* cursor_ = nullptr;
    char* limit_ = nullptr;
};

// Writes text as a JSON string: quotes, \" \\ \b \t \n \f \r, 32..126 as themselves and every
// other UTF-16 code unit as \uXXXX (upper-case hex; two escapes beyond the basic plane).
void PutQuoted(OutBuffer& out, std::string_view text);
void AppendQuoted(std::string& out, std::string_view text);

}  // namespace json::detail
