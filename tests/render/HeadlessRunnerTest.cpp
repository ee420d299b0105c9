// The headless runner: frame-exact input from a script, the frame count, images and failures.
#include <gtest/gtest.h>

#include <sstream>

#include "core/HeadlessRunner.h"
#include "engine/Engine.h"
#include "render/TempFolder.h"

namespace wag {
namespace {

using test::TempFolder;

// Runs the headless runner in process on a one-symbol document and checks what comes out: events,
// frame counts, image files and error text. The fixture writes the document and holds the base
// options, which the tests pass on directly or copy and vary. One test drives the runner by hand,
// with start() first and then play() on parsed actions. The others call run(), which takes the
// script named in the options, writes its messages to a stream and returns the status.
const char* kDoc = R"({"root": "R", "stage": {"width": 40, "height": 30},
  "symbols": [{"name": "R", "frames": 5, "shapes": [{"rect": [0, 0, 40, 30], "fill": "#00ff00"}]}]})";

class HeadlessRunnerTest : public ::testing::Test {
protected:
    HeadlessRunnerTest() {
        options_.headless = true;
        options_.content = {dir_.write("doc.json", kDoc).string()};
    }
    TempFolder dir_;
    Options options_;
};

TEST_F(HeadlessRunnerTest, EachActionIsDeliveredOnTheFrameItSteps) {
    HeadlessRunner runner(options_);
    ASSERT_EQ(runner.start(), "");
    // start() has already shown a frame, so the script's frames are counted on from one, not from
    // zero.
    EXPECT_EQ(runner.framesShown(), 1);
    std::vector<std::string> seen;
    Clip& top = runner.stage().top();
    // The closure copies only the pointer to a string literal and refers to seen and runner, so
    // both must live as long as events are delivered. A key code of zero adds nothing: a mouse
    // event gives "3 down", a key gives "4 keydown 32".
    auto record = [&](const char* what) {
        return [&seen, &runner, what](Event& e) {
            seen.push_back(std::to_string(runner.stage().frameCount()) + " " + what +
                           (e.keyCode ? ' ' + std::to_string(e.keyCode) : ""));
        };
    };
    top.addEventListener(EventType::MouseDown, record("down"));
    top.addEventListener(EventType::MouseUp, record("up"));
    top.addEventListener(EventType::Click, record("click"));
    top.addEventListener(EventType::MouseMove, record("move"));
    top.addEventListener(EventType::KeyDown, record("keydown"));
    top.addEventListener(EventType::KeyUp, record("keyup"));
    // The back key is the game's: its handler takes the press (and keeps it from the platform),
    // so the frame it came on is read from the game's own record of it.
    double lastBack = Engine::S().Life.LastBackKeyTime;
    // Comparing with the last time seen records a press once, at the end of the frame that changed
    // it; later frames return early.
    top.addEventListener(EventType::ExitFrame, [&](Event&) {
        if (Engine::S().Life.LastBackKeyTime == lastBack) return;
        lastBack = Engine::S().Life.LastBackKeyTime;
        seen.push_back(std::to_string(runner.stage().frameCount()) + " back");
    });
    // The recorded numbers run one behind framesShown(): after "wait 2" three frames are shown,
    // and the click, which makes the fourth, is recorded as 3. The last down and up lie two frames
    // apart, at 8 and 10, and still make a click.
    ScriptParse s = parseScript("wait 2\nclick 5 5\nkey 32\nback\nmove 1 1\ndown 2 2\nwait 1\nup 2 2", "s.txt");
    ASSERT_TRUE(s.ok()) << s.error;
    ASSERT_EQ(runner.play(s.actions, "s.txt"), "");
    // A key is held for one frame: down on one, up on the next.
    EXPECT_EQ(seen, (std::vector<std::string>{"3 down", "3 up", "3 click", "4 keydown 32", "5 keyup 32", "6 back",
                                              "7 move", "8 down", "10 up", "10 click"}));
    // One frame from start(), 2 for the first wait, 1 for the click, 2 for the key and 1 each for
    // the other five actions: 1 + 2 + 1 + 2 + 5 = 11.
    EXPECT_EQ(runner.framesShown(), 11);
}

