#pragma once
// The record of every frame the controller took and the answer it gave,
// time-stamped with the controller's own clock and decoded for a reader.
// Thread-safe. The newest records are kept up to a bound, so that a
// simulator left running for days does not grow without end; a file, when
// given, receives every record as it comes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace sim {

struct FrameRecord {
    int64_t time_us = 0;  // controller time when the frame was handled
    std::string frame;    // raw bytes as received (one skipped byte for a stray byte)
    std::string answer;   // raw bytes as written; empty when none was given
    std::string text;     // decoded frame and answer, and any fault applied
};

class FrameLog {
public:
    explicit FrameLog(std::size_t max_records = 100000);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    void Add(FrameRecord record);
    std::vector<FrameRecord> Records() const;
    void Clear();

    // Writes every record kept so far to `path`; false when it cannot.
    bool WriteTo(const std::string& path) const;
    // From now on appends each record to `path` as it comes.
    bool StreamTo(const std::string& path);

    static std::string Line(const FrameRecord& record);

private:
    mutable std::mutex mutex_;
    std::size_t max_records_;
    std::deque<FrameRecord> records_;
    std::FILE* stream_ = nullptr;
};

}  // namespace sim
