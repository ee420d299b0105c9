// Entry point of the game: parses the command line and starts the window or the headless runner.
#include <iostream>
#include <string_view>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "core/CommandLine.h"
#include "core/HeadlessRunner.h"
#include "core/WarningRoute.h"

#if __has_include("core/ToolsCommand.h")
#include "core/ToolsCommand.h"
#define WAG_HAVE_TOOLS 1
#endif

#ifdef WAG_HAVE_WINDOW
#include "WindowLoader.h"
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // The start-up builds tens of megabytes of small records, some on helper threads: each heap
    // grows by a few megabytes at a time rather than by the smallest step, which saves the
    // system calls and the page faults that wait on them.
    mallopt(M_TOP_PAD, 8 << 20);
#endif
#ifdef WAG_HAVE_TOOLS
    if (argc >= 2 && std::string_view(argv[1]) == "tools") return wag::runToolsCommand(argc - 2, argv + 2);
#endif
    wag::CommandLineResult cl = wag::parseCommandLine(argc, argv);
    if (!cl.ok()) {
        std::cerr << "wagbert: " << cl.error << "\n" << wag::usageText();
        return 2;
    }
    const wag::Options& options = cl.options;
    wag::WarningRoute::Install();
    if (options.help) {
        std::cout << wag::usageText();
        return 0;
    }
    if (options.version) {
        std::cout << "wagbert " WAG_VERSION "\n";
        return 0;
    }
    if (options.headless) return wag::HeadlessRunner(options).run(std::cerr);
#ifdef WAG_HAVE_WINDOW
    return wag::runWindowFromModule(options);
#else
    std::cerr << "wagbert: no window support in this build; use --headless\n";
    return 1;
#endif
}
