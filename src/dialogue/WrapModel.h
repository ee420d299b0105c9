#pragma once
// How many lines a text takes when it wraps at a given width, from one measurement of the
// unwrapped text: the advance of each character and where lines may break. Shaping a balloon
// asks this for many widths; laying the text out again for each one would cost a frame.
#include <vector>

namespace wag {

class TextField;

class WrapModel {
public:
    // The field's text, font and size, measured once without wrapping.
    explicit WrapModel(const TextField& field);
    // Lines of the text wrapped inside a field of this width (gutters included).
    int Lines(double fieldWidth) const;
    // The field's box height for that many lines (gutters included).
    double BoxHeight(int lines) const;

private:
    // Widths in Pango units, as the layout compares them.
    std::vector<long> prefix_;      // width of the first i characters
    std::vector<char> lineBreak_;   // a line may break before character i
    std::vector<char> charBreak_;   // a word too long for a line may break before character i
    std::vector<char> white_;       // character i is white space
    long lineHeight_ = 0;
    long hyphen_ = 0;               // a word broken inside ends its line with a hyphen
    long Width(int from, int to) const;
};

}  // namespace wag
