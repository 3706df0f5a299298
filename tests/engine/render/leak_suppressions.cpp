// What the leak checker should not count against the engine: the windowing library keeps each thread's last
// error message until the thread ends, and the main thread's never does.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }
