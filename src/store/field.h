#pragma once
// A fixed-width text field: assigning a text copies it left-aligned, pads it with blanks
// on the right and cuts it to the width. A field never assigned holds NUL bytes.

#include <array>
#include <string>
#include <string_view>

namespace radid {

template <int W>
class Field {
 public:
  static constexpr int kWidth = W;

  Field() = default;
  explicit Field(std::string_view text) { Assign(text); }

  void Assign(std::string_view text) {
    for (int i = 0; i < W; ++i) {
      chars_[i] = i < static_cast<int>(text.size()) ? text[i] : ' ';
    }
  }
  Field& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }

  std::string Text() const { return std::string(chars_.data(), W); }
  std::string_view View() const { return std::string_view(chars_.data(), W); }
  char operator[](int i) const { return (i >= 0 && i < W) ? chars_[i] : '\0'; }
  bool operator==(const Field&) const = default;
  bool operator==(std::string_view text) const { return Text() == text; }

  // True when the field holds NUL bytes (never assigned).
  bool Unassigned() const {
    for (char c : chars_) {
      if (c != '\0') return false;
    }
    return true;
  }

 private:
  std::array<char, W> chars_{};
};

}  // namespace radid
