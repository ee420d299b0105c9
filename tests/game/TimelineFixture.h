#pragma once
// The program on the game's own document, as the player meets it: the root timeline from its
// first frame, the main menu, the pause and options menu. Input goes through the stage's event
// queue at the centre of the clip it aims at; every run is a new process on the same --data.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "BuildPaths.h"
#include "core/HeadlessRunner.h"
#include "engine/Engine.h"
#include "fixtures/LogLines.h"
#include "persistence/FileCodec.h"
#include "render/TempFolder.h"
#include "shell/Main.h"
#include "world/Scene.h"

namespace wag::test {

// Sets an environment variable for the fixture's life (nullptr: unset), then restores it.
class EnvSetting {
public:
    EnvSetting(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvSetting() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvSetting(const EnvSetting&) = delete;
    EnvSetting& operator=(const EnvSetting&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class TimelineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device's language of every run unless a test says otherwise.
        for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) env.push_back(std::make_unique<EnvSetting>(v, nullptr));
        env.push_back(std::make_unique<EnvSetting>("LANG", "en_GB.UTF-8"));
    }
    void TearDown() override {
        runner.reset();
        env.clear();
    }

    // A new process on the same data folder, shown up to its first frame.
    void Launch(const std::string& lang = "") {
        runner.reset();
        Options o;
        o.headless = true;
        o.data = data.path().string();
        o.lang = lang;
        o.content = {(std::filesystem::path(WAG_SOURCE_DIR) / "content" / "game").string()};
        runner = std::make_unique<HeadlessRunner>(o);
        ASSERT_EQ(runner->start(), "");
        Main::S().LogEnabled = true;
        Main::S().TestVersion = true;  // the log keeps its lines in memory
    }
    // Launched and played up to the main menu's title page.
    void ToMenu(const std::string& lang = "") {
        Launch(lang);
        ASSERT_TRUE(Until([] { return MenuPage() == "Intro"; })) << "no main menu; root frame " << Root()->currentFrame();
    }
    // From the title page through the instructions page into play.
    void PlayFromMenu() {
        Press(MenuChild("btnMainJugar"));
        ASSERT_EQ(MenuPage(), "Instructions");
        Press(MenuChild("btnMainContinuar"));
        ASSERT_TRUE(Until([] { return Engine::S().GameState == GAME_STATE_PLAYING; }, 400)) << "the loader did not finish";
        Frames(2);
    }

    void Frames(int n = 1) { runner->step(n); }
    bool Until(const std::function<bool()>& cond, int n = 150) {
        for (int k = 0; k < n; ++k) {
            if (cond()) return true;
            Frames();
        }
        return cond();
    }
    // A click at the centre of the clip as the player would make it.
    void Press(Clip* c) {
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(Shown(c)) << c->name << " is not shown";
        const Rect b = c->getBounds(nullptr);
        runner->stage().queueMouseDown(b.x + b.width / 2, b.y + b.height / 2);
        runner->stage().queueMouseUp(b.x + b.width / 2, b.y + b.height / 2);
        Frames();
    }
    // The pause or options menu opened by its on-screen button, as far as taking clicks.
    void OpenOptions() {
        Press(RootChild("mcSetupGame"));
        ASSERT_TRUE(Until([] { return Shown(RootChild("mcExit")); }, 10));
        Frames(3);
    }

    static Clip* Root() { return Main::Root(); }
    static Clip* RootChild(const std::string& name) { return Root() ? Root()->getChildByName(name) : nullptr; }
    static Clip* MenuChild(const std::string& name) {
        Clip* m = RootChild("mcPresentation");
        return m ? m->getChildByName(name) : nullptr;
    }
    static Clip* PauseChild(const std::string& name) {
        Clip* m = RootChild("mcExit");
        return m ? m->getChildByName(name) : nullptr;
    }
    static std::string MenuPage() {
        Clip* m = RootChild("mcPresentation");
        return m ? m->currentFrameLabel() : std::string();
    }
    // Visible itself and through all its parents.
    static bool Shown(const Clip* c) {
        for (; c; c = c->parent())
            if (!c->visible) return false;
        return true;
    }
    static std::string Language() { return Main::RootSetting("Language").toString(); }
    static bool Logged(const std::string& part) { return CountLoggedLines(part) > 0; }

    std::filesystem::path GameFolder() const { return data.path() / "wagbert_haunted_house"; }
    std::filesystem::path SlotFile() const { return GameFolder() / "Player1" / "slot1.txt"; }
    // A stored file's text through the file codec ("" when missing or not decodable).
    std::string Stored(const std::filesystem::path& file) const {
        std::ifstream in(file, std::ios::binary);
        if (!in) return "";
        std::ostringstream s;
        s << in.rdbuf();
        return FileCodec::DecodeFile(s.str()).value_or("");
    }
    void Store(const std::filesystem::path& file, const std::string& text) const {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << FileCodec::EncodeFile(text);
    }

    std::vector<std::unique_ptr<EnvSetting>> env;
    TempFolder data;
    std::unique_ptr<HeadlessRunner> runner;
};

}  // namespace wag::test
