// Part of every sanitized test program, so that the leak check reports the game's leaks and not the GL driver's.

extern "C" {

/// A library that has been unloaded has no name in a report, and what its globals held counts as lost.
int dlclose(void* /*library*/) { return 0; }

/// Mesa loses its table of options each time that it is started.
const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
    return "leak:_dri.so\nleak:libEGL_mesa.so\n";
}

const char* __lsan_default_options() { return "print_suppressions=0"; }  // NOLINT(bugprone-reserved-identifier)
}
