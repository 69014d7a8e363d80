// Built into every program that draws, under the sanitizers only. Fontconfig, which
// Cairo asks for its fonts, keeps its configuration for the life of the process and
// never frees it; LeakSanitizer would count that as a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
