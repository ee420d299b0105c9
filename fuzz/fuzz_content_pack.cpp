// Fuzzes the reader of the content document's compact form with damaged bodies (the pack's own
// stamp would refuse nearly all of them first): it must refuse or read them, never read past
// their end nor size an allocation from a count the bytes cannot hold. What it reads must be
// written and read back alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/ContentPack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto files = wag::decodeContentPackBody(bytes);
    wag::decodeContentPack(bytes);
    if (!files) return 0;
    const std::string pack = wag::encodeContentPack(*files);
    auto again = wag::decodeContentPack(pack);
    if (!again || wag::encodeContentPack(*again) != pack) std::abort();
    return 0;
}
