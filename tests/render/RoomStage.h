#pragma once
// The render tests' small scene: a 100x100 stage whose root holds a room drawn over the whole of
// it; each test puts what it looks at on top.
#include <cstdint>

#include "platform/Clip.h"
#include "platform/Stage.h"

namespace wag::test {

inline void fill(Graphics& g, uint32_t rgb, double x, double y, double w, double h, double alpha = 1) {
    g.beginFill(rgb, alpha);
    g.drawRect(x, y, w, h);
    g.endFill();
}

struct RoomStage {
    Stage stage{100, 100};
    ClipPtr root = Clip::create("root");
    Clip* room;
    RoomStage() {
        stage.setRoot(root);
        room = root->addChild(Clip::create("room"));
        fill(room->graphics, 0xFF0000, 0, 0, 100, 100);
    }
};

}  // namespace wag::test
