// Linked into every program of the sanitized build (KURLOS_SANITIZE).
//
// Mesa's GL driver keeps a few allocations until the process ends and is unloaded with dlclose
// when the GL context goes. LeakSanitizer looks for leaks after that, so the driver's frames no
// longer belong to any library and its suppressions (tests/support/mesa_leaks.supp) cannot match
// them. Unloading nothing keeps every library mapped until exit: the leaks are then reported
// against the driver's own libraries and suppressed, while any leak of ours still fails the run.

extern "C" {

// Declared without <dlfcn.h>, whose declaration carries glibc's throw() marking.
int dlclose(void*) {
    return 0;
}

// This glibc's dynamic thread-local blocks are not laid out as this libsanitizer expects: the leak
// checker, walking the ones Mesa's driver made, can read a wild pointer and crash. Not tracking
// them leaves static thread-locals, stacks and the heap scanned as before.
const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

const char* __lsan_default_options() {
    return "suppressions=" KURLOS_LEAK_SUPPRESSIONS ":print_suppressions=0";
}

const char* __ubsan_default_options() {
    return "print_stacktrace=1:halt_on_error=1";
}
}
