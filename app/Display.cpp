/*
 * Loads the display module from the running program's own directory and asks its entry point for
 * the Display. The overload without arguments does so once and then returns the same object; if
 * loading throws, its static stays unset and the next call tries again.
 */
#include "app/Display.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace app {
namespace {

std::filesystem::path ProgramDir() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

std::string LoaderError() {
    const char* why = dlerror();
    return why ? why : "unknown error";
}

}  // namespace

Display& Display::Load() {
    static Display& display = Load(ProgramDir() / kModuleFile);
    return display;
}

Display& Display::Load(const std::filesystem::path& module) {
    // Every symbol is bound now, so a module built against another program fails here rather than mid-game.
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw std::runtime_error(module.string() +
                                 ": cannot load the display module (window, sound and drawing): " + LoaderError());
    using Entry = Display* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntryPoint));
    if (!entry) {
        // Fetched before dlclose, which could replace the loader's message.
        const std::string why = LoaderError();
        dlclose(handle);
        throw std::runtime_error(module.string() + ": not the display module (" + why + ")");
    }
    // The handle stays open on purpose: the returned object's code lives in the module.
    return *entry();
}

}  // namespace app
