#include "platform/headless.h"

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

}  // namespace radid::platform
