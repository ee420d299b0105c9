#pragma once
// The root's press: it first serves the texts on screen (a conversation line or a comment that
// lets a press cut it short), then goes on to the inventory's press handling.
namespace wag {

struct Event;

namespace PointerPress {

// False when the press is ignored altogether (exit menu up, over the pause button or a debug
// button of a test build); the inventory's handling then does not run either.
bool ServeTexts(Event& ev);

}  // namespace PointerPress

}  // namespace wag
