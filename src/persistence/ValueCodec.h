#pragma once
// The value codec: one saved value as one line of text (a one-letter tag, a separator and the
// payload) and back. Objects are written as their registry position, clips as their dotted
// path below the root clip, lists element by element.
//
// Texts that hold a separator character ("%", "&", "#", "|", "@", "$", "°", a line break) or
// the escape mark "~" are written under the tag "X" with those characters as "~" and two hex
// digits per byte, so no saved text can cut the line, the record or the container it sits in.
// Every other text is written under "S" as it stands, which is also how files written before
// the escaping read back.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace wag {

class Clip;

// A decoded or to-be-encoded value. Objects are carried as their tag and registry position,
// clips by pointer when encoding and by path when decoding.
struct SavedValue {
    enum Kind { None, Number, Text, Flag, Object, ClipPath, List, Design, Error, Function };
    Kind kind = None;
    double number = 0;      // Number; Object: the position as read
    std::string text;       // Text; ClipPath: the path as read
    bool flag = false;      // Flag
    char tag = 0;           // Object: "I", "E", "T", "F", "V", "L", "D", "G", "O", "Z", "K"
    const Clip* clip = nullptr;  // ClipPath when encoding
    std::vector<SavedValue> list;

    static SavedValue none() { return {}; }
    static SavedValue of(double n) { SavedValue v; v.kind = Number; v.number = n; return v; }
    static SavedValue of(std::string s) { SavedValue v; v.kind = Text; v.text = std::move(s); return v; }
    static SavedValue ofFlag(bool b) { SavedValue v; v.kind = Flag; v.flag = b; return v; }
    static SavedValue object(char tag, int position) { SavedValue v; v.kind = Object; v.tag = tag; v.number = position; return v; }
    static SavedValue ofClip(const Clip* c) { SavedValue v; v.kind = ClipPath; v.clip = c; return v; }
    static SavedValue ofList(std::vector<SavedValue> items) { SavedValue v; v.kind = List; v.list = std::move(items); return v; }
    static SavedValue word(Kind k) { SavedValue v; v.kind = k; return v; }
};

// A clip path that breaks off before its last name: the saved game does not fit this run.
struct BrokenPath : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Serializer {

inline constexpr std::string_view FIELD_SEP = "%";
inline constexpr std::string_view ARRAY_TYPE_SEP = "&";
inline constexpr std::string_view ARRAY_SEP = "#";

// `name` is the name the value is saved under (the "DESIGN" test and the log line).
std::string EncodeValue(const SavedValue& value, const std::string& name, std::string_view separator = FIELD_SEP);
// The same text appended to `out`, so that a record is built in one buffer; false when the
// value was written as "ERROR".
bool AppendValue(std::string& out, const SavedValue& value, std::string_view name, std::string_view separator = FIELD_SEP);
SavedValue DecodeValue(std::string_view text, std::string_view separator = FIELD_SEP);

// Numbers as text: whole numbers below 1e21 plain, the exponent form from 1e21 up and below
// 1e-6, otherwise the shortest decimal form that reads back the same; NaN, Infinity, -Infinity.
std::string NumberText(double n);
void AppendNumber(std::string& out, double n);
// A text appended under its tag: "X" and escaped when it holds a reserved character, else "S".
void AppendText(std::string& out, std::string_view text, std::string_view separator = FIELD_SEP);
// A number read from saved text exactly as Value::stringToNumber reads it, without a copy.
double ReadNumber(std::string_view text);

std::string EscapeText(std::string_view text);
std::string UnescapeText(std::string_view text);
bool NeedsEscape(std::string_view text);

// A registry position from its payload: a whole number from 1 to count, else 0.
int Position(const SavedValue& value, int count);

}  // namespace Serializer

// The dotted path of a clip below the root clip ("U" when it is not below it or is the root).
std::string GetClipPath(const Clip* clip);
// The clip that a dotted path names below base (the root clip when null). A missing last name
// gives null; a missing name before it throws BrokenPath.
Clip* ResolveDotPath(Clip* base, const std::string& path);

}  // namespace wag
