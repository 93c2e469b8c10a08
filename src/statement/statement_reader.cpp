// The statement file: read whole (within a size limit), told OFX or CSV by its content.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "statement/statement.h"
#include "statement/statement_formats.h"

namespace radid {
namespace {

constexpr std::size_t kMaxStatementBytes = 64u << 20;

// The file's bytes. Only regular files and pipes are read: a terminal or another device is
// refused rather than read from.
bool ReadStatementBytes(const std::string& path, std::string& bytes, std::string& error) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 ||
      !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISDIR(st.st_mode))) {
    close(fd);
    error = "not a regular file";
    return false;
  }
  if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) > kMaxStatementBytes) {
    close(fd);
    error = "larger than 64 MiB";
    return false;
  }
  bytes.clear();
  if (S_ISREG(st.st_mode)) bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      close(fd);
      return false;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > kMaxStatementBytes) {
      close(fd);
      error = "larger than 64 MiB";
      return false;
    }
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  close(fd);
  return true;
}

bool OnlyBlanks(std::string_view bytes) {
  if (bytes.starts_with("\xef\xbb\xbf")) bytes.remove_prefix(3);
  return bytes.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The name says OFX, QFX or QBO: what cannot be read from such a file is called "not an
// OFX file" rather than described as a failed CSV file.
bool NamedAsOfx(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return false;
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return extension == "ofx" || extension == "qfx" || extension == "qbo";
}

void SetPeriod(Statement& statement) {
  for (const StatementLine& line : statement.lines) {
    if (line.date.empty()) continue;
    if (statement.first_date.empty() || line.date < statement.first_date) {
      statement.first_date = line.date;
    }
    if (statement.last_date.empty() || line.date > statement.last_date) {
      statement.last_date = line.date;
    }
  }
}

}  // namespace

bool ReadStatement(const std::string& path, Statement& statement, std::string& error) {
  statement = Statement{};
  statement.file_name = path;
  error.clear();
  std::string bytes;
  if (!ReadStatementBytes(path, bytes, error)) return false;
  if (OnlyBlanks(bytes)) {
    error = "empty file";
    return false;
  }
  bool read = false;
  if (LooksLikeOfx(bytes)) {
    read = ReadOfxStatement(bytes, statement, error);
  } else {
    read = ReadCsvStatement(bytes, statement, error);
    if (!read && NamedAsOfx(path)) error = "not an OFX file";
  }
  if (!read) {
    const std::string name = statement.file_name;
    statement = Statement{};
    statement.file_name = name;
    if (error.empty()) error = "cannot be read";
    return false;
  }
  SetPeriod(statement);
  return true;
}

}  // namespace radid
