// The wrap model that shapes balloons must count the lines and the height that the text field's
// own layout gives, at every width a balloon takes (the shaping only widens from the design
// width, and checks its answer against the layout).
#include <gtest/gtest.h>

#include <string>

#include "dialogue/WrapModel.h"
#include "platform/TextField.h"

namespace wag::test {
namespace {

TEST(WrapModelTest, AgreesWithTheTextLayoutAtEveryWidth) {
    struct Case {
        const char* name;
        std::string text;
        double size;
    };
    const Case cases[] = {
        {"Spanish", "El fantasma del sótano guarda la llave bajo la calabaza más grande del jardín y sólo la devuelve "
                    "a quien le cuente un chiste que lo haga reír tres veces seguidas.", 15},
        {"Russian", "Этот призрак живёт в доме уже триста лет и всё ещё не нашёл ключ от подвала; говорит, что "
                    "садовник спрятал его под самой большой тыквой.", 15},
        {"one long word", "Supercalifragilisticoespialidosoyalgomasparaquenoquepaenunalinea", 15},
        // The broken word's hyphen is as wide as its font makes it, after a smaller font's.
        {"one long word, larger", "Supercalifragilisticoespialidosoyalgomasparaquenoquepaenunalineaniendos", 27},
        {"double spaces and a dash", "Uno  dos   tres - cuatro-cinco, ¡seis! ¿siete? ocho... nueve", 20},
        {"small font", "Wagbert y Lanko: ¡la casa embrujada! Ça va? Ação, Größe, perché.", 11},
    };
    for (const Case& c : cases) {
        TextField f;
        f.text = c.text;
        f.format.size = c.size;
        f.wordWrap = f.multiline = true;
        f.autoSize = TextField::AutoLeft;
        const WrapModel model(f);
        for (double w = 100; w <= 640; w += 1) {
            f.width = w;
            const int lines = model.Lines(w);
            ASSERT_EQ(lines, f.numLines()) << c.name << " at width " << w;
            ASSERT_EQ(model.BoxHeight(lines), f.boxHeight()) << c.name << " at width " << w;
        }
    }
}

}  // namespace
}  // namespace wag::test
