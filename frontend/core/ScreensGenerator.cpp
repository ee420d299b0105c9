// The generator of the screen clips: the lose screen with one page per lose case, the code
// keypad, and the close-up whose clue pictures tell the drawn codes.
#include <map>

#include "clips/CodeClips.h"
#include "core/CastGenerator.h"
#include "core/DocumentJson.h"
#include "core/LoseHints.h"

namespace wag {

namespace {

using namespace docjson;

constexpr double kW = 640, kH = 360;

// The cross that closes a screen, and the arrow back to the game.
void ButtonSymbols(std::vector<json>& out) {
    out.push_back(Symbol("BotonCruz", json::array({Ellipse(-14, -14, 28, 28, "#c03030", "#ffffff", 2),
                                                   Line(-6, -6, 6, 6, "#ffffff", 3), Line(-6, 6, 6, -6, "#ffffff", 3)})));
    json close = Symbol("mcCloseScreen_1031", json::array(), json::array({Child("btnCerrarSpanish", "BotonCruz")}));
    close["class"] = "mcCloseScreen_1031";
    out.push_back(close);
    out.push_back(Symbol("BotonVolver", json::array({Ellipse(-26, -26, 52, 52, "#30a040", "#ffffff", 3),
                                                     Poly({{10, -12}, {10, 12}, {-12, 0}}, "#ffffff")})));
    json back = Symbol("mcVolverJuegoGameOver_1053", json::array(), json::array({Child("btnCerrarSpanish", "BotonVolver")}));
    back["class"] = "mcVolverJuegoGameOver_1053";
    out.push_back(back);
}

// The picture of what happened, drawn from the cast's heads where the danger is a character.
json Picture(const std::string& what) {
    static const std::map<std::string, std::string> heads = {
        {"Zombie", "ZombieCabeza"}, {"Hyde", "HydeCabeza"}, {"Momia", "MomiaCabeza"}, {"Pirata", "PirataCabeza"},
        {"Grumete", "GrumeteCabeza"}, {"Calabaza", "CalabazaCabeza"}, {"Jinete", "JineteCabeza"}};
    json shapes = json::array({Rect(-90, -70, 180, 140, "#1a1020", "#e0c060", 4)});
    json children = json::array();
    if (auto it = heads.find(what); it != heads.end()) {
        json head = Child("", it->second, 0, 10);
        head["scaleX"] = 4;
        head["scaleY"] = 4;
        children.push_back(head);
    } else if (what == "Tina") {
        shapes.push_back(Rect(-60, -10, 120, 40, "#f0f0f0", "#808080", 2));
        for (int i = 0; i < 4; ++i) shapes.push_back(Poly({{-40.0 + 25 * i, -10}, {-30.0 + 25 * i, -30}, {-20.0 + 25 * i, -10}}, "#60a0c0"));
    } else if (what == "Cuervo") {
        shapes.push_back(Ellipse(-40, -20, 80, 40, "#101010"));
        shapes.push_back(Poly({{30, -5}, {60, 0}, {30, 5}}, "#e0b020"));
        shapes.push_back(Ellipse(15, -12, 8, 8, "#ffffff"));
    } else if (what == "Monje") {
        shapes.push_back(Poly({{-40, 60}, {-30, -30}, {0, -60}, {30, -30}, {40, 60}}, "#e8e8f8", "#9090b0", 2));
        shapes.push_back(Ellipse(-14, -30, 28, 26, "#101018"));
    } else if (what == "Payaso") {
        shapes.push_back(Ellipse(-45, -45, 90, 90, "#f8f8f8", "#404040", 2));
        shapes.push_back(Ellipse(-10, -8, 20, 20, "#e02020"));
        shapes.push_back(Ellipse(-62, -50, 30, 30, "#ff8020"));
        shapes.push_back(Ellipse(32, -50, 30, 30, "#ff8020"));
        shapes.push_back(Poly({{-25, 20}, {25, 20}, {0, 35}}, "#c01010"));
    } else if (what == "MunecoNieve") {
        shapes.push_back(Ellipse(-35, 0, 70, 60, "#f8f8ff", "#a0a0c0", 2));
        shapes.push_back(Ellipse(-25, -45, 50, 50, "#f8f8ff", "#a0a0c0", 2));
        shapes.push_back(Poly({{0, -22}, {24, -18}, {0, -14}}, "#ff8020"));
    } else if (what == "Congelado") {
        shapes.push_back(Rect(-40, -60, 80, 120, "#d0e8f8", "#80a0c0", 3));
        shapes.push_back(Poly({{-30, -40}, {30, -40}, {20, 40}, {-20, 40}}, "#a0d0f0"));
    } else if (what == "Caballero") {
        shapes.push_back(Poly({{-35, 50}, {-35, -20}, {0, -55}, {35, -20}, {35, 50}}, "#a0a8b0", "#505860", 3));
        shapes.push_back(Rect(-25, -10, 50, 8, "#202020"));
    } else if (what == "Ojo") {
        shapes.push_back(Ellipse(-50, -30, 100, 60, "#ffffff", "#c02020", 3));
        shapes.push_back(Ellipse(-18, -18, 36, 36, "#3060c0"));
        shapes.push_back(Ellipse(-8, -8, 16, 16, "#000000"));
    }
    return Symbol("GameOver" + what, shapes, children);
}

std::string Capitalised(std::string s) {
    if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
    return s;
}

void LoseScreen(std::vector<json>& out) {
    const auto& cases = LoseCases();
    const auto& languages = OfferedLanguageNames();
    std::map<std::string, bool> pictures;
    json shapes = json::array({Rect(0, 0, kW, kH, "#200810")});
    json children = json::array();
    json labels = json::array();
    int frame = 2;
    for (const LoseCase& c : cases) {
        labels.push_back({{"name", c.label}, {"frame", frame}});
        if (!pictures[c.picture]) {
            pictures[c.picture] = true;
            out.push_back(Picture(c.picture));
        }
        json picture = Child("mcGameOver" + Capitalised(c.label), "GameOver" + c.picture, kW / 2, 110);
        picture["frames"] = json::array({frame, frame});
        children.push_back(picture);
        // The hint: one frame per language.
        json message = Symbol("MensajePerdiste" + c.label);
        message["frames"] = 7;
        json mlabels = json::array(), mchildren = json::array();
        for (int i = 0; i < 7; ++i) {
            mlabels.push_back({{"name", languages[static_cast<size_t>(i)]}, {"frame", i + 1}});
            json t = Text("txtMensaje", c.hint[static_cast<size_t>(i)], 0, 0, 520, 90, 20, "#ffe8a0");
            t["frames"] = json::array({i + 1, i + 1});
            mchildren.push_back(t);
        }
        message["labels"] = mlabels;
        message["children"] = mchildren;
        out.push_back(message);
        json hint = Child("mcMensajePerdiste" + c.label, "MensajePerdiste" + c.label, 60, 200);
        hint["frames"] = json::array({frame, frame});
        children.push_back(hint);
        ++frame;
    }
    const int last = frame - 1;
    json back = Child("mcVolverJuegoGameOver", "mcVolverJuegoGameOver_1053", kW - 60, kH - 50);
    back["frames"] = json::array({2, last});
    children.push_back(back);
    json screen = Symbol("mcPerdiste_1051", shapes, children);
    screen["class"] = "mcPerdiste_1051";
    screen["frames"] = last;
    screen["labels"] = labels;
    out.push_back(screen);
}

void Keypad(std::vector<json>& out) {
    out.push_back(Symbol("TecladoBoton", json::array({Rect(-24, -18, 48, 36, "#404860", "#c0c8e0", 2)})));
    const auto caption = [&](const std::string& symbol, const std::string& text) {
        out.push_back(Symbol(symbol, json::array(), json::array({Text("txtCaption", text, -24, -13, 48, 30, 20, "#ffffff")})));
    };
    for (int d = 0; d <= 9; ++d) caption("TecladoNum" + std::to_string(d), std::to_string(d));
    caption("TecladoLimpiar", "C");
    caption("TecladoAceptar", "OK");
    const double cx = kW / 2, top = 60;
    json children = json::array({Child("", "TecladoFondo")});
    out.push_back(Symbol("TecladoFondo", json::array({Rect(cx - 120, top - 40, 240, 300, "#202838", "#c0c8e0", 3),
                                                      Rect(cx - 90, top - 25, 180, 40, "#102010", "#80a080", 2)})));
    json display = Text("txtCodigo", "", cx - 90, top - 20, 180, 34, 26, "#80ff80");
    children.push_back(display);
    // 1 2 3 / 4 5 6 / 7 8 9 / C 0 OK
    const auto at = [&](int index, double& x, double& y) {
        x = cx + (index % 3 - 1) * 60;
        y = top + 50 + (index / 3) * 50;
    };
    for (int d = 0; d <= 9; ++d) {
        const int index = d == 0 ? 10 : d - 1;
        double x, y;
        at(index, x, y);
        children.push_back(Child("btnNum" + std::to_string(d), "TecladoBoton", x, y));
        children.push_back(Child("mcNum" + std::to_string(d), "TecladoNum" + std::to_string(d), x, y));
    }
    double x, y;
    at(9, x, y);
    children.push_back(Child("btnLimpiarTablero", "TecladoBoton", x, y));
    children.push_back(Child("txtnum10", "TecladoLimpiar", x, y));
    at(11, x, y);
    children.push_back(Child("btnAceptarTablero", "TecladoBoton", x, y));
    children.push_back(Child("txtnum11", "TecladoAceptar", x, y));
    children.push_back(Child("mcCloseScreen", "mcCloseScreen_1031", cx + 112, top - 32));
    json keypad = Symbol("mcIngresoCodigo_1018", json::array(), children);
    keypad["class"] = "mcIngresoCodigo_1018";
    keypad["labels"] = json::array({{{"name", "Teclado"}, {"frame", 1}}});
    out.push_back(keypad);
}

// A clue picture with one frame per code of its table: a row per digit, counted in marks.
json Clue(const std::string& name, const clips::CodeClipClass& codes, bool gems) {
    static const char* colours[] = {"#e03030", "#3060e0", "#30c040", "#f0d020"};
    json s = Symbol(name);
    s["frames"] = static_cast<int>(codes.codes.size());
    json shapes = json::array({Rect(-110, -80, 220, 160, gems ? "#d8e8f0" : "#f0e0b0", "#806040", 3)});
    for (size_t k = 0; k < codes.codes.size(); ++k) {
        const int frame = static_cast<int>(k) + 1;
        const std::string& code = codes.codes[k];
        for (size_t row = 0; row < code.size(); ++row) {
            const double y = -60 + 36 * static_cast<double>(row);
            shapes.push_back(OnFrames(Rect(-100, y + 4, 10, 20, colours[row]), frame, frame));
            for (int n = 0; n < code[row] - '0'; ++n) {
                const double x = -80 + 20 * n;
                shapes.push_back(OnFrames(gems ? Poly({{x, y + 14}, {x + 7, y + 4}, {x + 14, y + 14}, {x + 7, y + 24}}, colours[row], "#202020", 1)
                                               : Line(x + 6, y + 2, x + 6, y + 26, "#202020", 3),
                                          frame, frame));
            }
        }
    }
    s["shapes"] = shapes;
    return s;
}

void CloseUp(std::vector<json>& out) {
    const auto& codes = clips::CodeClipClasses();
    out.push_back(Clue("SolucionCalabaza", codes[0], true));
    out.push_back(Clue("SolucionGanador", codes[1], false));
    json bruja = Symbol("mcScreenBruja_Graph_1046", json::array(), json::array({Child("mcSolucionCalabaza", "SolucionCalabaza")}));
    bruja["class"] = "mcScreenBruja_Graph_1046";
    out.push_back(bruja);
    json ganador = Symbol("mcScreenGanador_Graph_1049", json::array(), json::array({Child("mcSolucionGanador", "SolucionGanador")}));
    ganador["class"] = "mcScreenGanador_Graph_1049";
    out.push_back(ganador);
    json children = json::array();
    json b = Child("mcScreenBruja", "mcScreenBruja_Graph_1046", kW / 2, kH / 2);
    b["frames"] = json::array({2, 2});
    children.push_back(b);
    json g = Child("mcScreenGanador", "mcScreenGanador_Graph_1049", kW / 2, kH / 2);
    g["frames"] = json::array({3, 3});
    children.push_back(g);
    children.push_back(Child("mcCloseScreen", "mcCloseScreen_1031", kW / 2 + 130, kH / 2 - 100));
    json screen = Symbol("mcScreenEspejoTocador_1045", json::array({Rect(0, 0, kW, kH, "#101018")}), children);
    screen["class"] = "mcScreenEspejoTocador_1045";
    screen["frames"] = 3;
    screen["labels"] = json::array({{{"name", "Gemas"}, {"frame", 2}}, {{"name", "Ganador"}, {"frame", 3}}});
    out.push_back(screen);
}

}  // namespace

std::string GenerateScreensDocument() {
    std::vector<json> symbols;
    ButtonSymbols(symbols);
    LoseScreen(symbols);
    Keypad(symbols);
    CloseUp(symbols);
    return Document("Made by `wagbert tools cast`; do not edit. The lose screen (a page per lose case with its "
                    "hint in every language), the code keypad and the close-up with its clue pictures.",
                    symbols);
}

}  // namespace wag
