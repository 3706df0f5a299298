// What the leak checker should not count against the game, in every test program: the windowing library keeps
// each thread's last error message until the thread ends, and the main thread's never does; the software GL
// driver and the compiler it generates shaders with keep a little state of the single-sampled path for the
// life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libSDL2-2.0.so\nleak:swrast_dri.so\nleak:libLLVM\n";
}