TEST_F(HeadlessRunnerTest, FramesCountTheFirstAndFollowTheScript) {
    struct Case {
        std::optional<int> frames;
        std::string script;
        int shown;
    };
    // The larger of the frames option and one plus the script's own frames wins: 3 with "wait 5"
    // gives max(3, 6) = 6, while 8 with "wait 5" stays 8. Six frames also take the root past its
    // end, back to frame 1.
    const Case cases[] = {{std::nullopt, "", 1}, {3, "", 3}, {3, "wait 5", 6}, {8, "wait 5", 8}, {std::nullopt, "wait 2", 3}};
    for (const Case& c : cases) {
        Options o = options_;
        o.frames = c.frames;
        if (!c.script.empty()) o.script = dir_.write("s.txt", c.script).string();
        HeadlessRunner runner(o);
        std::ostringstream err;
        EXPECT_EQ(runner.run(err), 0) << err.str();
        EXPECT_EQ(runner.framesShown(), c.shown) << c.script;
        // The five-frame root plays: frame n is shown as the n-th frame, then it loops.
        EXPECT_EQ(runner.stage().root()->currentFrame(), (c.shown - 1) % 5 + 1);
    }
}

TEST_F(HeadlessRunnerTest, WritesImagesFromTheScriptAndAtTheEnd) {
    Options o = options_;
    std::string mid = (dir_.path() / "mid.png").string(), last = (dir_.path() / "last.png").string();
    o.script = dir_.write("s.txt", "wait 1\npng " + mid + "\n").string();
    o.png = last;
    HeadlessRunner runner(o);
    std::ostringstream err;
    ASSERT_EQ(runner.run(err), 0) << err.str();
    // file_size throws for a file that does not exist, so a missing image fails the test just as
    // an empty one does.
    EXPECT_TRUE(std::filesystem::file_size(mid) > 0);
    EXPECT_TRUE(std::filesystem::file_size(last) > 0);
}

TEST_F(HeadlessRunnerTest, FailuresGiveOneLineAndStatusOne) {
    struct Case {
        std::string script, content, png;
        std::string message;
    };
    std::string s = dir_.path().string();
    dir_.write("broken.json", R"({"root": "R", "symbols": [{"name": "R", "labels": [{"name": "A", "frame": 9}]}]})");
    // The start of the message depends on the source of the failure: script path and line number
    // for a script action, the document's path for bad content, the program's name for the options
    // themselves.
    const Case cases[] = {
        {"wait 1\nclick 1", "", "", s + "/s.txt:2: click takes two numbers, X and Y\n"},
        {"png " + s + "/no/such/dir/x.png", "", "", s + "/s.txt:1: cannot write the image '" + s + "/no/such/dir/x.png'\n"},
        {"", s + "/broken.json", "",
         s + "/broken.json: symbol \"R\": labels[0].frame: label \"A\" is on frame 9, past the last frame 1\n"},
        {"", "", s + "/no/such/dir/y.png", "wagbert: cannot write the image '" + s + "/no/such/dir/y.png'\n"},
    };
    for (const Case& c : cases) {
        Options o = options_;
        o.data = s + "/data";  // a document that cannot start is noted in log.txt there
        if (!c.script.empty()) o.script = dir_.write("s.txt", c.script).string();
        if (!c.content.empty()) o.content = {c.content};
        o.png = c.png;
        std::ostringstream err;
        EXPECT_EQ(HeadlessRunner(o).run(err), 1);
        // The whole text is compared, newline included, so a second message or a missing line end
        // fails too.
        EXPECT_EQ(err.str(), c.message);
    }
    Options o = options_;
    o.script = s + "/missing.txt";
    std::ostringstream err;
    EXPECT_EQ(HeadlessRunner(o).run(err), 1);
    EXPECT_EQ(err.str(), "wagbert: cannot read the script '" + s + "/missing.txt'\n");
}

}  // namespace
}  // namespace wag
