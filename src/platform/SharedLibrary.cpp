#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace platform {

// Never unloaded, even when the handle is closed: GLib's type system and the TLS libraries keep pointers into
// the libraries they loaded until the process ends.
SharedLibrary::SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
    if (!handle_) {
        const char* why = dlerror();
        error_ = std::string("cannot load ") + soname + (why ? std::string(": ") + why : std::string());
    }
}

SharedLibrary::~SharedLibrary() {
    if (handle_) dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) {
    if (!handle_) return nullptr;
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (!symbol && error_.empty()) error_ = std::string("the library has no ") + name;
    return symbol;
}

} // namespace platform
