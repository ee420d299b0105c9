// Every localised label on a button of the game's document fits its button in all seven
// languages, with a margin on both sides: the label's laid-out text against the button's width.
#include <gtest/gtest.h>

#include "GameContentFixture.h"
#include "platform/Symbol.h"
#include "platform/TextField.h"

namespace wag::test {
namespace {

constexpr double kMargin = 6;  // free space between the text and each edge of the button

TEST(ButtonLabels, EveryLabelFitsItsButtonInEveryLanguage) {
    SymbolLibrary library;
    ContentDocument doc;
    ASSERT_TRUE(doc.load(GameContentFolder(), library)) << doc.error();
    int measured = 0;
    for (const std::string& name : library.names()) {
        const SymbolDef* button = library.find(name);
        for (const ChildPlacement& place : button->children) {
            const SymbolDef* label = library.find(place.symbol);
            if (!label || label->className != "LocalisedLabel") continue;
            // The button's own width: its shapes and other children, without the label.
            ClipPtr clip = Clip::fromSymbol(*button);
            if (Clip* l = clip->getChildByName(place.name)) clip->removeChild(l);
            const double width = clip->width();
            if (width <= 0) continue;  // a label standing on its own, not on a button
            for (const ChildPlacement& text : label->children) {
                if (!text.isText) continue;
                const double textWidth = text.text.textWidth();
                EXPECT_LE(textWidth + 2 * kMargin, width)
                    << name << "." << place.name << " frame " << text.firstFrame << ": \"" << text.text.text
                    << "\" is " << textWidth << " wide on a button " << width << " wide";
                ++measured;
            }
        }
    }
    EXPECT_GT(measured, 7 * 10) << "the buttons' labels were not found";
}

}  // namespace
}  // namespace wag::test
