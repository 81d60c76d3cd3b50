// Pictures read and decoded off the game's thread: PNG in memory both ways, the worker pool,
// and the loader that decodes ahead and hands each picture out once.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base/FolderResources.h"
#include "platform/sdl/PictureLoader.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/WorkerPool.h"
#include "tests/support/ScratchFolder.h"

namespace nt {
namespace {

RgbaImage Gradient(int width, int height) {
    RgbaImage image{width, height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<std::uint8_t>(i * 13 + i / 7);
    return image;
}

TEST(PngTest, EncodedPicturesDecodeToTheSamePixels) {
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 65}}) {
        SCOPED_TRACE(width);
        const RgbaImage picture = Gradient(width, height);
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(EncodePng(picture, bytes, error)) << error;
        RgbaImage decoded;
        ASSERT_TRUE(DecodePng(bytes, decoded, error)) << error;
        EXPECT_EQ(decoded.width, width);
        EXPECT_EQ(decoded.height, height);
        EXPECT_EQ(decoded.pixels, picture.pixels);
    }
}

TEST(PngTest, DamagedOrForeignBytesAreRefusedWithAReason) {
    std::vector<std::uint8_t> good;
    std::string error;
    ASSERT_TRUE(EncodePng(Gradient(16, 16), good, error));
    std::vector<std::uint8_t> flipped = good;
    flipped[flipped.size() / 2] ^= 0x5a;  // inside the compressed pixels
    for (const auto& bytes :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9', 'a'},
          std::vector<std::uint8_t>(good.begin(), good.begin() + 40), flipped}) {
        RgbaImage decoded;
        error.clear();
        EXPECT_FALSE(DecodePng(bytes, decoded, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(decoded.pixels.empty());
    }
    RgbaImage empty;
    EXPECT_FALSE(EncodePng(empty, good, error));
}

TEST(PngTest, TheHeaderTellsTheSizeBeforeAnyDecoding) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodePng(Gradient(300, 2), bytes, error));
    const PictureLoader::Header header = PngHeader(bytes);
    EXPECT_EQ(header.width, 300);
    EXPECT_EQ(header.height, 2);
    EXPECT_TRUE(header.error.empty());
    bytes[13] = 'X';  // the first chunk is no longer IHDR
    EXPECT_FALSE(PngHeader(bytes).error.empty());
    EXPECT_FALSE(PngHeader({0x89, 'P', 'N', 'G'}).error.empty());
}

TEST(WorkerPoolTest, JobsRunOnTheWorkersOrAtOnceWithoutAny) {
    for (const unsigned workers : {0u, 3u}) {
        SCOPED_TRACE(workers);
        WorkerPool pool(workers);
        EXPECT_EQ(pool.Workers(), workers);
        std::vector<std::future<int>> results;
        for (int i = 0; i < 50; ++i)
            results.push_back(pool.Submit([i] { return i * i; }));
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(results[static_cast<std::size_t>(i)].get(), i * i);
        const std::thread::id caller = std::this_thread::get_id();
        const bool elsewhere =
            pool.Submit([caller] { return std::this_thread::get_id() != caller; }).get();
        EXPECT_EQ(elsewhere, workers > 0);
        auto failing = pool.Submit([]() -> int { throw std::runtime_error("job failed"); });
        EXPECT_THROW(failing.get(), std::runtime_error);
    }
    EXPECT_GE(WorkerPool::SpareCores(4), 1u);
    EXPECT_LE(WorkerPool::SpareCores(4), 4u);
}

// Counts the loads, so a prefetched picture is seen to be read once.
class CountingResources : public FolderResources {
  public:
    using FolderResources::FolderResources;
    std::vector<std::uint8_t> Load(const std::string& path) override {
        ++loads;
        return FolderResources::Load(path);
    }
    std::atomic<int> loads{0};
};

