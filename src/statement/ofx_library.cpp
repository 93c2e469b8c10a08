#include "statement/ofx_library.h"

#include <dlfcn.h>

#include <array>

#include "statement/statement_text.h"

#ifndef RADID_LIBOFX_SONAME
#define RADID_LIBOFX_SONAME "libofx.so.7"
#endif

namespace radid {
namespace {

// libofx prints its errors, warnings and debugging lines to stderr when these switches are
// on (the error one is on by default); the reader reports in one line of its own instead.
constexpr std::array<const char*, 12> kMessageSwitches = {
    "ofx_PARSER_msg", "ofx_DEBUG_msg",   "ofx_DEBUG1_msg", "ofx_DEBUG2_msg",
    "ofx_DEBUG3_msg", "ofx_DEBUG4_msg",  "ofx_DEBUG5_msg", "ofx_STATUS_msg",
    "ofx_INFO_msg",   "ofx_WARNING_msg", "ofx_ERROR_msg",  "ofx_show_position"};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

bool Load(OfxLibrary& library, std::string& error) {
  void* handle = dlopen(RADID_LIBOFX_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    error = "cannot read OFX files: " + CleanText(reason != nullptr ? reason : RADID_LIBOFX_SONAME);
    return false;
  }
  const bool all = Resolve(handle, "libofx_get_new_context", library.get_new_context) &&
                   Resolve(handle, "libofx_free_context", library.free_context) &&
                   Resolve(handle, "libofx_proc_file", library.proc_file) &&
                   Resolve(handle, "ofx_set_transaction_cb", library.set_transaction_cb) &&
                   Resolve(handle, "ofx_set_statement_cb", library.set_statement_cb) &&
                   Resolve(handle, "ofx_set_status_cb", library.set_status_cb);
  if (!all) {
    error = "cannot read OFX files: " RADID_LIBOFX_SONAME " lacks a function it should have";
    return false;
  }
  for (const char* name : kMessageSwitches) {
    if (auto* on = static_cast<int*>(dlsym(handle, name))) *on = 0;
  }
  return true;  // the library stays loaded for the rest of the run
}

}  // namespace

const OfxLibrary* LoadOfxLibrary(std::string& error) {
  static OfxLibrary library;
  static std::string load_error;
  static const bool loaded = Load(library, load_error);
  if (!loaded) {
    error = load_error;
    return nullptr;
  }
  return &library;
}

}  // namespace radid

#if defined(__SANITIZE_ADDRESS__)
#define RADID_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RADID_LEAK_CHECKED 1
#endif
#endif
#ifdef RADID_LEAK_CHECKED
// libofx does not free all it builds of a malformed file (its own fault, seen under valgrind
// as well); the leak checker of the sanitizer builds is told to leave those to it.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the leak checker looks for.
extern "C" const char* __lsan_default_suppressions() { return "leak:libofx.so\n"; }
#endif
