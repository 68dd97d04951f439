/*
 * Checks saving textures as PNG, loading images from disk and decoding them from memory.
 * LoadImageFile takes formats beyond PNG and JPEG, while DecodeImage accepts only those two, told
 * apart by their leading bytes. Failures come back as null or false with an error in the log,
 * never as a crash. The helpers supply the input: a small gradient, a string-to-bytes conversion
 * and a BMP assembled by hand.
 */
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "engine/render/ImageFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// The sides differ, so swapped axes would show. The largest values, 180, 200 and an alpha of 6 ×
// 40 + 4 = 244, all fit in a byte. Pixel (0, 0) has alpha 0 but blue 200, so a round trip that
// drops the colour of transparent pixels fails.
std::shared_ptr<Texture> Gradient() {
    auto texture = Texture::Create(7, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            texture->At(x, y) = Rgba8{static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 50),
                                      200, static_cast<std::uint8_t>(x * 40 + y)};
        }
    }
    return texture;
}

std::vector<std::byte> Bytes(const std::string& text) {
    std::vector<std::byte> bytes(text.size());
    // An empty vector's data() may be null, and memcpy must not be given a null pointer even for
    // zero bytes.
    if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
    return bytes;
}

TEST(ImageFile, APngSavedAndLoadedBackKeepsEveryPixelAndItsAlpha) {
    testing::TempFolder folder;
    auto original = Gradient();
    ASSERT_TRUE(SavePng(*original, folder / "gradient.png"));

    auto loaded = LoadImageFile(folder / "gradient.png");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Width(), 7);
    EXPECT_EQ(loaded->Height(), 5);
    EXPECT_TRUE(std::ranges::equal(loaded->Pixels(), original->Pixels()));

    auto decoded = DecodeImage(Bytes(testing::ReadFile(folder / "gradient.png")));
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(std::ranges::equal(decoded->Pixels(), original->Pixels()));
}

TEST(ImageFile, MissingOrCorruptImagesGiveNullAndAnErrorLogNeverACrash) {
    testing::TempFolder folder;
    ASSERT_TRUE(SavePng(*Gradient(), folder / "good.png"));
    const std::string good = testing::ReadFile(folder / "good.png");
    testing::WriteFile(folder / "garbage.png", "this is not a picture at all");
    // Half of a good file keeps a valid signature and header, so the failure has to be found while
    // the pixel data is decoded.
    testing::WriteFile(folder / "truncated.png", good.substr(0, good.size() / 2));
    testing::WriteFile(folder / "empty.png", "");

    for (const char* name : {"absent.png", "garbage.png", "truncated.png", "empty.png"}) {
        testing::LogCapture log;
        EXPECT_EQ(LoadImageFile(folder / name), nullptr) << name;
        EXPECT_GE(log.Count(LogType::Error, name), 1) << name;
    }
    // The inputs fail at different depths: no bytes at all, a correct signature followed by junk,
    // and the first 40 bytes of a real PNG.
    for (const std::string& bytes :
         {std::string(), std::string("\x89PNG\r\n\x1a\n broken"), good.substr(0, 40)}) {
        testing::LogCapture log;
        EXPECT_EQ(DecodeImage(Bytes(bytes)), nullptr);
        EXPECT_GE(log.Count(LogType::Error, "cannot decode image"), 1);
    }
}

// A 1 × 1 24-bit BMP: a picture the image library reads, but not one of the two formats taken from memory.
std::string OnePixelBmp() {
    // Writes the lowest byte first, as BMP requires: le(58, 4) gives the bytes 3A 00 00 00.
    auto le = [](std::uint32_t value, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
        return out;
    };
    // The two headers take 14 + 40 = 54 bytes, which is where the pixels start; 4 bytes of pixel
    // data bring the file to 58.
    std::string fileHeader = "BM" + le(58, 4) + le(0, 4) + le(54, 4);
    std::string infoHeader = le(40, 4) + le(1, 4) + le(1, 4) + le(1, 2) + le(24, 2) + le(0, 4) + le(4, 4) +
                             le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4);
    // One pixel takes 3 bytes, and a BMP row is padded to a multiple of 4. The explicit length
    // keeps that final zero byte, at which a plain C string would end.
    return fileHeader + infoHeader + std::string("\x10\x20\x30\0", 4);
}

TEST(ImageFile, TheLeadingBytesTellPngAndJpegFromEverythingElse) {
    struct Case {
        std::string bytes;
        ImageFormat format;
    };
    // The PNG signature is eight bytes long, so the third entry, which stops after six, must not
    // count as PNG.
    const Case cases[] = {
        {std::string("\x89PNG\r\n\x1a\n rest"), ImageFormat::Png},
        {std::string("\xFF\xD8\xFF\xE0 rest"), ImageFormat::Jpeg},
        {std::string("\x89PNG\r\n"), ImageFormat::Unknown},
        {"GIF89a rest", ImageFormat::Unknown},
        {OnePixelBmp(), ImageFormat::Unknown},
        {"<html>not a picture</html>", ImageFormat::Unknown},
        {"", ImageFormat::Unknown},
    };
    for (const auto& c : cases) EXPECT_EQ(DetectImageFormat(Bytes(c.bytes)), c.format) << c.bytes;
}

TEST(ImageFile, APictureInAnotherFormatIsNotDecodedFromMemory) {
    testing::TempFolder folder;
    testing::WriteFile(folder / "pixel.bmp", OnePixelBmp());
    // Shows first that the BMP is well formed, so the refusal below can only come from the format
    // check and not from a broken picture.
    ASSERT_NE(LoadImageFile(folder / "pixel.bmp"), nullptr) << "the library itself reads this BMP";

    testing::LogCapture log;
    EXPECT_EQ(DecodeImage(Bytes(OnePixelBmp())), nullptr);
    EXPECT_EQ(log.Count(LogType::Error, "not a PNG or JPEG"), 1);
}

TEST(ImageFile, SavingIntoAMissingFolderFailsWithAnErrorLog) {
    testing::TempFolder folder;
    testing::LogCapture log;
    // SavePng does not create parent folders, so the caller has to make sure that the target
    // folder exists.
    EXPECT_FALSE(SavePng(*Gradient(), folder / "no-such-folder" / "out.png"));
    EXPECT_EQ(log.Count(LogType::Error, "out.png"), 1);
}

}  // namespace
}  // namespace engine
