// Linked into every test program: what the sanitizer build's leak checker
// should not blame on us (allocations system libraries keep for the life of
// the process).
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libfreetype.so\n";
}
