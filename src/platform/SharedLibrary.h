#pragma once
#include <string>

namespace platform {

// A system library opened when it is first needed instead of by the program loader. Every library a program
// is linked with is loaded, relocated and searched at each start, and the graphics driver loaded when the
// window opens looks its symbols up through all of them, whether or not the run ever uses them: the web and
// the desktop notifications brought some forty libraries to the game's start this way.
class SharedLibrary {
public:
    // Opens the library by its versioned name (its symbols stay private to it); Error() says why it could not.
    explicit SharedLibrary(const char* soname);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsOpen() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Points `function` at the named symbol of the library or of a library it needs; false (and Error() names
    // it) when there is none.
    template <class F>
    bool Find(F*& function, const char* name) {
        function = reinterpret_cast<F*>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

} // namespace platform
