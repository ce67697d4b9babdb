/*
 * Checks how readWavSamples finds the samples in wave files that riffWave and fmtChunk build in
 * memory, some of them then damaged by withRiffSize or cut. Each WavCase pairs a file with the
 * status and sample bytes it should give, and the parameterized test reads an exact-size heap copy
 * of that file. The cases expect the reader to ignore the "fmt " chunk and the RIFF size field, to
 * skip padded odd chunks and to take the first "data" chunk. A separate test sets chunk sizes near
 * 4 GiB by hand.
 */
#include "engine/audio/WavReader.h"

#include <gtest/gtest.h>

#include "tests/engine/audio/SoundFiles.h"

namespace {

using Mako::WavStatus;
using MakoTest::fmtChunk;
using MakoTest::riffWave;
using Bytes = std::vector<std::uint8_t>;

const Bytes kSamples{1, 2, 3, 4, 5, 6};

// Overwrites bytes 4 to 7, the RIFF size field, little-endian: byte 4 + i takes bits 8i to 8i + 7,
// so 0xFFFFFFFF writes four 0xFF bytes. The file must hold at least 8 bytes.
Bytes withRiffSize(Bytes file, std::uint32_t size) {
    for (int i = 0; i < 4; ++i) {
        file[4 + i] = static_cast<std::uint8_t>(size >> (8 * i));
    }
    return file;
}

// Drops the last `dropped` bytes; `dropped` must not exceed the file's size.
Bytes cut(Bytes file, std::size_t dropped) {
    file.resize(file.size() - dropped);
    return file;
}

// `name` also becomes the test's name through the lambda passed to INSTANTIATE_TEST_SUITE_P, so
// each one must be unique and made of letters and digits.
struct WavCase {
    const char* name;
    Bytes file;
    WavStatus status;
    Bytes samples;
};

class WavReaderCases : public testing::TestWithParam<WavCase> {};

TEST_P(WavReaderCases, FindsTheDataChunkAndNeverReadsPastTheEnd) {
    const WavCase& c = GetParam();
    // A copy of exactly the file's size, so that ASan catches any read past its end.
    const auto copy = std::make_unique<std::uint8_t[]>(c.file.size());
    std::copy(c.file.begin(), c.file.end(), copy.get());
    const Mako::WavSamples wav = Mako::readWavSamples({copy.get(), c.file.size()});
    EXPECT_EQ(wav.status, c.status);
    // The samples are turned into Bytes so that they compare with the expected bytes element by
    // element.
    EXPECT_EQ(Bytes(wav.samples.begin(), wav.samples.end()), c.samples);
}

// Twelve bytes of RIFF header, the "fmt " chunk, then an 8-byte "data" header and the six samples,
// with no padding since six is even; cut(kGood, 1) leaves a data chunk that declares 6 bytes but
// holds 5, hence Truncated.
const Bytes kGood = riffWave({fmtChunk(1, 22050, 16), {"data", kSamples}});

// EndsInsideChunkHeader keeps only 5 of the empty data chunk's 8 header bytes, so no chunk is
// found (NoData); RiffOnly is too short for the form type, and NotWave's form type is "AVI "
// rather than "WAVE".
INSTANTIATE_TEST_SUITE_P(
    Files, WavReaderCases,
    testing::Values(
        WavCase{"Mono16", kGood, WavStatus::Ok, kSamples},
        WavCase{"HeaderIgnored", riffWave({fmtChunk(2, 44100, 8), {"data", kSamples}}),
                WavStatus::Ok, kSamples},
        WavCase{"DataBeforeFmt", riffWave({{"data", kSamples}, fmtChunk(1, 22050, 16)}),
                WavStatus::Ok, kSamples},
        WavCase{"NoFmtAtAll", riffWave({{"data", kSamples}}), WavStatus::Ok, kSamples},
        WavCase{"OddChunkIsPadded",
                riffWave({{"LIST", {'a', 'b', 'c'}}, fmtChunk(1, 22050, 16), {"data", kSamples}}),
                WavStatus::Ok, kSamples},
        WavCase{"OddDataKeptWhole", riffWave({{"data", {9, 8, 7}}}), WavStatus::Ok, {9, 8, 7}},
        WavCase{"FirstDataChunkWins",
                riffWave({{"data", {1, 1}}, {"data", {2, 2}}}),
                WavStatus::Ok,
                {1, 1}},
        WavCase{"EmptyData", riffWave({fmtChunk(1, 22050, 16), {"data", {}}}), WavStatus::Ok, {}},
        WavCase{"WrongRiffSize", withRiffSize(kGood, 0xFFFFFFFFu), WavStatus::Ok, kSamples},
        WavCase{"NoData", riffWave({fmtChunk(1, 22050, 16)}), WavStatus::NoData, {}},
        WavCase{"EndsInsideChunkHeader",
                cut(riffWave({fmtChunk(1, 22050, 16), {"data", {}}}), 3),
                WavStatus::NoData,
                {}},
        WavCase{"DataRunsPastEnd", cut(kGood, 1), WavStatus::Truncated, {}},
        WavCase{"Empty", {}, WavStatus::NotWave, {}},
        WavCase{"RiffOnly", {'R', 'I', 'F', 'F'}, WavStatus::NotWave, {}},
        WavCase{"NotWave",
                {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '},
                WavStatus::NotWave,
                {}},
        WavCase{"Garbage",
                Bytes{0x13, 0x37, 0x00, 0xFF, 0x52, 0x49, 0x46, 0x46, 0x57, 0x41, 0x56, 0x45, 0x64,
                      0x61, 0x74, 0x61},
                WavStatus::NotWave,
                {}}),
    [](const testing::TestParamInfo<WavCase>& param) { return std::string(param.param.name); });

// A chunk whose declared size is near 4 GiB must end the walk, not wrap the position around onto
// earlier bytes.
TEST(WavReader, HugeChunkSizeEndsTheWalk) {
    // The 12-byte RIFF header puts the LIST chunk's tag at offsets 12 to 15 and its size at 16 to
    // 19; with a size of 0xFFFFFFFF the data chunk after it must never be reached.
    Bytes file = riffWave({{"LIST", Bytes(4)}, {"data", kSamples}});
    for (int i = 0; i < 4; ++i) {
        file[16 + i] = 0xFF;  // the LIST chunk's size
    }
    EXPECT_EQ(Mako::readWavSamples(file).status, WavStatus::NoData);

    // Here the data chunk comes first, so offsets 16 to 19 are its own size; a declared 0xFFFFFFFF
    // bytes with six present is reported as Truncated.
    Bytes data = riffWave({{"data", kSamples}});
    for (int i = 0; i < 4; ++i) {
        data[16 + i] = 0xFF;  // the data chunk's size
    }
    EXPECT_EQ(Mako::readWavSamples(data).status, WavStatus::Truncated);
}

}  // namespace
