// x265, which libheif uses to write HEIC files, keeps an allocation it never frees; LeakSanitizer
// reads these suppressions in the sanitizer builds and ignores the hook otherwise.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265\n"; }
