#include "platform/headless.h"

#include <cstdlib>
#include <map>
#include <string>

namespace radid::platform {

Key HeadlessKeyboard::Poll() {
  if (queue_.empty()) return {};
  Key k = queue_.front();
  queue_.pop_front();
  return k;
}

Key HeadlessKeyboard::WaitKey() {
  if (queue_.empty()) {
    ended_ = true;
    return {};
  }
  return Poll();
}

Headless::Headless() { Install(&video, &keys, &tone); }
Headless::~Headless() { Uninstall(); }

namespace {

const std::map<std::string, Key>& Names() {
  static const std::map<std::string, Key> names = [] {
    std::map<std::string, Key> m;
    const int f[] = {scan::kF1, scan::kF2, scan::kF3, scan::kF4, scan::kF5,
                     scan::kF6, scan::kF7, scan::kF8, scan::kF9, scan::kF10};
    for (int i = 0; i < 10; ++i) m["F" + std::to_string(i + 1)] = ExtendedKey(f[i]);
    for (int i = 0; i < 4; ++i) m["C-F" + std::to_string(i + 1)] = ExtendedKey(scan::kCtrlF1 + i);
    m["Up"] = ExtendedKey(scan::kUp);
    m["Down"] = ExtendedKey(scan::kDown);
    m["Left"] = ExtendedKey(scan::kLeft);
    m["Right"] = ExtendedKey(scan::kRight);
    m["PgUp"] = ExtendedKey(scan::kPgUp);
    m["PgDn"] = ExtendedKey(scan::kPgDn);
    m["Home"] = ExtendedKey(scan::kHome);
    m["End"] = ExtendedKey(scan::kEnd);
    m["Ins"] = ExtendedKey(scan::kInsert);
    m["Del"] = ExtendedKey(scan::kDelete);
    m["Enter"] = Key(1, '\r');
    m["BS"] = Key(1, '\b');
    m["Esc"] = Key(1, '\x1b');
    m["lt"] = Key(1, '<');
    return m;
  }();
  return names;
}

}  // namespace

std::vector<Key> ParseKeys(std::string_view script) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '<') {
      const std::size_t end = script.find('>', i);
      if (end != std::string_view::npos) {
        const std::string name(script.substr(i + 1, end - i - 1));
        i = end;
        if (name.rfind("Scan", 0) == 0 && name.size() > 4) {
          keys.push_back(ExtendedKey(std::atoi(name.c_str() + 4)));
          continue;
        }
        const auto it = Names().find(name);
        if (it != Names().end()) keys.push_back(it->second);
        continue;
      }
    }
    keys.push_back(Key(1, script[i]));
  }
  return keys;
}

}  // namespace radid::platform
