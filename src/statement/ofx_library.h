#pragma once
// libofx, opened the first time an OFX file is read: the program does not pay for loading it
// (and the C++ runtime it brings) on every start.

#include <libofx/libofx.h>

#include <string>

namespace radid {

struct OfxLibrary {
  decltype(&libofx_get_new_context) get_new_context = nullptr;
  decltype(&libofx_free_context) free_context = nullptr;
  decltype(&libofx_proc_file) proc_file = nullptr;
  decltype(&ofx_set_transaction_cb) set_transaction_cb = nullptr;
  decltype(&ofx_set_statement_cb) set_statement_cb = nullptr;
  decltype(&ofx_set_status_cb) set_status_cb = nullptr;
};

// The library with its messages to stderr switched off, or null with `error` set.
const OfxLibrary* LoadOfxLibrary(std::string& error);

}  // namespace radid
