#pragma once
// A text field drawn and measured with Pango (DejaVu Sans by default, so every language shows).
#include <cstdint>
#include <string>

#include "platform/DisplayChange.h"

namespace wag {

// What decides how a field looks is held in Watched fields: a new value is a display change.
struct TextFormat {
    enum Align { Left, Center, Right };
    Watched<std::string> font{"DejaVu Sans"};
    Watched<double> size{16};
    Watched<uint32_t> rgb{0x000000};
    Watched<bool> bold{false};
    Watched<Align> align{Left};
};

class TextField {
public:
    enum AutoSize { None, AutoLeft, AutoCenter, AutoRight };

    Watched<std::string> text;  // UTF-8
    TextFormat format;
    Watched<bool> wordWrap{false};
    Watched<bool> multiline{false};
    bool selectable = false;  // not drawn
    Watched<AutoSize> autoSize{None};
    Watched<double> width{100}, height{20};  // the field's box in local space (before autoSize)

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
