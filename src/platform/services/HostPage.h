#pragma once
// The bridge to the web page that embeds a web build: calls of the page's script functions and
// windows opened by the page. A desktop build has no page: available() is false, every call
// fails (no answer) and nothing opens.
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace wag {

class HostPage {
public:
    virtual ~HostPage() = default;
    virtual bool available() const = 0;
    // Calls a page function by name; nothing when the call fails or there is no page. An
    // undefined Value is the page's null answer.
    virtual std::optional<Value> call(const std::string& function, const std::vector<Value>& args = {}) = 0;
    // Opens an address in a named page window with window features ("width=626,height=316,...");
    // the address is passed as a value, never pasted into script text. False when not opened.
    virtual bool openWindow(const std::string& url, const std::string& windowName, const std::string& features) = 0;
};

class NoHostPage : public HostPage {
public:
    bool available() const override { return false; }
    std::optional<Value> call(const std::string&, const std::vector<Value>& = {}) override { return std::nullopt; }
    bool openWindow(const std::string&, const std::string&, const std::string&) override { return false; }
};

}  // namespace wag
