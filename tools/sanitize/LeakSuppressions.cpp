// Compiled into every program of a sanitizer build. fontconfig keeps its configuration and
// font sets for the life of the process (only FcFini frees them, which nothing may call while
// Pango is in use), so the leak check leaves allocations made inside it alone. SDL's window
// under X11 opens a D-Bus connection that libdbus keeps, likewise, until the process ends.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n";
}
