// Nothing of its own: the target built from this file compiles GoogleTest's header once,
// and every test program uses that precompiled header (tests/CMakeLists.txt).
