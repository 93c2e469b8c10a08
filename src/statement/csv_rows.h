#pragma once
// The records of a CSV file through libcsv: the file cut into physical lines (LF, CR LF or
// a lone CR), and the rows libcsv completes from them, each with the line it starts on.

#include <csv.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace radid {

inline constexpr std::size_t kMaxCsvRecordBytes = 64u << 10;

// One physical line of the file: its text without the line end, and the line end.
struct PhysicalLine {
  std::string_view text;
  std::string_view with_end;
};

// Cuts the bytes into lines ended by LF, CR LF or a lone CR.
class LineCursor {
 public:
  explicit LineCursor(std::string_view bytes) : bytes_(bytes) {}
  bool Next(PhysicalLine& line) {
    if (at_ >= bytes_.size()) return false;
    std::size_t end = at_;
    while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r') ++end;
    if (end == bytes_.size()) end = std::string_view::npos;
    std::size_t next = end == std::string_view::npos ? bytes_.size() : end + 1;
    if (end != std::string_view::npos && bytes_[end] == '\r' && next < bytes_.size() &&
        bytes_[next] == '\n') {
      ++next;
    }
    const std::size_t text_end = end == std::string_view::npos ? bytes_.size() : end;
    line.text = bytes_.substr(at_, text_end - at_);
    line.with_end = bytes_.substr(at_, next - at_);
    at_ = next;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  int number_ = 0;
};

// libcsv's parser with the rows it completes.
class CsvRows {
 public:
  explicit CsvRows(unsigned char delimiter) {
    // Strict: a quote inside an unquoted field, or text after a closing quote, is refused;
    // read leniently, libcsv would run the rest of the line and the next into the field.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_delim(&parser_, delimiter);
  }
  ~CsvRows() { csv_free(&parser_); }
  CsvRows(const CsvRows&) = delete;
  CsvRows& operator=(const CsvRows&) = delete;

  // Feeds one line; the rows it completes are handed to `on_row` with the line they
  // started on. False (with `error`) when a record is too long or libcsv fails.
  template <typename OnRow>
  bool Feed(const PhysicalLine& line, int number, OnRow&& on_row, std::string& error) {
    if (!in_record_) {
      if (line.text.empty()) return true;  // a blank line between records
      record_line_ = number;
      record_bytes_ = 0;
      in_record_ = true;
    }
    record_bytes_ += line.with_end.size();
    if (record_bytes_ > kMaxCsvRecordBytes) {
      error = "line " + std::to_string(record_line_) + ": longer than 64 KiB";
      return false;
    }
    if (csv_parse(&parser_, line.with_end.data(), line.with_end.size(), OnField, OnEnd, this) !=
        line.with_end.size()) {
      error = "line " + std::to_string(record_line_) +
              (csv_error(&parser_) == CSV_EPARSE ? ": misplaced quote" : ": out of memory");
      return false;
    }
    return Hand(on_row, error);
  }

  template <typename OnRow>
  bool Finish(OnRow&& on_row, std::string& error) {
    if (csv_fini(&parser_, OnField, OnEnd, this) != 0) {
      error = "line " + std::to_string(record_line_) + ": unterminated quoted field";
      return false;
    }
    return Hand(on_row, error);
  }

 private:
  static void OnField(void* field, std::size_t size, void* self_pointer) {
    auto* self = static_cast<CsvRows*>(self_pointer);
    self->cells_.emplace_back(static_cast<const char*>(field), size);
  }
  static void OnEnd(int, void* self_pointer) {
    auto* self = static_cast<CsvRows*>(self_pointer);
    self->done_.push_back({self->record_line_, std::move(self->cells_)});
    self->cells_.clear();
    self->in_record_ = false;
  }
  template <typename OnRow>
  bool Hand(OnRow&& on_row, std::string& error) {
    for (auto& [number, cells] : done_) {
      if (!on_row(number, cells, error)) return false;
    }
    done_.clear();
    return true;
  }

  csv_parser parser_{};
  std::vector<std::string> cells_;
  std::vector<std::pair<int, std::vector<std::string>>> done_;
  bool in_record_ = false;
  int record_line_ = 0;
  std::size_t record_bytes_ = 0;
};

// The cells of one line read alone with a delimiter (for finding the header row).
inline std::vector<std::string> CellsOf(const PhysicalLine& line, unsigned char delimiter) {
  std::vector<std::string> cells;
  CsvRows rows(delimiter);
  std::string ignored;
  const auto take = [&](int, std::vector<std::string>& row, std::string&) {
    if (cells.empty()) cells = row;
    return true;
  };
  if (rows.Feed(line, 1, take, ignored)) rows.Finish(take, ignored);
  return cells;
}

}  // namespace radid
