#pragma once
// A text field drawn and measured with Pango (DejaVu Sans by default, so every language shows).
#include <cstdint>
#include <string>

namespace wag {

struct TextFormat {
    std::string font = "DejaVu Sans";
    double size = 16;
    uint32_t rgb = 0x000000;
    bool bold = false;
    enum Align { Left, Center, Right } align = Left;
};

class TextField {
public:
    enum AutoSize { None, AutoLeft, AutoCenter, AutoRight };

    std::string text;       // UTF-8
    TextFormat format;
    bool wordWrap = false;
    bool multiline = false;
    bool selectable = false;
    AutoSize autoSize = None;
    double width = 100, height = 20;  // the field's box in local space (before autoSize)

    // Size of the laid-out text in pixels (wrapping at `width` when wordWrap is on).
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // The box after autoSize: with autoSize the box follows the text (width too unless wordWrap).
    double boxWidth() const;
    double boxHeight() const;
    // Left edge of the box in local space (autoSize center/right move it as the text grows).
    double boxX() const;

    // Space between the box and the text on each side.
    static constexpr double kGutter = 2;

private:
    // Last measurement, redone when what it depends on changes.
    struct Measure {
        bool valid = false;
        std::string text, font;
        double size = 0, wrapWidth = 0;
        bool bold = false, wordWrap = false;
        double width = 0, height = 0;
        int lines = 1;
    };
    const Measure& measure() const;
    mutable Measure measure_;
};

}  // namespace wag
