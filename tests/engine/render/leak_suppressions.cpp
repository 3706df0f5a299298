// What the leak checker should not count against the engine: the windowing library keeps each thread's last
// error message until the thread ends, and the main thread's never does; the software GL driver keeps a
// little state of its single-sampled path for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\nleak:swrast_dri.so\n"; }
