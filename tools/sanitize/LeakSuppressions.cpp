// Compiled into every program of a sanitizer build. fontconfig keeps its configuration and
// font sets for the life of the process (only FcFini frees them, which nothing may call while
// Pango is in use), so the leak check leaves allocations made inside it alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
