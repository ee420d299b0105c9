/*
 * Checks which addresses may be handed to the system's opener and how they get there. A table runs
 * through the address test and the recording HeadlessBrowser, which must agree. The DesktopBrowser
 * tests then start a small script in place of the real opener and read back the arguments it
 * wrote. Since the opener runs detached, they have to wait for its file before judging the result.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/Browser.h"

namespace wag {
namespace {

namespace fs = std::filesystem;

TEST(Browser, OpensOnlyWebAddresses) {
    struct Case {
        std::string url;
        bool ok;
    };
    // Control characters are refused wherever they stand, while a blank is refused in front but
    // accepted inside. The entry with the zero byte needs its explicit length of 22 (20
    // characters, the zero and the x), or the text would end at the zero and pass.
    const Case cases[] = {
        {"http://example.org/", true},
        {"https://example.org/game?lang=es&x=1", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"hTtP://a", true},
        {"https://a b", true},  // handed over as one argument: a blank cannot split it
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org", false},
        {"mailto:someone@example.org", false},
        {"httpx://example.org", false},
        {"xhttp://example.org", false},
        {" https://example.org", false},
        {"https:example.org", false},
        {"https://", false},
        {"example.org", false},
        {"", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/\r", false},
        {std::string("https://example.org/\0x", 22), false},
        {"https://example.org/\x7f", false},
        {"-https://example.org", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Browser::openable(c.url), c.ok) << c.url;
        // A new browser per row keeps the counts at 0 or 1: an address lands in exactly one of the
        // two lists.
        HeadlessBrowser b;
        EXPECT_EQ(b.open(c.url), c.ok) << c.url;
        EXPECT_EQ(b.opened.size(), c.ok ? 1u : 0u) << c.url;
        EXPECT_EQ(b.refused.size(), c.ok ? 0u : 1u) << c.url;
    }
}

// A stand-in opener that writes the arguments it got, one per line, next to itself.
struct FakeOpener {
    std::string dir, program, out;
    FakeOpener() {
        std::string tmpl = (fs::temp_directory_path() / "wag-browser-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs the string's own
        // writable buffer.
        dir = ::mkdtemp(tmpl.data());
        program = dir + "/opener";
        out = dir + "/args";
        // The unnamed stream closes at the end of this statement, so the script is complete before
        // it is made executable and run. The script writes to a ".part" file and renames it, so
        // the final name never shows half-written arguments.
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << out
                               << ".part\"\nmv \"" << out << ".part\" \"" << out << "\"\n";
        ::chmod(program.c_str(), 0755);
    }
    ~FakeOpener() { fs::remove_all(dir); }
    // Waits for the opener, which runs detached, to finish.
    std::string awaitArgs() const {
        // Gives up after 300 waits of 10 ms, about 3 seconds; the result is then empty and the
        // caller's comparison fails.
        for (int i = 0; i < 300 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

TEST(DesktopBrowser, PassesTheAddressAsOneArgumentWithoutAShell) {
    FakeOpener opener;
    DesktopBrowser browser(opener.program);
    // Blank, semicolon, command substitution and quotes would each mean something to a shell; two
    // of them would create a file that can be looked for afterwards.
    const std::string url = "https://example.org/a b;touch " + opener.dir + "/owned$(touch " + opener.dir +
                            "/owned2)'\"`id`";
    ASSERT_TRUE(browser.open(url));
    // One output line means one argument. This wait also has to come before the two checks below,
    // since a missing file proves nothing until the opener has finished.
    EXPECT_EQ(opener.awaitArgs(), url + "\n");
    EXPECT_FALSE(fs::exists(opener.dir + "/owned"));
    EXPECT_FALSE(fs::exists(opener.dir + "/owned2"));
}

TEST(DesktopBrowser, RefusedAddressStartsNothing) {
    FakeOpener opener;
    DesktopBrowser browser(opener.program);
    EXPECT_FALSE(browser.open("file:///etc/passwd"));
    // A detached opener would need a moment to leave its file, so looking at once would prove
    // little.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(opener.out));
}

TEST(DesktopBrowser, MissingOpenerIsAFailure) {
    // The address itself is acceptable, so the refusal can come only from the program that cannot
    // be started.
    DesktopBrowser browser("/nonexistent/opener-program");
    EXPECT_FALSE(browser.open("https://example.org"));
}

}  // namespace
}  // namespace wag
