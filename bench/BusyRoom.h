#pragma once
// The busy room that the rendering benchmarks draw: a backdrop, 300 props of filled and outlined
// shapes (a third of them mirrored or turned, every fifth half transparent), 12 text fields in two
// scripts, a masked window and a glowing balloon: 316 clips.
#include <string>

#include "platform/Clip.h"
#include "platform/Stage.h"

namespace wag::bench {

inline ClipPtr prop(int i) {
    ClipPtr c = Clip::create("mcProp" + std::to_string(i));
    Graphics& g = c->graphics;
    g.lineStyle(2, 0x402010);
    g.beginFill(0xE07818 + (i % 7) * 0x081000);
    g.drawEllipse(-30, -20, 60, 40);
    g.endFill();
    g.beginFill(0x201008);
    g.drawPolygon({{-14, -6}, {-4, -6}, {-9, -14}});
    g.drawPolygon({{4, -6}, {14, -6}, {9, -14}});
    g.endFill();
    g.lineStyle(0);
    g.beginFill(0x3C7020);
    g.drawRoundRect(-4, -30, 8, 12, 3);
    g.endFill();
    c->x = 40 + (i * 97) % 1200;
    c->y = 60 + (i * 53) % 620;
    if (i % 3 == 1) c->scaleX = -1.3;
    if (i % 3 == 2) c->rotation = i * 7;
    if (i % 5 == 0) c->alpha = 0.5;
    return c;
}

// The room on a 1280x720 stage; `root` holds the props first, in order.
struct Room {
    Stage stage{1280, 720};
    ClipPtr root;

    Room() {
        root = Clip::create("root");
        Graphics& bg = root->graphics;
        bg.beginFill(0x5B4A6B);
        bg.drawRect(0, 0, 1280, 500);
        bg.beginFill(0x7A5230);
        bg.drawRect(0, 500, 1280, 220);
        bg.endFill();
        for (int i = 0; i < 300; ++i) root->addChild(prop(i));

        ClipPtr window = Clip::create("mcWindow");
        window->graphics.beginFill(0xF4EEB0);
        window->graphics.drawRect(0, 0, 400, 300);
        window->graphics.endFill();
        window->x = 100, window->y = 80;
        ClipPtr frame = Clip::create("mcWindowMask");
        frame->graphics.beginFill(0);
        frame->graphics.drawEllipse(0, 0, 300, 200);
        frame->graphics.endFill();
        frame->x = 150, frame->y = 120;
        window->mask = ClipRef(root->addChild(frame));
        root->addChild(window);

        for (int i = 0; i < 12; ++i) {
            ClipPtr t = Clip::createText("txtLine" + std::to_string(i));
            TextField& tf = *t->textField();
            tf.text = i % 2 ? "Добро пожаловать в дом с привидениями!" : "¡Bienvenidos a la casa embrujada, Wagbert!";
            tf.format.size = 18;
            tf.format.rgb = 0xFFFFFF;
            tf.format.align = TextFormat::Center;
            tf.wordWrap = true;
            tf.width = 300, tf.height = 60;
            t->x = 20 + (i % 4) * 310, t->y = 520 + (i / 4) * 60;
            root->addChild(t);
        }

        ClipPtr balloon = Clip::create("mcPopUp");
        balloon->graphics.lineStyle(2, 0);
        balloon->graphics.beginFill(0xFFFFCC);
        balloon->graphics.drawRoundRect(0, 0, 360, 90, 20);
        balloon->graphics.endFill();
        ClipPtr text = Clip::createText("txtPopUp");
        text->textField()->text = "Un globo con su brillo";
        text->textField()->format.size = 22;
        text->textField()->width = 340, text->textField()->height = 40;
        text->x = 10, text->y = 25;
        balloon->addChild(text);
        balloon->x = 800, balloon->y = 40;
        GlowFilter glow;
        glow.rgb = 0;
        glow.blurX = glow.blurY = 8;
        glow.strength = 20;
        balloon->filters.push_back(glow);
        root->addChild(balloon);
        stage.setRoot(root);
    }

    // What changes in a frame of play: ten props walk a third of a pixel and, once a second, a
    // line of text changes.
    void step() {
        ++frame;
        for (int i = 0; i < 10; ++i) {
            Clip* p = root->getChildAt(1 + i * 29);
            p->x += 1.0 / 3;
            if (p->x > 1240) p->x -= 1200;
        }
        if (frame % 24 == 0) {
            TextField* tf = root->getChildByName("txtLine3")->textField();
            tf->text = frame % 48 ? "¡La puerta se abre!" : "Добро пожаловать в дом с привидениями!";
        }
    }
    int frame = 0;
};

}  // namespace wag::bench
