// PLACEHOLDER: the ncursesw backend is being written.
namespace radid::platform {}
