#include "WindowLoader.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "WindowModule.h"

namespace wag {

int runWindowFromModule(const Options& options) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        std::cerr << "wagbert: cannot find the window module: where is the executable? " << ec.message() << "\n";
        return 1;
    }
    const std::string module = (exe.parent_path() / kWindowModuleFile).string();
    // All at once, so that a missing symbol fails here with its name rather than mid-game.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        std::cerr << "wagbert: cannot load the window module " << module << ": " << ::dlerror() << "\n";
        return 1;
    }
    using Entry = int (*)(const Options*);
    auto entry = reinterpret_cast<Entry>(::dlsym(handle, "wagbert_run_window"));
    if (!entry) {
        std::cerr << "wagbert: the window module " << module << " has no entry point: " << ::dlerror() << "\n";
        return 1;
    }
    // The module stays loaded until the process ends: its threads and exit handlers may still run.
    return entry(&options);
}

}  // namespace wag
