#pragma once
// The test document's house (content/test): its content tables (two rooms, the hero) and the
// room scripts of its hall and yard. The game assembly installs them when the root holds them.
namespace wag {

class Clip;

namespace TestHouse {

// Binds the frame scripts of the house's clip classes (before its clips are built).
void BindClipScripts();

// Installs the tables and room scripts when the root holds the house's rooms; else nothing.
void Install(Clip& root);

}  // namespace TestHouse

}  // namespace wag
