#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PersistFixture.h"
#include "persistence/FileCodec.h"

namespace wag {
namespace {

using namespace FileCodec;

// Every code point of a range as UTF-8.
std::string Range(char32_t from, char32_t to) {
    std::u16string units;
    for (char32_t c = from; c <= to; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        if (c >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
    }
    return *ToUtf8(units);
}

struct Sample {
    const char* what;
    std::string text;
};

// Texts whose shifted units fall in the surrogate range, wrap past 0xFFFF, or form pairs.
std::vector<Sample> Samples() {
    return {
        {"empty", ""},
        {"one letter", "a"},
        {"Spanish", "¿Dónde está la llave del baúl? ¡Ñandú pequeño!"},
        {"Cyrillic", "Где ключ от сундука? Съешь же ещё этих мягких булок"},
        {"separators and line breaks", "a%b&c#d|e@f$g°h\r\ni~j"},
        {"just below the surrogates", Range(0xD700, 0xD7FF)},
        {"top of the basic plane", Range(0xFF00, 0xFFFF)},
        {"astral code points", "🎃👻 " + Range(0x1F300, 0x1F3FF) + Range(0x10FF00, 0x10FFFF)},
        {"the whole basic plane", Range(0x0001, 0xFFFF)},
    };
}

TEST(FileCodec, EveryTextComesBackUnchanged) {
    for (const Sample& s : Samples()) {
        const std::string file = EncodeFile(s.text);
        EXPECT_EQ(DecodeFile(file), s.text) << s.what;
    }
}

// The file encoder does the three steps in one pass; it must write the very bytes the steps
// write one after the other, for valid text and for bytes that are not UTF-8.
TEST(FileCodec, TheOnePassEncoderWritesWhatTheThreeStepsWrite) {
    std::vector<Sample> samples = Samples();
    const std::string key(CODEC_KEY);
    // A unit shifted into the high surrogates, then an astral character whose high unit shifts
    // into the low ones: the two shifted units make one pair across two characters.
    samples.push_back({"a pair made by the shift", "x" + Range(0xD7C0, 0xD7C0) + Range(0x10FC00, 0x10FC00)});
    samples.push_back({"a shifted high unit at the end", "abcd" + Range(0xD7C0, 0xD7C0)});
    samples.push_back({"stray and cut bytes", std::string("a\x80" "b\xC3") + "\xE2\x82" + "c\xFF"});
    samples.push_back({"encoded surrogates and beyond the last code point", "\xED\xA0\x80\xF4\x90\x80\x80z"});
    std::string mixed;
    for (int k = 0; k < 3000; ++k) mixed += k % 7 == 0 ? "ñ" : k % 11 == 0 ? "🎃" : k % 13 == 0 ? "\xC0" : "q";
    samples.push_back({"a long mixed text", mixed});
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        const std::string steps = UnitsToBytes(EncodeText(ToUnits(s.text)));
        EXPECT_EQ(Inflate(EncodeFile(s.text)), steps);
        // Below two pieces the stream is the one deflate of the whole.
        if (s.text.size() < 2 * PIECE_BYTES) {
            EXPECT_EQ(EncodeFile(s.text), Compress(steps));
        }
    }
}

// A large text is packed in pieces, each shifted from where the key stands after the text
// before it. Whatever is near the cuts (sequences, stray bytes, units shifted into the
// surrogates, long runs with no ASCII byte), the stream must inflate to the bytes the three
// steps write for the whole text, and be the same bytes on any number of threads.
TEST(FileCodec, ALargeTextPackedInPiecesIsTheWholeTextsStream) {
    const auto repeat = [](const std::string& unit, size_t bytes) {
        std::string out;
        while (out.size() < bytes) out += unit;
        return out;
    };
    const std::string saved = repeat("N%300\r\nS%CUARTO_HALL\r\nB%t\r\nA%U&#I&4#I&9\r\n#@&", 3 * PIECE_BYTES);
    const std::vector<Sample> large = {
        {"ASCII records", saved},
        {"records of odd length with Cyrillic and astral characters",
         repeat("X%Где ключ~7E\r\nS%🎃👻q\r\nN%1234567\r\n", 3 * PIECE_BYTES + 77)},
        {"units shifted into the surrogates on every line",
         repeat("ab" + Range(0xD7C0, 0xD7C4) + Range(0x10FC00, 0x10FC00) + "\r\n", 4 * PIECE_BYTES)},
        {"stray and cut bytes on every line", repeat(std::string("a\x80" "b\xC3") + "\xE2\x82" + "c\xFF\r\n", 3 * PIECE_BYTES)},
        {"no ASCII byte for more than a piece",
         "abc" + repeat("ж", 3 * PIECE_BYTES) + "z" + repeat("🎃", PIECE_BYTES) + "end"},
        {"the whole basic plane, twice", Range(0x0001, 0xFFFF) + Range(0x0001, 0xFFFF)},
        {"larger than the pieces that the threads share", repeat(saved + "ñ", 5 * PIECE_BYTES)},
    };
    for (const Sample& s : large) {
        SCOPED_TRACE(s.what);
        ASSERT_GE(s.text.size(), 2 * PIECE_BYTES);
        const std::string file = EncodeFile(s.text, 1);
        EXPECT_EQ(Inflate(file), UnitsToBytes(EncodeText(ToUnits(s.text))));
        for (size_t threads : {2, 3, 4}) EXPECT_EQ(EncodeFile(s.text, threads), file) << threads << " threads";
        EXPECT_EQ(EncodeFile(s.text), file);
    }
    // Valid text comes back whole through the decoder.
    EXPECT_EQ(DecodeFile(EncodeFile(large[1].text)), large[1].text);
    EXPECT_EQ(DecodeFile(EncodeFile(large[5].text)), large[5].text);
}

// The file decoder does the three steps back in one pass; it must read what they read, and
// refuse what any of them refuses: bytes that are not UTF-8, and units that shift back to a
// surrogate without its other half.
TEST(FileCodec, TheOnePassDecoderReadsWhatTheThreeStepsRead) {
    const auto steps = [](const std::string& bytes) -> std::optional<std::string> {
        const auto units = BytesToUnits(bytes);
        if (!units) return std::nullopt;
        return ToUtf8(DecodeText(*units));
    };
    std::vector<Sample> stored;
    for (const Sample& s : Samples()) {
        stored.push_back({s.what, UnitsToBytes(EncodeText(ToUnits(s.text)))});
        stored.push_back({s.what, s.text});  // never shifted: it shifts back to other units
    }
    const char16_t k4 = static_cast<unsigned char>(CODEC_KEY[4]), k0 = static_cast<unsigned char>(CODEC_KEY[0]);
    const auto unitsAt = [](std::u16string units) { return UnitsToBytes(units); };
    stored.push_back({"a pair after the shift back", unitsAt({static_cast<char16_t>(0xD800 + k4), static_cast<char16_t>(0xDC00 + k0)})});
    stored.push_back({"a high half alone at the end", unitsAt({u'a', static_cast<char16_t>(0xD800 + k0)})});
    stored.push_back({"a high half before another high", unitsAt({static_cast<char16_t>(0xD800 + k4), static_cast<char16_t>(0xD800 + k0)})});
    stored.push_back({"a low half first", unitsAt({static_cast<char16_t>(0xDC00 + k4)})});
    stored.push_back({"units that wrap below zero", std::string("\x01\x02\x03\x04\x05\x06")});
    stored.push_back({"stray and cut bytes", std::string("a\x80" "b\xC3") + "\xE2\x82" + "c\xFF"});
    stored.push_back({"an astral sequence", "\xF0\x9F\x8E\x83xyz"});
    for (const Sample& s : stored) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(DecodeFile(Compress(s.text)), steps(s.text));
    }
}

// Shifted units that land in the surrogate range are stored unit by unit, and the shift walks
// the key from its fifth character.
TEST(FileCodec, ShiftsByTheKeyFromItsFifthCharacterAndStoresSurrogatesAlone) {
    const std::u16string six(6, u'\x01');
    const std::u16string shifted = EncodeText(six);
    const std::string key(CODEC_KEY);
    const size_t order[] = {4, 0, 1, 2, 3, 4};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(shifted[i], 1 + static_cast<unsigned char>(key[order[i]])) << i;

    const char16_t intoSurrogates = static_cast<char16_t>(0xD800 - static_cast<unsigned char>(key[4]));
    const std::u16string lone = EncodeText(std::u16string(1, intoSurrogates));
    ASSERT_EQ(lone[0], 0xD800);
    EXPECT_EQ(UnitsToBytes(lone), "\xED\xA0\x80");
    EXPECT_EQ(BytesToUnits("\xED\xA0\x80"), lone);
    EXPECT_FALSE(ToUtf8(lone).has_value()) << "a lone surrogate is no text";
}

TEST(FileCodec, DamagedDataDecodesToNothing) {
    const std::string good = EncodeFile("_$#|_Engine.txt_$|#_N%1\r\n_$#|_");
    const std::string huge = Compress(std::string(MAX_DECODED_BYTES + 1, 'a'));
    struct Case {
        const char* what;
        std::string data;
    } cases[] = {
        {"no bytes", ""},
        {"not zlib", "hello, world"},
        {"cut after the header", good.substr(0, 2)},
        {"cut before the checksum", good.substr(0, good.size() - 1)},
        {"bytes after the stream", good + "x"},
        {"flipped byte in the data", [&] { std::string d = good; d[d.size() / 2] ^= 0x40; return d; }()},
        {"not UTF-8 inside", Compress("\xFF\xFE\x80")},
        {"larger than any saved text", huge},
    };
    for (const Case& c : cases) EXPECT_FALSE(DecodeFile(c.data).has_value()) << c.what;
}

using StorageFiles = test::PersistTest;

TEST_F(StorageFiles, FilesRoundTripThroughTheStorageFolder) {
    for (const Sample& s : Samples()) {
        ASSERT_TRUE(StorageFolders::SaveFile2(kGame, "texto.txt", s.text)) << s.what;
        EXPECT_EQ(StorageFolders::LoadFile2(kGame, "texto.txt"), s.text) << s.what;
    }
}

// The two log files are plain text wherever they are; every other file goes through the codec
// unless encoding is off.
TEST_F(StorageFiles, OnlyTheLogsArePlainWhileEncodingIsOn) {
    const std::string text = "línea";
    for (const char* name : {"log.txt", "log_2.txt", "otro.txt"}) {
        ASSERT_TRUE(StorageFolders::SaveFile2("", name, text));
        const bool plain = storage->read(name) == text;
        EXPECT_EQ(plain, std::string(name) != "otro.txt") << name;
        EXPECT_EQ(StorageFolders::LoadFile2("", name), text) << name;
    }
    Engine::S().EncodeFiles = false;
    ASSERT_TRUE(StorageFolders::SaveFile2("", "plano.txt", text));
    EXPECT_EQ(storage->read("plano.txt"), text);
    EXPECT_NE(StorageFolders::LoadFile2("", "otro.txt"), text) << "an encoded file is no plain text";
}

TEST_F(StorageFiles, StorageOffTouchesNothing) {
    const auto before = Files();
    Engine::S().LocalStorageEnabled = false;
    EXPECT_FALSE(StorageFolders::SaveFile2(kGame, "settings.txt", "x"));
    EXPECT_EQ(Files(), before);
    Engine::S().LocalStorageEnabled = true;
    ASSERT_TRUE(StorageFolders::SaveFile2(kGame, "settings.txt", "x"));
    Engine::S().LocalStorageEnabled = false;
    EXPECT_EQ(StorageFolders::LoadFile2(kGame, "settings.txt"), "");
}

// Names that come from data become file names only as letters, digits and "_", so nothing
// is laid out or written outside the storage folder.
TEST_F(StorageFiles, FolderNamesFromDataStayInsideTheStorageFolder) {
    root->setProp("SaveFolderName", Value("../../fuera/de aquí"));
    StorageFolders::InitStoragePaths();
    EXPECT_EQ(StorageFolders::S().SaveGamePath, "fueradeaqu");
    EXPECT_EQ(StorageFolders::S().GamePath, "fueradeaqu/Player1");
    root->setProp("SaveFolderName", Value("../.."));
    StorageFolders::InitStoragePaths();
    EXPECT_EQ(StorageFolders::S().SaveGamePath, "wagbert_haunted_house") << "nothing left: the game's own name";
    EXPECT_EQ(StorageFolders::SafeName("Player1/../x"), "Player1x");
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/data/fueradeaqu/Player1"));
    for (auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(e.path().filename(), "data") << "written beside the storage folder";
}

TEST_F(StorageFiles, FoldersAreLaidOutAndLogged) {
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/data/wagbert_haunted_house/Player1"));
    EXPECT_EQ(test::CountLoggedLines("SaveGamePath=" + folder + "/data/wagbert_haunted_house"), 1);
    EXPECT_EQ(test::CountLoggedLines("GamePath=" + folder + "/data/wagbert_haunted_house/Player1"), 1);
    EXPECT_EQ(StorageFolders::GetFolderName("a/b/Player1"), "Player1");
    EXPECT_EQ(StorageFolders::GetFolderName("Player1"), "");
}

}  // namespace
}  // namespace wag
