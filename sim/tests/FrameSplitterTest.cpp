// Cutting the console's byte stream into frames.
#include <gtest/gtest.h>

#include "FrameSplitter.h"
#include "SimTestSupport.h"

using namespace simtest;

TEST(FrameSplitter, CutsFramesOfEveryKindAcrossChunks) {
    const std::string stream = CommandFrame(0, 31) + DataWordFrame(1, 32) + DataLongFrame(1, -2) +
                               ReadLongFrame(0, 9) + ReadPortFrame(14) + DirectModeFrame(true) + StatusFrame({});
    // Chunks of one byte, five bytes and the whole stream must all give the same seven frames, so
    // a frame cut anywhere is joined again.
    for (std::size_t chunk : {std::size_t{1}, std::size_t{5}, stream.size()}) {
        SCOPED_TRACE(chunk);
        sim::FrameSplitter splitter;
        std::vector<sim::StreamItem> items;
        for (std::size_t i = 0; i < stream.size(); i += chunk) {
            for (auto& p : splitter.Feed(stream.substr(i, chunk))) items.push_back(p);
        }
        ASSERT_EQ(items.size(), 7u);
        // These are the frame lengths by kind; the status frame is 44 bytes, one less than its
        // 45-byte answer.
        const std::size_t lengths[] = {3, 4, 6, 3, 3, 3, 44};
        for (std::size_t i = 0; i < 7; ++i) {
            EXPECT_TRUE(items[i].is_frame);
            EXPECT_EQ(items[i].bytes.size(), lengths[i]);
        }
        EXPECT_EQ(splitter.Pending(), 0u);
    }
}

TEST(FrameSplitter, StrayBytesComeOutOnTheirOwnAndTheNextFrameStillCounts) {
    sim::FrameSplitter splitter;
    // 0x42 and 0x00 start no frame, so each comes out alone; the trailing 0xFF comes out at once
    // rather than being held.
    const auto items = splitter.Feed(Bytes({0x42, 0x00}) + CommandFrame(8, 2) + Bytes({0xFF}));
    ASSERT_EQ(items.size(), 4u);
    EXPECT_FALSE(items[0].is_frame);
    EXPECT_EQ(items[0].bytes, Bytes({0x42}));
    EXPECT_FALSE(items[1].is_frame);
    EXPECT_TRUE(items[2].is_frame);
    EXPECT_EQ(items[2].bytes, CommandFrame(8, 2));
    EXPECT_FALSE(items[3].is_frame);
}

TEST(FrameSplitter, IncompleteFrameWaitsForItsRest) {
    sim::FrameSplitter splitter;
    EXPECT_TRUE(splitter.Feed(Bytes({0x67, 0x01, 0x00})).empty());
    EXPECT_EQ(splitter.Pending(), 3u);
    // The last three bytes complete the six-byte data-long frame: 0x67, port 1, then 5 as a
    // big-endian 32-bit value.
    const auto items = splitter.Feed(Bytes({0x00, 0x00, 0x05}));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].bytes, DataLongFrame(1, 5));
}
