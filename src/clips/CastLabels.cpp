/*
 * Holds the fixed names that character clips are described by: lists common to characters, and a
 * table with one row per clip class, searched by FindCastNeeds. Each list is a function-local
 * static, built on the first call and then handed out by const reference, so references and
 * pointers into it stay good until the program's statics are destroyed.
 */
#include "clips/CastLabels.h"

namespace wag::clips {

// The order is Walk then Stand, each as Front, Lateral, Back, so entries three apart name the same
// view: index 1 is Walk_Lateral, index 4 Stand_Lateral.
const std::vector<std::string>& WalkAndStandLabels() {
    static const std::vector<std::string> labels = {"Walk_Front", "Walk_Lateral", "Walk_Back",
                                                    "Stand_Front", "Stand_Lateral", "Stand_Back"};
    return labels;
}

const std::vector<std::string>& HeadExpressions() {
    static const std::vector<std::string> faces = {"Normal", "Alegre", "Asustado", "Triste", "Asombrado", "Serio", "Malevolo",
                                                   "Arrochado2"};
    return faces;
}

// mcPanel and mcCabeza are left to the table's rows, as some rows, such as mcPirata_684, list
// neither.
const std::vector<std::string>& CommonCharacterParts() {
    static const std::vector<std::string> parts = {"mcBlock", "mcGraph", "mcBase", "mcFront", "mcDrag", "mcTarget"};
    return parts;
}

const std::vector<CastNeeds>& CastNeedsTable() {
    // The braces fill a row by position, so an empty list must stay written as {}: without it in
    // mcMomia_565, the list holding mcPanel would move up one place. Names such as "Caña" hold
    // non-ASCII letters and match byte for byte only against text in the same encoding.
    static const std::vector<CastNeeds> table = {
        {"mcWagbert_135",
         {"DisparaCerbatana", "DisparaCerbatana2", "LanzaSemilla", "EchaAguaSemilla", "AmarraSogaYunque", "SubeBanca",
          "BajaBanca", "Mira", "Mira2", "TiraPirañas", "TiraPirañas2", "Empujado", "EmpujadoDerecha", "LanzaHolograma",
          "GolpePayaso", "SacaMecha", "SacaMecha2", "GolpeOjo", "AbreCofre", "EchaAgua", "PoneCupula",
          "PoneCupulaPegamento", "PoneCupula2", "Calabaza", "EchaMiel", "PoneSalvavidas"},
         {"AgachaPerfil", "AgarraSoga", "GiraSoga", "LanzaSoga", "PoneYunque", "SubidoBanca", "Diagonal", "EstiraPerfil",
          "AgachaEspalda", "EstiraManoEspalda", "PoneDinamita", "EchaMiel2"},
         {"mcPanel", "mcCabeza", "mcGuiaZombie"}},
        {"mcLanko_274",
         {"AgachaVenda", "Boton", "TrepaMastil", "EntraBotella", "Taladra", "EchaAntidoto", "MeteBoliche", "Lupa",
          "AbrePuertaAlacena", "CierraCaneria", "DisparaGancho", "DisparaGancho2", "CierraPuertaFrigider", "TiraCinturon",
          "ConvierteCalabaza", "TiraCuervo", "PoneSalvavidas"},
         {"AgachaPerfil", "EstiraManoPerfil", "EmpinaPerfil", "Caña", "AgachaEspalda", "EstiraManoEspalda",
          "AgarraAlacena"},
         {"mcPanel", "mcCabeza", "mcGuiaGrumete"}},
        {"mcLankoCelular_367", {"Mira", "Mira2"}, {"ParadaDiagonal"}, {"mcPanel", "mcCabeza"}},
        {"mcZombie_773", {"SaleTumba"}, {"AtrapaPiso"}, {"mcPanel", "mcSombra"}},
        {"mcPirata_684", {"Dispara2", "Voltea", "Salta", "SacaEspada", "TrepaMastil", "Atrapa"}, {"Dispara", "Timon"},
         {"mcSincro", "mcSombra"}},
        {"mcGrumete_625", {"Salta", "Salta2", "Baja"}, {"Sentado", "Alegra", "Ataca", "Ataca2"}, {"mcSombra"}},
        {"mcMomia_565",
         {"SePara", "Agarra1", "Agarra2", "Agarra3", "SacaMascara", "Sorprende", "Arrodilla", "MiraZapato", "Esqueleto"},
         {},
         {"mcPanel"}},
        {"mcHyde_503",
         {"AgarraAntidoto", "AgarraPocima", "AgarraPocima2", "TomaPocima", "TomaPocima2", "NinoMira", "NinoCorre",
          "Golpea1", "Golpea2"},
         {"ConvierteNino", "ConvierteTrok"},
         {"mcPanel"}},
        {"mcGanador_435", {"CierraPuerta"}, {}, {"mcPanel", "mcCabeza"}},
        {"mcGanador2_472", {"PoneYunque"}, {}, {"mcPanel", "mcCabeza", "mcSombra"}},
        {"mcJinete_391", {"Atrapa", "Atrapa2", "ConVela", "ApagaVela", "DejaVela", "ConCinturon"}, {},
         {"mcPanel", "mcCabeza", "mcLentes"}},
        {"mcCalabaza_255",
         {"SaleCuadro", "SaleCuadro2", "SacaSalvavidas", "ConvierteWagbert", "ConvierteLanko", "PierdeConSalvadidas",
          "CaeMiel", "CaeMielConSalvavidas"},
         {"FueraCuadro", "ConSalvadidas"},
         {"mcPanel", "mcCabeza"}},
    };
    return table;
}

// Compares the whole name, numeric suffix included: "mcZombie_773" passes three rows and returns
// the fourth, while "mcZombie" finds nothing and gives null. Callers must check for null.
const CastNeeds* FindCastNeeds(const std::string& className) {
    // The loop variable has to be a reference: the address returned is then that of the table's
    // own row, where a copy's would dangle.
    for (const CastNeeds& n : CastNeedsTable())
        if (n.className == className) return &n;
    return nullptr;
}

}  // namespace wag::clips
