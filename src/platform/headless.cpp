/*
 * Hands out scripted keys and registers the test machine.
 */
#include "platform/headless.h"

namespace radid::platform {

Key HeadlessKeyboard::WaitKey() {
  if (queue_.empty()) {
    // Stays set until Clear(), even if keys are pushed later.
    ended_ = true;
    return {};
  }
  Key k = queue_.front();
  queue_.pop_front();
  return k;
}

Headless::Headless() { Install(&video, &keys, &tone); }
Headless::~Headless() { Uninstall(); }

}  // namespace radid::platform