TEST(PictureLoaderTest, PrefetchedPicturesAreReadOnceAndHandedOutOnce) {
    test::ScratchFolder folder("loader");
    std::filesystem::create_directories(folder.Path() / "art" / "icons");
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodePng(Gradient(5, 4), bytes, error));
    for (const char* name : {"art/b.png", "art/a.png", "art/icons/c.png"}) {
        std::ofstream(folder.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::ofstream(folder.Path() / "art" / "broken.png") << "not a picture";
    std::ofstream(folder.Path() / "art" / "notes.txt") << "not listed";
    EXPECT_EQ(PicturesIn(folder.Path().string(), "art"),
              (std::vector<std::string>{"art/a.png", "art/b.png", "art/broken.png"}));
    EXPECT_TRUE(PicturesIn(folder.Path().string(), "none").empty());

    // With workers the pictures decode ahead; without (a page), on their first use.
    for (const unsigned workers : {2u, 0u}) {
        SCOPED_TRACE(testing::Message() << workers << " workers");
        CountingResources resources(folder.Path());
        WorkerPool pool(workers);
        PictureLoader loader(resources, pool, PicturesIn(folder.Path().string(), "art"));
        const PictureLoader::Header header = loader.Peek("art/b.png");
        EXPECT_EQ(header.width, 5);
        EXPECT_EQ(header.height, 4);
        EXPECT_FALSE(loader.Peek("art/broken.png").error.empty());
        const PictureLoader::Result a = loader.Take("art/a.png");
        EXPECT_EQ(a.image.width, 5);
        EXPECT_TRUE(a.error.empty());
        EXPECT_EQ(loader.Take("art/b.png").image.height, 4);
        const PictureLoader::Result broken = loader.Take("art/broken.png");
        EXPECT_TRUE(broken.image.pixels.empty());
        EXPECT_FALSE(broken.error.empty());
        EXPECT_EQ(resources.loads, 3);

        // Not prefetched, or taken before: decoded on the spot, once for a look and a take.
        EXPECT_EQ(loader.Peek("art/icons/c.png").height, 4);
        EXPECT_EQ(loader.Take("art/icons/c.png").image.width, 5);
        EXPECT_EQ(loader.Take("art/a.png").image.width, 5);
        EXPECT_TRUE(loader.Peek("art/none.png").missing);
        EXPECT_TRUE(loader.Take("art/none.png").missing);
        EXPECT_EQ(resources.loads, 6);
    }
}

// The loader decodes ahead only the pictures asked for, so every way a picture can be handed
// out is tried: asked for (in another order than read), never asked for (decoded by the
// taker), and never taken at all (the loader must still close). Without workers each decodes
// when taken.
TEST(PictureLoaderTest, EveryPictureComesOutWhicheverWayItIsDecoded) {
    test::ScratchFolder folder("order");
    std::filesystem::create_directories(folder.Path() / "art");
    constexpr int Pictures = 6;
    for (int k = 0; k < Pictures; ++k) {
        std::vector<std::uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(EncodePng(Gradient(k + 1, 2), bytes, error));
        std::ofstream(folder.Path() / "art" / ("p" + std::to_string(k) + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    const auto path = [](int k) { return "art/p" + std::to_string(k) + ".png"; };
    for (const unsigned workers : {0u, 1u, 3u}) {
        SCOPED_TRACE(workers);
        FolderResources resources(folder.Path());
        WorkerPool pool(workers);
        PictureLoader loader(resources, pool, PicturesIn(folder.Path().string(), "art"));
        EXPECT_EQ(loader.Peek(path(4)).width, 5);
        EXPECT_EQ(loader.Peek(path(1)).width, 2);
        EXPECT_EQ(loader.Take(path(1)).image.width, 2);
        EXPECT_EQ(loader.Take(path(3)).image.width, 4);
        EXPECT_EQ(loader.Take(path(0)).image.width, 1);
        EXPECT_EQ(loader.Take(path(4)).image.width, 5);
        EXPECT_EQ(loader.Take(path(5)).image.width, 6);
        // p2 is never taken.
    }
}

// The software renderer looks at a picture's size first and decodes it later on a worker, as
// often as it needs it: nothing is decoded ahead, the first decoding uses the file read ahead,
// and every later one reads it afresh.
TEST(PictureLoaderTest, APictureLookedAtWithoutDecodingIsDecodedByItsTakerOnAnotherThread) {
    test::ScratchFolder folder("taker");
    std::filesystem::create_directories(folder.Path() / "art");
    std::vector<std::uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(EncodePng(Gradient(3, 2), bytes, error));
    std::ofstream(folder.Path() / "art" / "a.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    for (const unsigned workers : {0u, 2u}) {
        SCOPED_TRACE(workers);
        CountingResources resources(folder.Path());
        WorkerPool pool(workers);
        PictureLoader loader(resources, pool, PicturesIn(folder.Path().string(), "art"));
        EXPECT_EQ(loader.Peek("art/a.png", false).width, 3);
        const std::function<PictureLoader::Result()> taker = loader.Taker("art/a.png");
        PictureLoader::Result taken;
        std::thread([&] { taken = taker(); }).join();
        EXPECT_EQ(taken.image.pixels, Gradient(3, 2).pixels);
        EXPECT_EQ(resources.loads, 1);
        for (int again = 0; again < 2; ++again) {
            PictureLoader::Result decoded;
            std::thread([&] { decoded = loader.Decode("art/a.png"); }).join();
            EXPECT_EQ(decoded.image.pixels, taken.image.pixels);
        }
        EXPECT_EQ(resources.loads, 3);
        EXPECT_TRUE(loader.Decode("art/none.png").missing);
    }
}

// A picture's scaling is queued ahead of the decoding of the next pictures, so that its pixels
// go before more are decoded; without workers every job runs when it is submitted.
TEST(WorkerPoolTest, AJobSubmittedFirstRunsAheadOfTheWaitingOnes) {
    for (const unsigned workers : {1u, 0u}) {
        SCOPED_TRACE(workers);
        WorkerPool pool(workers);
        std::promise<void> open;
        std::shared_future<void> opened = open.get_future().share();
        std::vector<std::string> order;  // written by the one worker only
        std::vector<std::future<void>> jobs;
        jobs.push_back(pool.Submit([opened, workers] {
            if (workers > 0)
                opened.wait();
        }));
        jobs.push_back(pool.Submit([&order] { order.push_back("later"); }));
        jobs.push_back(pool.Submit([&order] { order.push_back("last"); }));
        jobs.push_back(pool.SubmitFirst([&order] { order.push_back("first"); }));
        open.set_value();
        for (std::future<void>& job : jobs)
            job.get();
        EXPECT_EQ(order, (workers > 0 ? std::vector<std::string>{"first", "later", "last"}
                                      : std::vector<std::string>{"later", "last", "first"}));
    }
}

}  // namespace
}  // namespace nt
