#pragma once
// Facts about the running application and requests to it: the version, the device language, the
// start parameters, keeping the screen awake, and asking to quit. Lifecycle events (activate,
// deactivate, exiting) are not here: they reach the game through the Stage.
#include <map>
#include <optional>
#include <string>

namespace wag {

class Application {
public:
    virtual ~Application() = default;

    // The application's version ("0.1.0").
    virtual std::string version() const = 0;
    // Two- or three-letter lower-case language code of the device ("es"); "en" when unknown.
    virtual std::string deviceLanguage() const = 0;
    // A start parameter by name; nothing when not given.
    virtual std::optional<std::string> parameter(const std::string& name) const = 0;

    // While set the screen must not dim or lock (the window front end honours it).
    virtual bool keepAwake() const = 0;
    virtual void setKeepAwake(bool on) = 0;

    // Asks the main loop to end after the current frame.
    virtual void requestExit() = 0;
    virtual bool exitRequested() const = 0;

    // The language code of a locale name ("es_AR.UTF-8" -> "es", "pt-BR" -> "pt"); "" for
    // "C", "POSIX" and anything that does not start with a language code.
    static std::string languageFromLocale(const std::string& locale);
    // The language of messages, as the C library picks it: the first language of the list in
    // LANGUAGE, unless the locale is "C" or "POSIX"; else the locale's, the first non-empty of
    // LC_ALL, LC_MESSAGES and LANG; "en" when that gives none.
    static std::string languageFromEnvironment();
};

// Plain fields that tests and the headless runner set.
class HeadlessApplication : public Application {
public:
    std::string versionText = WAG_VERSION;
    std::string language = "en";
    std::map<std::string, std::string> parameters;
    bool keepAwakeOn = false;
    bool exitWanted = false;

    std::string version() const override { return versionText; }
    std::string deviceLanguage() const override { return language; }
    std::optional<std::string> parameter(const std::string& name) const override;
    bool keepAwake() const override { return keepAwakeOn; }
    void setKeepAwake(bool on) override { keepAwakeOn = on; }
    void requestExit() override { exitWanted = true; }
    bool exitRequested() const override { return exitWanted; }
};

// The desktop program: language from the environment, parameters from the command line.
class DesktopApplication : public HeadlessApplication {
public:
    explicit DesktopApplication(std::map<std::string, std::string> params = {}) {
        language = languageFromEnvironment();
        parameters = std::move(params);
    }
};

}  // namespace wag
